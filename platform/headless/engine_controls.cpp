/*
 * Answers the console's questions about a scene object by looking up its Selectable or RichText
 * component afresh on every call. Nothing is kept between calls, and an object without the
 * component gives nullopt rather than a default value.
 */
#include "platform/headless/engine_controls.h"

#include <cctype>

#include "engine/scene/scene_object.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/selectable.h"
#include "platform/headless/console_target.h"

namespace Larkspur::Platform::Console {

std::optional<ControlAccess::Clickable> EngineControls::FindClickable(Engine::SceneObject& object) {
    auto* control = object.GetComponent<Engine::Selectable>();
    if (control == nullptr) {
        return std::nullopt;
    }
    std::string kind = ComponentTypeName(*control);
    // Lower-cases the type name, so a name such as Button would become button. The unsigned char
    // cast matters because tolower is undefined for negative char values.
    for (char& c : kind) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // The click runs in a later phase: it presses the control only if it still exists.
    auto alive = control->AliveToken();
    // The two flags are a snapshot taken now, while the lambda acts later. It tests its own copy
    // of the token before touching the raw control pointer, which may dangle by then.
    return Clickable{kind, control->Interactable(), control->Enabled(), [control, alive] {
                         if (*alive) {
                             control->Press();
                         }
                     }};
}

std::optional<bool> EngineControls::Interactable(Engine::SceneObject& object) {
    const auto* control = object.GetComponent<Engine::Selectable>();
    if (control == nullptr) {
        return std::nullopt;
    }
    return control->Interactable();
}

std::optional<std::string> EngineControls::Text(Engine::SceneObject& object) {
    const auto* text = object.GetComponent<Engine::RichText>();
    if (text == nullptr) {
        return std::nullopt;
    }
    return text->Text();
}

std::optional<std::string> EngineControls::VisibleText(Engine::SceneObject& object) {
    auto* text = object.GetComponent<Engine::RichText>();
    if (text == nullptr) {
        return std::nullopt;
    }
    return text->VisibleText();
}

}  // namespace Larkspur::Platform::Console
