#pragma once

#include "engine/runtime/runtime.h"
#include "platform/sim/sim_ad_network.h"

namespace Larkspur::Platform {

// Hands the network every frame's real time before the dispatcher phase, so that what is due
// in a frame is raised in that frame. Returns the hook, which the caller removes before the
// network goes away if the runtime outlives it.
Engine::Runtime::HookId AttachToFrames(Engine::Runtime& runtime, SimAdNetwork& network);

}  // namespace Larkspur::Platform
