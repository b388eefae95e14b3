/*
 * Translates the key names that scripts write into engine keys through one constant table.
 * KeyNamed searches the table and KeyNameList walks it for messages, so a new row becomes both
 * accepted and listed without further change.
 */
#include "platform/console/console_key_names.h"

#include <algorithm>
#include <iterator>

namespace Larkspur::Platform::Console {
namespace {

struct KeyName {
    std::string_view name;
    Engine::Key key;
};

constexpr KeyName KeyNames[] = {
    {"escape", Engine::Key::Escape},
    {"backspace", Engine::Key::Backspace},
    {"delete", Engine::Key::Delete},
    {"left", Engine::Key::Left},
    {"right", Engine::Key::Right},
    {"up", Engine::Key::Up},
    {"down", Engine::Key::Down},
    {"home", Engine::Key::Home},
    {"end", Engine::Key::End},
    {"tab", Engine::Key::Tab},
    {"shift+tab", Engine::Key::ShiftTab},
    {"enter", Engine::Key::Return},
    {"space", Engine::Key::Space},
    {"shift+left", Engine::Key::ShiftLeft},
    {"shift+right", Engine::Key::ShiftRight},
    {"shift+home", Engine::Key::ShiftHome},
    {"shift+end", Engine::Key::ShiftEnd},
    {"ctrl+a", Engine::Key::SelectAll},
    {"ctrl+c", Engine::Key::Copy},
    {"ctrl+x", Engine::Key::Cut},
    {"ctrl+v", Engine::Key::Paste},
};

}  // namespace

// The match is exact and case-sensitive, so "Escape" is not found although "escape" is.
std::optional<Engine::Key> KeyNamed(std::string_view name) {
    const auto named = std::find_if(std::begin(KeyNames), std::end(KeyNames),
                                    [name](const KeyName& k) { return k.name == name; });
    return named != std::end(KeyNames) ? std::optional(named->key) : std::nullopt;
}

std::string KeyNameList() {
    std::string list;
    for (const KeyName& k : KeyNames) {
        // The list keeps the table's order, and the test for empty leaves out the comma before the
        // first name.
        list += (list.empty() ? "" : ", ") + std::string(k.name);
    }
    return list;
}

}  // namespace Larkspur::Platform::Console
