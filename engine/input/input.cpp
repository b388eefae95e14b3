/*
 * Turns what was queued since the last frame into the current frame's input by swapping lists.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace Engine {

bool Input::GetKeyDown(Key key) const {
    return std::find(keysDown.begin(), keysDown.end(), key) != keysDown.end();
}

std::vector<std::function<void()>> Input::BeginFrame() {
    keysDown.clear();
    // The queue gets the list just cleared, so it starts empty.
    keysDown.swap(queuedKeys);
    pointer.clear();
    pointer.swap(queuedPointer);
    pauses.clear();
    pauses.swap(queuedPauses);
    std::vector<std::function<void()>> actions;
    actions.swap(queuedActions);
    return actions;
}

}  // namespace Engine
