#pragma once

#include "engine/core/log.h"
#include "engine/routines/job.h"
#include "engine/services/ad_sdk.h"
#include "engine/time/time.h"

namespace Larkspur {

// What every ad controller works with: the SDK, the job scheduler for its loads, the log,
// and the frame's time. Handed to the controllers by the ads manager; all live as long as
// the scene.
struct AdServices {
    Engine::AdSdk& sdk;
    Engine::JobScheduler& jobs;
    Engine::Log& log;
    const Engine::Time& time;
};

}  // namespace Larkspur
