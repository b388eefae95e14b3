#include "platform/sim/sim_ad_frame_hook.h"

namespace Larkspur::Platform {

Engine::Runtime::HookId AttachToFrames(Engine::Runtime& runtime, SimAdNetwork& network) {
    // Real time, not game time: an ad runs in the user's time, whatever the game's time scale.
    return runtime.AddHook(Engine::FrameHook::BeforeDispatch, [&runtime, &network] {
        network.AdvanceTo(runtime.GetClock().RealSinceStart());
    });
}

}  // namespace Larkspur::Platform
