#pragma once

#include <memory>

#include "engine/services/review_service.h"
#include "engine/threading/dispatcher.h"

namespace Larkspur::Platform {

// The simulated review service. Every completion is queued on the dispatcher, so it reaches
// the app in the dispatcher phase of the next frame. Either step can be set to fail (the
// console's `review infofail on|off` and `review launchfail on|off`); a failed information
// request completes with ErrorRequestingFlow and no information, a failed launch with
// ErrorLaunchingFlow. A successful launch puts the review dialog up (the window draws it as
// an overlay until dismissed; headless it is only counted). Main thread only.
class SimReviewService final : public Engine::ReviewService {
public:
    explicit SimReviewService(Engine::MainThreadDispatcher& dispatcher);
    ~SimReviewService() override;

    [[nodiscard]] std::unique_ptr<Engine::ReviewManager> CreateManager() override;

    void SetInfoFails(bool fails) { state->infoFails = fails; }
    void SetLaunchFails(bool fails) { state->launchFails = fails; }
    [[nodiscard]] bool InfoFails() const { return state->infoFails; }
    [[nodiscard]] bool LaunchFails() const { return state->launchFails; }

    [[nodiscard]] int InfoRequestCount() const { return state->infoRequests; }
    [[nodiscard]] int LaunchCount() const { return state->launches; }
    [[nodiscard]] bool DialogShown() const { return state->dialogShown; }
    void DismissDialog() { state->dialogShown = false; }

    // Shared with the managers, which may outlive the service's caller's request.
    struct State {
        Engine::MainThreadDispatcher* dispatcher = nullptr;
        bool infoFails = false;
        bool launchFails = false;
        int infoRequests = 0;
        int launches = 0;
        int nextToken = 1;
        bool dialogShown = false;
    };

private:
    std::shared_ptr<State> state;
};

}  // namespace Larkspur::Platform
