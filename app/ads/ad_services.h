#pragma once

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/services/ad_sdk.h"
#include "engine/time/time.h"

namespace Larkspur {

// What every ad controller works with: the SDK, the component that owns its load jobs (the
// ads manager: they end with it), the log, and the frame's time. Handed to the controllers by the
// ads manager; all live as long as the scene.
struct AdServices {
    Engine::AdSdk& sdk;
    Engine::Component& owner;
    Engine::Log& log;
    const Engine::Time& time;
};

}  // namespace Larkspur
