/*
 * Simulates the platform's review flow by handing out managers that all work on one shared State.
 * A request reads its failure flag and updates the counters at once, while its completion waits in
 * the dispatcher queue, so switching a flag afterwards doesn't change a result already queued. The
 * State keeps only a plain pointer to the dispatcher, which must therefore outlive every manager
 * that can still be called.
 */
#include "platform/sim/sim_review_service.h"

#include <string>
#include <utility>

namespace Larkspur::Platform {

namespace {

class SimReviewManager final : public Engine::ReviewManager {
public:
    explicit SimReviewManager(std::shared_ptr<SimReviewService::State> state)
        : state(std::move(state)) {}

    void RequestReviewFlow(InfoCompletion onComplete) override {
        // Counts failed requests too, unlike launches, which grows only on success.
        ++state->infoRequests;
        if (state->infoFails) {
            Complete([done = std::move(onComplete)] {
                if (done) {
                    done(Engine::ReviewErrorCode::ErrorRequestingFlow, std::nullopt);
                }
            });
            return;
        }
        // The first successful request gets "sim-1", the next "sim-2"; a failed one uses up no
        // number.
        Engine::ReviewInfo info{"sim-" + std::to_string(state->nextToken++)};
        Complete([done = std::move(onComplete), info = std::move(info)] {
            if (done) {
                done(Engine::ReviewErrorCode::NoError, info);
            }
        });
    }

    void LaunchReviewFlow(const Engine::ReviewInfo& info, LaunchCompletion onComplete) override {
        (void)info;
        if (state->launchFails) {
            Complete([done = std::move(onComplete)] {
                if (done) {
                    done(Engine::ReviewErrorCode::ErrorLaunchingFlow, Engine::ReviewResult{});
                }
            });
            return;
        }
        ++state->launches;
        // Set within the call, so DialogShown turns true before the app's callback runs.
        state->dialogShown = true;
        Complete([done = std::move(onComplete)] {
            if (done) {
                done(Engine::ReviewErrorCode::NoError, Engine::ReviewResult{});
            }
        });
    }

private:
    void Complete(Engine::MainThreadDispatcher::Action action) {
        state->dispatcher->Enqueue(std::move(action));
    }

    std::shared_ptr<SimReviewService::State> state;
};

}  // namespace

SimReviewService::SimReviewService(Engine::MainThreadDispatcher& dispatcher)
    : state(std::make_shared<State>()) {
    state->dispatcher = &dispatcher;
}

SimReviewService::~SimReviewService() = default;

std::unique_ptr<Engine::ReviewManager> SimReviewService::CreateManager() {
    return std::make_unique<SimReviewManager>(state);
}

}  // namespace Larkspur::Platform
