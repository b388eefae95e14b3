/*
 * Holds input as it arrives and releases it a frame at a time: BeginFrame swaps the queues out, so
 * whatever is queued during a frame waits for the next one.
 */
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

void Input::QueueWheel(const PointerEvent& event) {
    if (!queuedPointer.empty()) {
        PointerEvent& last = queuedPointer.back();
        if (last.kind == PointerEvent::Kind::Wheel && last.position.x == event.position.x &&
            last.position.y == event.position.y) {
            // Notches of 1 and 0.5 at one spot become one event of 1.5; a move queued between them
            // would keep them apart.
            last.scroll = last.scroll + event.scroll;
            return;
        }
    }
    queuedPointer.push_back(event);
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
    // Swapped out before they run, so an action that queues another adds to the next frame's.
    actions.swap(queuedActions);
    return actions;
}

}  // namespace Engine
