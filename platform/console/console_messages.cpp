/*
 * Wraps, quotes and joins the text of console failures, and explains why a scene object is
 * inactive by walking up through its parents.
 */
#include "platform/console/console_messages.h"

#include "platform/console/console_target.h"

namespace Larkspur::Platform::Console {

std::optional<Failure> Found(std::string text) {
    return Failure{std::move(text)};
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string List(const std::vector<std::string>& items) {
    std::string joined;
    for (const std::string& item : items) {
        joined += (joined.empty() ? "" : ", ") + item;
    }
    return joined;
}

std::string InactiveReason(const Engine::SceneObject& object) {
    const Engine::SceneObject* topmost = nullptr;
    for (const Engine::SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        if (!o->ActiveSelf()) {
            // Later hits overwrite earlier ones, so the highest inactive object wins: when parent
            // and grandparent are both inactive, the grandparent is named.
            topmost = o;
        }
    }
    if (topmost == &object || topmost == nullptr) {
        return Describe(object) + " is inactive";
    }
    return Describe(object) + " is inactive in the hierarchy: " + Describe(*topmost) +
           " is inactive";
}

}  // namespace Larkspur::Platform::Console
