#pragma once

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_services.h"
#include "tests/support/runtime_fixture.h"

namespace Engine::Testing {

// A runtime with the UI services and one canvas on a 1080x1920 screen, so canvas units are
// pixels until a test changes the screen. Pointer helpers queue input for the next frame.
class UiFixture : public RuntimeFixture {
protected:
    UiFixture()
        : ui(InstallUiServices(runtime)),
          canvasObject(Root().CreateChild("Canvas")),
          canvas(canvasObject.AddComponent<Canvas>()),
          canvasRect(canvasObject.AddComponent<RectTransform>()) {}

    // A child rectangle with its lower-left corner at (x, y) of its parent, `width` by
    // `height` (anchors and pivot at the lower-left corner).
    static RectTransform& Place(SceneObject& object, Rect placement) {
        auto* rect = object.GetComponent<RectTransform>();
        if (rect == nullptr) {
            rect = &object.AddComponent<RectTransform>();
        }
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({placement.x, placement.y});
        rect->SetSizeDelta({placement.width, placement.height});
        return *rect;
    }

    SceneObject& AddBox(SceneObject& parent, std::string name, Rect placement) {
        SceneObject& object = parent.CreateChild(std::move(name));
        Place(object, placement);
        object.AddComponent<Image>();
        return object;
    }

    Button& AddButton(SceneObject& parent, std::string name, Rect placement) {
        return AddBox(parent, std::move(name), placement).AddComponent<Button>();
    }

    void PointerDown(Vector2 p) {
        runtime.GetInput().QueuePointer({PointerEvent::Kind::Down, p, {}});
    }
    void PointerMove(Vector2 p) {
        runtime.GetInput().QueuePointer({PointerEvent::Kind::Move, p, {}});
    }
    void PointerUp(Vector2 p) { runtime.GetInput().QueuePointer({PointerEvent::Kind::Up, p, {}}); }
    void Wheel(Vector2 p, Vector2 steps) {
        runtime.GetInput().QueuePointer({PointerEvent::Kind::Wheel, p, steps});
    }
    // Press and release at `p`, dispatched in the next frame, which runs.
    void ClickAt(Vector2 p) {
        PointerDown(p);
        PointerUp(p);
        Frames(1);
    }
    // A drag from `from` to `to` in `steps` moves, one frame per move, released at `to`.
    void DragAcross(Vector2 from, Vector2 to, int steps) {
        PointerDown(from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            PointerMove(from + (to - from) * t);
            Frames(1);
        }
        PointerUp(to);
        Frames(1);
    }

    Screen& GetScreen() { return ui.screen; }
    EventSystem& Events() { return ui.eventSystem; }

    UiServices ui;
    SceneObject& canvasObject;
    Canvas& canvas;
    RectTransform& canvasRect;
};

}  // namespace Engine::Testing
