#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/text_fit_check.h"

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
        std::string kind;             // "button", "toggle", "textfield": for messages
        bool interactable = false;    // the control's own interactable flag
        bool enabled = false;         // the control component is enabled
        std::function<void()> click;  // presses it as a pointer click would
        // Whether the control acts on the click (a button, a toggle); one that does not acts
        // as the pointer goes down (a text field takes the focus and places the caret).
        bool actsOnClick = true;
    };

    // The button, toggle or text field on the object, if it has one.
    [[nodiscard]] virtual std::optional<Clickable> FindClickable(Engine::SceneObject& object) = 0;
    // The interactable flag of the selectable control on the object; nullopt when none.
    [[nodiscard]] virtual std::optional<bool> Interactable(Engine::SceneObject& object) = 0;
    // The text of the text component on the object, as written; nullopt when none.
    [[nodiscard]] virtual std::optional<std::string> Text(Engine::SceneObject& object) = 0;
    // The same text as it shows (markup taken out, whole where an ellipsis cuts it); by
    // default the text as written.
    [[nodiscard]] virtual std::optional<std::string> VisibleText(Engine::SceneObject& object) {
        return Text(object);
    }
    // Whether the toggle on the object is on; nullopt when it has no toggle.
    [[nodiscard]] virtual std::optional<bool> ToggleIsOn(Engine::SceneObject& object) = 0;

    // How far the scroll view on the object stands from the start and from the end of its
    // content, in canvas units, along the axis it scrolls (vertical when it scrolls both ways;
    // the start is the top, or the left). Content that fits stands at both.
    struct ScrollStanding {
        float fromStart = 0;
        float toEnd = 0;
    };
    [[nodiscard]] virtual std::optional<ScrollStanding> ScrollPosition(
        Engine::SceneObject& object) = 0;

    // An action that gives the text field on the object the keyboard focus, as a click into
    // it would (for the input phase: it does nothing once the field is gone); empty when the
    // object has no text field.
    [[nodiscard]] virtual std::function<void()> FocusTextField(Engine::SceneObject& object) = 0;
    // Whether the keyboard focus is on the object's control or on a link of its text.
    [[nodiscard]] virtual bool HasFocus(Engine::SceneObject& object) = 0;
    // How many items the list on the object shows (Engine::ShownItems); else how many of the
    // children of its scroll view's content are active; nullopt when it is neither.
    [[nodiscard]] virtual std::optional<int> ShownItemCount(Engine::SceneObject& object) = 0;

    // Where pointer input aimed at the object goes, in screen pixels: the middle of its
    // rectangle; nullopt when it has no rectangle.
    [[nodiscard]] virtual std::optional<Engine::Vector2> Middle(Engine::SceneObject& object) = 0;
    // The middle of the laid-out characters of link `index` of the rich text on the object,
    // in screen pixels. On failure (no rich text, no such link, not laid out) returns nullopt
    // and says in `error` what was found instead.
    [[nodiscard]] virtual std::optional<Engine::Vector2> LinkPoint(Engine::SceneObject& object,
                                                                   std::size_t index,
                                                                   std::string& error) = 0;

    // The point `offset` canvas units from the lower-left corner of the object's rectangle, in
    // screen pixels; nullopt when it has no rectangle or the point lies outside it.
    [[nodiscard]] virtual std::optional<Engine::Vector2> PointIn(Engine::SceneObject& object,
                                                                 Engine::Vector2 offset) = 0;
    // The object whose mask (a scroll view's viewport) hides `point` from the object: the
    // nearest one above it whose rectangle does not hold the point; null when none does.
    [[nodiscard]] virtual Engine::SceneObject* ClipperAt(Engine::SceneObject& object,
                                                         Engine::Vector2 point) = 0;

    // What a pointer at `point` meets: the topmost raycast target's object, and the objects of
    // the controls that would take a press (the pointer going down), a click or a wheel there,
    // as the event system finds them (any may be null).
    struct Hit {
        Engine::SceneObject* object = nullptr;
        Engine::SceneObject* pressTaker = nullptr;
        Engine::SceneObject* clickTaker = nullptr;
        Engine::SceneObject* wheelTaker = nullptr;
    };
    [[nodiscard]] virtual Hit HitAt(Engine::SceneObject& root, Engine::Vector2 point) = 0;

    // The colour of the graphic (image or text) on the object; nullopt when it has none.
    [[nodiscard]] virtual std::optional<Engine::Color> GraphicColor(
        Engine::SceneObject& object) = 0;
    // The object's rectangle as laid out, in canvas units; nullopt when it has none.
    [[nodiscard]] virtual std::optional<Engine::Rect> LaidOutRect(Engine::SceneObject& object) = 0;
    // The file of the picture the object's image shows (an asset path, or an absolute path
    // for a picture from outside the assets), empty when it shows none; nullopt when the
    // object has no image.
    [[nodiscard]] virtual std::optional<std::string> ImagePicture(Engine::SceneObject& object) = 0;
    // What keeps the texts shown below `root` from showing whole and apart (Engine's
    // FindTextFitProblems), one line each naming the screen and the texts; nullopt when these
    // controls cannot tell.
    [[nodiscard]] virtual std::optional<std::vector<std::string>> TextFitProblems(
        Engine::SceneObject& root) {
        (void)root;
        return std::nullopt;
    }
};

// A text drawn over the app outside its scene that does not show whole or runs into another
// one: the kinds of Engine::TextFitProblem, with the texts themselves; screen pixels.
struct OverlayTextProblem {
    Engine::TextFitProblem::Kind kind = Engine::TextFitProblem::Kind::RunsOut;
    std::string text;
    std::string other;  // the text it runs into (Overlaps)
    Engine::Rect box;   // its box (RunsOut), the screen (Cut), or where the texts meet
    Engine::Rect drawn;
};

// What the window draws over the app for the simulated services (the banner, a full-screen
// ad, the review dialog), as it would draw it now.
class OverlayTexts {
public:
    virtual ~OverlayTexts() = default;
    // What keeps the texts drawn over the app from showing whole and apart.
    [[nodiscard]] virtual std::vector<OverlayTextProblem> FitProblems() = 0;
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
    // The paths of the pages in the record, oldest first, as DescribePageRecord lists them.
    [[nodiscard]] virtual std::vector<std::string> PagePaths() = 0;
};

}  // namespace Larkspur::Platform::Console
