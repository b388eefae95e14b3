#pragma once

#include <functional>

#include "engine/core/listener_list.h"
#include "engine/ui/button.h"

namespace Larkspur::UI::Items {

// One run-time listener on a button's click list, removed again by its owner. A screen holds
// one per control it subscribes to, so unsubscribing removes exactly its own listener and
// leaves what the scene or other components added. An unset button (a control the scene left
// empty) is skipped both ways. Main thread only.
class ClickSubscription {
public:
    // Adds `onClick` to the button's list; a subscription already held is removed first, so a
    // second Subscribe never doubles the handler.
    void Subscribe(Engine::Button* button, std::function<void()> onClick) {
        Unsubscribe();
        if (button == nullptr) {
            return;
        }
        target = button;
        id = button->OnClick().AddListener(std::move(onClick));
    }

    // Removes the listener added by Subscribe; nothing when none is held.
    void Unsubscribe() {
        if (target != nullptr) {
            target->OnClick().RemoveListener(id);
        }
        target = nullptr;
        id = 0;
    }

    [[nodiscard]] bool IsSubscribed() const { return target != nullptr; }

private:
    Engine::Button* target = nullptr;
    Engine::ListenerId id = 0;
};

}  // namespace Larkspur::UI::Items
