#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/ads/ad_services.h"
#include "engine/core/listener_list.h"
#include "engine/routines/job.h"
#include "engine/routines/routine.h"

namespace Larkspur {

// The shared part of the per-format ad controllers: the ad unit id, the count of load
// failures since the last success, and the stored load job.
//
// Load failures are spaced by an exponential back-off: the next load waits 2 to the power of
// the smaller of 6 and retryAttempt seconds (2, 4, 8, 16, 32, 64, then 64). A controller
// lives as long as the app; SDK events reach it on the main thread (the SDK's contract).
class AdControllerBase {
public:
    virtual ~AdControllerBase();
    AdControllerBase(const AdControllerBase&) = delete;
    AdControllerBase& operator=(const AdControllerBase&) = delete;

    [[nodiscard]] const std::string& AdsKey() const { return adsKey; }
    [[nodiscard]] int RetryAttempt() const { return retryAttempt; }

protected:
    AdControllerBase(const AdServices& services, std::string adsKey);

    // The wait before the next load after a failure, in seconds.
    [[nodiscard]] double BackoffDelay() const;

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
