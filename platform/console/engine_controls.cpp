/*
 * Gives the console its view of the engine's controls: what an object's components show, where
 * they lie and what a press there would reach. Each query looks up the component it needs on the
 * given object and returns an empty result when there is none, leaving the wording of the failure
 * to the console. Actions are handed back as functions to be run later, guarded by a token in case
 * the control is gone by then. Positions come in two spaces: canvas rectangles for layout and
 * scrolling, world rectangles for points to press.
 */
#include "platform/console/engine_controls.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/sprite.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handler_search.h"
#include "engine/ui/raycast.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/shown_items.h"
#include "engine/ui/text_field.h"
#include "engine/ui/toggle.h"
#include "platform/console/console_target.h"

namespace Larkspur::Platform::Console {
namespace {

// Correct whichever way y points, since only the corner and half of each side are used.
Engine::Vector2 MiddleOf(const Engine::Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace

// Describes the control and hands back its forced click without running it. A control that is
// disabled or not interactable is still returned with those states, so the caller decides whether
// they matter.
std::optional<ControlAccess::Clickable> EngineControls::FindClickable(Engine::SceneObject& object) {
    auto* control = object.GetComponent<Engine::Selectable>();
    if (control == nullptr) {
        return std::nullopt;
    }
    std::string kind = ComponentTypeName(*control);
    for (char& c : kind) {
        // tolower is undefined for negative values, so a char must go through unsigned char first.
        // A class named Button gives the kind "button".
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // The click runs in a later phase: it presses the control only if it still exists. A
    // text field does nothing on Press: a press of the pointer gives it the focus, and so
    // does its forced click.
    std::function<void()> click = FocusTextField(object);
    // An empty function means there is no text field to focus, so the click becomes a plain Press.
    if (!click) {
        click = [control, alive = control->AliveToken()] {
            if (*alive) {
                control->Press();
            }
        };
    }
    // The last value tells whether the control itself handles pointer clicks.
    return Clickable{kind, control->Interactable(), control->Enabled(), std::move(click),
                     dynamic_cast<Engine::PointerClickHandler*>(control) != nullptr};
}

std::optional<bool> EngineControls::Interactable(Engine::SceneObject& object) {
    const auto* control = object.GetComponent<Engine::Selectable>();
    if (control == nullptr) {
        // Empty means there is no control, which differs from false for a control that is switched
        // off. Callers must compare with false and not just test the optional.
        return std::nullopt;
    }
    return control->Interactable();
}

std::optional<std::string> EngineControls::Text(Engine::SceneObject& object) {
    // A text field takes precedence over rich text on the same object, so the result is what was
    // entered.
    if (const auto* field = object.GetComponent<Engine::TextField>()) {
        return field->Text();
    }
    const auto* text = object.GetComponent<Engine::RichText>();
    if (text == nullptr) {
        return std::nullopt;
    }
    return text->Text();
}

std::function<void()> EngineControls::FocusTextField(Engine::SceneObject& object) {
    auto* field = object.GetComponent<Engine::TextField>();
    // Focus belongs to the navigator, so without that service a text field cannot be focused and
    // the result is an empty function, the same as for an object without a field.
    auto* navigator = object.GetRuntime().Services().TryResolve<Engine::FocusNavigator>();
    if (field == nullptr || navigator == nullptr) {
        return {};
    }
    return [field, navigator, alive = field->AliveToken()] {
        // The field may be destroyed between queuing and running; the token is checked before the
        // pointer is used.
        if (*alive) {
            navigator->FocusOn(*field);
        }
    };
}

bool EngineControls::HasFocus(Engine::SceneObject& object) {
    auto* navigator = object.GetRuntime().Services().TryResolve<Engine::FocusNavigator>();
    if (navigator == nullptr) {
        return false;
    }
    const Engine::Selectable* control = navigator->Focused();
    const Engine::RichText* text = navigator->FocusedLinkText();
    // Focus can be on a control or on a text with links, and either counts. The object must be the
    // very one in focus; a focused child does not count for its parent.
    return (control != nullptr && &control->Object() == &object) ||
           (text != nullptr && &text->Object() == &object);
}

std::optional<int> EngineControls::ShownItemCount(Engine::SceneObject& object) {
    // A component that reports its own count is asked first. Only without one are the rows of a
    // scroll view counted.
    if (const auto* list = object.GetComponent<Engine::ShownItems>()) {
        return list->ShownItemCount();
    }
    const auto* view = object.GetComponent<Engine::ScrollRect>();
    if (view == nullptr || view->Content() == nullptr) {
        return std::nullopt;
    }
    int shown = 0;
    for (const auto& child : view->Content()->Object().Children()) {
        // Counts direct children of the content, so the parts inside a row add nothing. Three rows
        // with one inactive give 2.
        shown += child->ActiveSelf() ? 1 : 0;
    }
    return shown;
}

// Reads rich text only, whereas Text also looks at text fields.
std::optional<std::string> EngineControls::VisibleText(Engine::SceneObject& object) {
    auto* text = object.GetComponent<Engine::RichText>();
    if (text == nullptr) {
        return std::nullopt;
    }
    // A title cut with an ellipsis still says what it says: a script checks the words, and
    // where a text is cut, like where it wraps, is its layout's (`expect rect`, screenshots).
    return text->UncutText();
}

std::optional<bool> EngineControls::ToggleIsOn(Engine::SceneObject& object) {
    const auto* toggle = object.GetComponent<Engine::Toggle>();
    if (toggle == nullptr) {
        return std::nullopt;
    }
    return toggle->IsOn();
}

std::optional<ControlAccess::ScrollStanding> EngineControls::ScrollPosition(
    Engine::SceneObject& object) {
    auto* scroll = object.GetComponent<Engine::ScrollRect>();
    if (scroll == nullptr) {
        return std::nullopt;
    }
    Engine::RectTransform* content = scroll->Content();
    Engine::RectTransform* view = scroll->Viewport();
    if (content == nullptr || view == nullptr) {
        // Without content or viewport there is nothing to scroll, so the default standing is
        // returned. Empty is kept for objects that are no scroll view at all.
        return ScrollStanding{};
    }
    // One axis is reported: vertical if it is enabled or if neither is, horizontal only when it is
    // the sole one.
    const bool vertical = scroll->Vertical() || !scroll->Horizontal();
    const Engine::Rect c = content->CanvasRect();
    const Engine::Rect v = view->CanvasRect();
    const float hidden = vertical ? c.height - v.height : c.width - v.width;
    // Content no larger than the viewport cannot be scrolled.
    if (hidden <= 0) {
        return ScrollStanding{};
    }
    // Vertically the start is the top edge (y up); horizontally it is the left edge.
    const float fromStart =
        std::clamp(vertical ? (c.y + c.height) - (v.y + v.height) : v.x - c.x, 0.0f, hidden);
    // The two parts add up to `hidden`. A content 500 high in a view 200 high hides 300; with its
    // top 100 above the view's top, the result is 100 and 200. The clamp above keeps both within 0
    // and 300 when the content is pulled past an end.
    return ScrollStanding{fromStart, hidden - fromStart};
}

std::optional<Engine::Vector2> EngineControls::Middle(Engine::SceneObject& object) {
    auto* rect = object.GetComponent<Engine::RectTransform>();
    if (rect == nullptr) {
        return std::nullopt;
    }
    // Uses the world rectangle, the same space in which ClipperAt tests its point.
    return MiddleOf(rect->WorldRect());
}

std::optional<Engine::Vector2> EngineControls::LinkPoint(Engine::SceneObject& object,
                                                         std::size_t index, std::string& error) {
    auto* text = object.GetComponent<Engine::RichText>();
    auto* rect = object.GetComponent<Engine::RectTransform>();
    if (text == nullptr || rect == nullptr) {
        error = "no rich text on " + Describe(object);
        return std::nullopt;
    }
    const auto& links = text->Links();
    // Links are counted from 0, so a text with two links accepts 0 and 1.
    if (index >= links.size()) {
        error = "the text on " + Describe(object) + " has " + std::to_string(links.size()) +
                (links.size() == 1 ? " link" : " links");
        return std::nullopt;
    }
    const auto point = text->LinkPoint(index);
    // A link can exist without a position. The error is then set and the empty point is returned
    // below.
    if (!point) {
        error = "link " + std::to_string(index) + " (\"" + links[index].text +
                "\") of the text on " + Describe(object) + " has no laid-out character";
    }
    return point;
}

// Turns an offset in canvas units, measured from the rectangle's x and y corner, into a point on
// the screen.
std::optional<Engine::Vector2> EngineControls::PointIn(Engine::SceneObject& object,
                                                       Engine::Vector2 offset) {
    auto* rect = object.GetComponent<Engine::RectTransform>();
    if (rect == nullptr) {
        return std::nullopt;
    }
    const Engine::Rect canvas = rect->CanvasRect();
    // The edges themselves are inside; anything beyond them is refused rather than moved back in.
    if (offset.x < 0 || offset.y < 0 || offset.x > canvas.width || offset.y > canvas.height) {
        return std::nullopt;
    }
    // The canvas scales uniformly to the screen; an empty rectangle holds only its corner.
    const Engine::Rect screen = rect->WorldRect();
    // A rectangle 400 wide on the canvas and 800 on the screen has scale 2, so the offset (10, 20)
    // lands 20 and 40 from the corner. Height is used when the width is zero, which avoids
    // dividing by zero.
    const float scale = canvas.width > 0    ? screen.width / canvas.width
                        : canvas.height > 0 ? screen.height / canvas.height
                                            : 1.0f;
    return Engine::Vector2{screen.x + offset.x * scale, screen.y + offset.y * scale};
}

// Finds the nearest ancestor whose mask cuts off the point, or null when none does. The search
// starts at the parent, so a mask on the object itself is not considered.
Engine::SceneObject* EngineControls::ClipperAt(Engine::SceneObject& object, Engine::Vector2 point) {
    for (Engine::SceneObject* o = object.Parent(); o != nullptr; o = o->Parent()) {
        if (o->GetComponent<Engine::RectMask2D>() == nullptr) {
            continue;
        }
        auto* rect = o->GetComponent<Engine::RectTransform>();
        if (rect != nullptr && !rect->WorldRect().Contains(point)) {
            return o;
        }
    }
    return nullptr;
}

// Answers what really lies at a point. Press, click and wheel are looked up separately from the
// topmost graphic, because different objects may handle each.
ControlAccess::Hit EngineControls::HitAt(Engine::SceneObject& root, Engine::Vector2 point) {
    Hit hit;
    Engine::Graphic* graphic = Engine::RaycastTopmost(root, point);
    // Null when no graphic lies at the point.
    hit.object = graphic != nullptr ? &graphic->Object() : nullptr;
    if (Engine::Component* taker =
            Engine::FindPointerHandler<Engine::PointerDownHandler>(hit.object)) {
        hit.pressTaker = &taker->Object();
    }
    if (Engine::Component* taker =
            Engine::FindPointerHandler<Engine::PointerClickHandler>(hit.object)) {
        hit.clickTaker = &taker->Object();
    }
    if (Engine::Component* taker = Engine::FindPointerHandler<Engine::ScrollHandler>(hit.object)) {
        hit.wheelTaker = &taker->Object();
    }
    return hit;
}

std::optional<Engine::Color> EngineControls::GraphicColor(Engine::SceneObject& object) {
    const auto* graphic = object.GetComponent<Engine::Graphic>();
    if (graphic == nullptr) {
        return std::nullopt;
    }
    return graphic->Color();
}

std::optional<Engine::Rect> EngineControls::LaidOutRect(Engine::SceneObject& object) {
    auto* rect = object.GetComponent<Engine::RectTransform>();
    if (rect == nullptr) {
        return std::nullopt;
    }
    // Canvas units, unlike Middle and PointIn, which give points in the world rectangle's space.
    return rect->CanvasRect();
}

std::optional<std::string> EngineControls::ImagePicture(Engine::SceneObject& object) {
    const auto* image = object.GetComponent<Engine::Image>();
    if (image == nullptr) {
        return std::nullopt;
    }
    // An image without a sprite gives an empty string, while an object without an image gives
    // nullopt.
    return image->Sprite() != nullptr ? image->Sprite()->Path() : std::string();
}

}  // namespace Larkspur::Platform::Console
