/*
 * Stands in for a review service in tests: the managers it makes count their calls in the
 * service's public fields and queue each completion on the dispatcher, so nothing completes inside
 * the call itself. A test sets the failure flags before a call and runs the dispatcher to see the
 * outcome. Managers hold a reference to the service, which must outlive them.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/services/review_service.h"
#include "engine/threading/dispatcher.h"

namespace Larkspur::Testing {

// A review service whose managers complete through the dispatcher, as a real one does, and
// fail where the test says.
class RecordingReviewService final : public Engine::ReviewService {
public:
    explicit RecordingReviewService(Engine::MainThreadDispatcher& dispatcher)
        : dispatcher(dispatcher) {}

    bool infoFails = false;
    bool launchFails = false;
    int managersMade = 0;
    int infoRequests = 0;
    int launches = 0;

    std::unique_ptr<Engine::ReviewManager> CreateManager() override {
        ++managersMade;
        return std::make_unique<Manager>(*this);
    }

private:
    class Manager final : public Engine::ReviewManager {
    public:
        explicit Manager(RecordingReviewService& service) : service(service) {}
        void RequestReviewFlow(InfoCompletion done) override {
            ++service.infoRequests;
            // Read now, not when the completion runs, so changing the flag later leaves this
            // request's outcome alone. The closure captures no manager, which may therefore be
            // destroyed before the completion runs.
            const bool fails = service.infoFails;
            const int token = service.infoRequests;
            service.dispatcher.Enqueue([done, fails, token] {
                if (fails) {
                    done(Engine::ReviewErrorCode::ErrorRequestingFlow, std::nullopt);
                } else {
                    // The counter is shared by the service's managers, so tokens differ between
                    // them: the first request gives "t1", the second "t2".
                    done(Engine::ReviewErrorCode::NoError,
                         Engine::ReviewInfo{"t" + std::to_string(token)});
                }
            });
        }
        void LaunchReviewFlow(const Engine::ReviewInfo&, LaunchCompletion done) override {
            ++service.launches;
            const bool fails = service.launchFails;
            service.dispatcher.Enqueue([done, fails] {
                done(fails ? Engine::ReviewErrorCode::ErrorLaunchingFlow
                           : Engine::ReviewErrorCode::NoError,
                     Engine::ReviewResult{});
            });
        }

    private:
        RecordingReviewService& service;
    };

    Engine::MainThreadDispatcher& dispatcher;
};

}  // namespace Larkspur::Testing
