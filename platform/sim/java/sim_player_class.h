#pragma once

#include <memory>

#include "platform/sim/java/sim_java_class.h"

namespace Larkspur::Platform::Sim {

// The engine's Java player class on the desktop: its static field "currentActivity" holds
// the activity the app runs in, an object that plug-ins take as their context.
class SimPlayerClass final : public SimJavaClass {
public:
    // The Java class of the desktop's activity object.
    static constexpr std::string_view ActivityClassName = "org.larkspur.player.LarkspurActivity";

    SimPlayerClass();

    [[nodiscard]] const std::shared_ptr<SimJavaObject>& CurrentActivity() const { return activity; }
    // Tests set null to play an app that has no activity yet.
    void SetCurrentActivity(std::shared_ptr<SimJavaObject> value) { activity = std::move(value); }

private:
    std::shared_ptr<SimJavaObject> activity;
};

}  // namespace Larkspur::Platform::Sim
