#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace Engine {
class SceneObject;
}  // namespace Engine

namespace Larkspur::Platform::Console {

// What the console needs from the UI controls, kept behind a small interface so that the
// console does not depend on how the controls are built.
class ControlAccess {
public:
    virtual ~ControlAccess() = default;

    struct Clickable {
        std::string kind;             // "button", "toggle": for messages
        bool interactable = false;    // the control's own interactable flag
        bool enabled = false;         // the control component is enabled
        std::function<void()> click;  // presses it as a pointer click would
    };

    // The button or toggle on the object, if it has one.
    [[nodiscard]] virtual std::optional<Clickable> FindClickable(Engine::SceneObject& object) = 0;
    // The interactable flag of the selectable control on the object; nullopt when none.
    [[nodiscard]] virtual std::optional<bool> Interactable(Engine::SceneObject& object) = 0;
    // The text of the text component on the object, as written; nullopt when none.
    [[nodiscard]] virtual std::optional<std::string> Text(Engine::SceneObject& object) = 0;
    // The same text as it shows (markup taken out); by default the text as written.
    [[nodiscard]] virtual std::optional<std::string> VisibleText(Engine::SceneObject& object) {
        return Text(object);
    }
};

// Renders the current frame to a PNG file. Returns false with a reason on failure.
class FrameCapture {
public:
    virtual ~FrameCapture() = default;
    [[nodiscard]] virtual bool SavePng(const std::filesystem::path& file, std::string& error) = 0;
};

// The app's own state for `dump`: the active screens and the page record.
class AppStateProbe {
public:
    virtual ~AppStateProbe() = default;
    virtual void DescribeScreens(std::ostream& out) = 0;
    virtual void DescribePageRecord(std::ostream& out) = 0;
};

}  // namespace Larkspur::Platform::Console
