#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/selectable.h"
#include "tests/support/app_scene_fixture.h"

namespace Larkspur::Testing {

// The app scene with helpers for tests of one real screen: build the screen's page under the
// canvas (the fixture's stand-in for that slot stays in the scene, unused), press its controls
// as a user would and count the clicks that sounded.
class ScreenFixture : public AppSceneFixture {
protected:
    [[nodiscard]] Engine::SceneObject& Canvas() { return *Root().FindChild("Canvas"); }

    static Engine::Button& AddButton(Engine::SceneObject& parent, const std::string& name) {
        return parent.CreateChild(name).AddComponent<Engine::Button>();
    }

    // A press dispatched in the input phase of the next frame, which runs; like the console's
    // click, it first checks that the control can be pressed at all.
    void Click(Engine::Selectable& control) {
        ASSERT_TRUE(control.IsInteractable())
            << control.Object().Path() << " is inactive or not interactable";
        runtime.GetInput().QueueAction([&control] { control.Press(); });
        Frames(1);
    }

    // Clicks that sounded so far (the click is skipped while the last one still plays).
    [[nodiscard]] std::size_t Clicks() const { return audio.History().size(); }
};

}  // namespace Larkspur::Testing
