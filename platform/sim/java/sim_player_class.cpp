/*
 * Exposes the activity it holds as a static field of the player class.
 */
#include "platform/sim/java/sim_player_class.h"

#include "engine/services/java_bridge.h"

namespace Larkspur::Platform::Sim {

SimPlayerClass::SimPlayerClass()
    : SimJavaClass(std::string(Engine::JavaPlayerClassName)),
      activity(std::make_shared<SimJavaObject>(std::string(ActivityClassName))) {
    // The reader runs at each lookup, so an activity set later, null included, is what callers
    // get.
    DefineStaticObjectField(std::string(Engine::JavaCurrentActivityField),
                            [this] { return activity; });
}

}  // namespace Larkspur::Platform::Sim
