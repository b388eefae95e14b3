#include "engine/input/input.h"

#include <algorithm>

namespace Engine {

bool Input::GetKeyDown(Key key) const {
    return std::find(keysDown.begin(), keysDown.end(), key) != keysDown.end();
}

bool Input::TakeKeyDown(Key key) {
    const auto found = std::find(keysDown.begin(), keysDown.end(), key);
    if (found == keysDown.end()) {
        return false;
    }
    keysDown.erase(found);
    return true;
}

std::vector<std::function<void()>> Input::BeginFrame() {
    keysDown.clear();
    keysDown.swap(queuedKeys);
    pointer.clear();
    pointer.swap(queuedPointer);
    pauses.clear();
    pauses.swap(queuedPauses);
    text.clear();
    text.swap(queuedText);
    std::vector<std::function<void()>> actions;
    actions.swap(queuedActions);
    return actions;
}

}  // namespace Engine
