// The console's words for text fields and lists: typing, the count a list shows, and where
// the keyboard focus is.
#include "platform/console/console.h"

#include "engine/core/utf8.h"
#include "engine/input/input.h"
#include "platform/console/console_messages.h"

namespace Larkspur::Platform::Console {

std::optional<Failure> Console::Type(const Target& target, const std::string& text,
                                     bool composing) {
    Resolved at;
    if (auto failure = ResolveActive(target, at)) {
        return failure;
    }
    std::function<void()> focus = world.controls->FocusTextField(*at.object);
    if (!focus) {
        return Found("no text field on " + Describe(*at.object));
    }
    if (world.controls->Interactable(*at.object) == false) {
        return Found("the text field on " + Describe(*at.object) + " is not interactable");
    }
    Engine::Input& input = world.runtime->GetInput();
    // Focused by an input action, which runs before the navigator hands the frame's text to
    // the focused field: the text reaches this field in the same frame.
    input.QueueAction(std::move(focus));
    const Engine::TextEvent::Kind kind =
        composing ? Engine::TextEvent::Kind::Compose : Engine::TextEvent::Kind::Commit;
    input.QueueText({kind, text, static_cast<int>(Engine::DecodeUtf8(text).size())});
    Deliver();
    return std::nullopt;
}

std::optional<Failure> Console::ExpectCount(const Target& target, std::int64_t count) const {
    Resolved at;
    if (auto failure = ResolveControl(target, at)) {
        return failure;
    }
    const auto shown = world.controls->ShownItemCount(*at.object);
    if (!shown) {
        return Found("no list on " + Describe(*at.object));
    }
    if (*shown == count) {
        return std::nullopt;
    }
    return Found("the list on " + Describe(*at.object) + " shows " + std::to_string(*shown) +
                 " items");
}

std::optional<Failure> Console::ExpectFocus(const Target& target) const {
    Resolved at;
    if (auto failure = ResolveControl(target, at)) {
        return failure;
    }
    if (world.controls->HasFocus(*at.object)) {
        return std::nullopt;
    }
    return Found("the keyboard focus is not on " + Describe(*at.object));
}

}  // namespace Larkspur::Platform::Console
