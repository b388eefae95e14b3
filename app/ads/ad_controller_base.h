#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/ads/ad_services.h"
#include "engine/core/callback.h"
#include "engine/core/listener_list.h"
#include "engine/routines/job.h"
#include "engine/routines/routine.h"

namespace Larkspur {

// The shared part of the per-format ad controllers: the ad unit id, the count of load
// failures since the last success, the stored load job, and what the full-screen controllers
// (interstitial, rewarded, app-open) do alike: listen to their format's four events, space
// load failures by the back-off, and report a show request's outcome.
//
// Load failures are spaced by an exponential back-off: the next load waits 2 to the power of
// the smaller of 6 and retryAttempt seconds (2, 4, 8, 16, 32, 64, then 64). Every delay is in
// seconds, as a double. A controller lives as long as the app; SDK events reach it on the
// main thread (the SDK's contract).
class AdControllerBase {
public:
    virtual ~AdControllerBase();
    AdControllerBase(const AdControllerBase&) = delete;
    AdControllerBase& operator=(const AdControllerBase&) = delete;

    [[nodiscard]] const std::string& AdsKey() const { return adsKey; }
    [[nodiscard]] int RetryAttempt() const { return retryAttempt; }

protected:
    AdControllerBase(const AdServices& services, std::string adsKey);

    // A load failed: counts it and returns the wait before the next load, in seconds.
    [[nodiscard]] double BackoffAfterFailure();
    // A load succeeded: the next failure waits the shortest time again.
    void ResetBackoff() { retryAttempt = 0; }

    // Invokes the stored callback of a show request, if set. It is invoked through a copy: the
    // callback may make the next request, which replaces the stored one.
    static void ReportOutcome(const Engine::Callback<bool>& stored, bool outcome) {
        const Engine::Callback<bool> callback = stored;
        Engine::InvokeIfSet(callback, outcome);
    }

    // Makes and starts a job; its first step runs in the next frame.
    Engine::Job StartJob(Engine::Routine routine, std::string name);
    // Kills the stored load job, if any, then starts this one and stores it.
    void StoreLoadJob(Engine::Routine routine, std::string name);

    // Listens to one of the SDK's event lists for as long as this controller lives; the
    // listener stays in the list afterwards but does nothing.
    template <class... Args, class F>
    void Subscribe(Engine::ListenerList<Args...>& list, F handler) {
        list.AddListener([alive = std::weak_ptr<const bool>(lifetime),
                          handler = std::move(handler)](Args... args) {
            if (!alive.expired()) {
                handler(args...);
            }
        });
    }

    // Listens to one event list with a member handler of the controller.
    template <class Controller, class... Args>
    void Subscribe(Engine::ListenerList<Args...>& list, Controller& controller,
                   void (Controller::*handler)(Args...)) {
        Subscribe(list, [&controller, handler](Args... args) { (controller.*handler)(args...); });
    }

    // Listens to the four events of a full-screen format with the controller's handlers.
    template <class Controller>
    void SubscribeFullScreen(
        Engine::FullScreenAdEvents& events, Controller& controller,
        void (Controller::*onLoaded)(const std::string&, const Engine::AdInfo&),
        void (Controller::*onLoadFailed)(const std::string&, const Engine::AdErrorInfo&),
        void (Controller::*onDisplayFailed)(const std::string&, const Engine::AdErrorInfo&,
                                            const Engine::AdInfo&),
        void (Controller::*onHidden)(const std::string&, const Engine::AdInfo&)) {
        Subscribe(events.onLoaded, controller, onLoaded);
        Subscribe(events.onLoadFailed, controller, onLoadFailed);
        Subscribe(events.onDisplayFailed, controller, onDisplayFailed);
        Subscribe(events.onHidden, controller, onHidden);
    }

    AdServices services;
    std::string adsKey;
    int retryAttempt = 0;
    Engine::Job loadAdJob;

private:
    // Every job this controller started that may still run, and the token its listeners
    // check. Neither matters while the app runs (controllers live as long as it); they let a
    // controller be destroyed (in tests, at scene teardown) without a job or an event reaching
    // freed memory, and without touching the SDK, which may already be gone.
    std::vector<Engine::Job> startedJobs;
    std::shared_ptr<const bool> lifetime = std::make_shared<const bool>(true);
};

}  // namespace Larkspur
