#pragma once

#include "engine/core/listener_list.h"
#include "engine/ui/selectable.h"

namespace Engine {

// A push button: a click (or the console's click) invokes `onClick` while the button is
// interactable. Authored listeners and run-time ones run in the order added.
class Button : public Selectable, public PointerClickHandler {
public:
    [[nodiscard]] ListenerList<>& OnClick() { return onClick; }

    void Press() override;
    void OnPointerClick(const PointerEventData& data) override;

    void Reflect(Reflector& reflector) override;

private:
    ListenerList<> onClick;
};

}  // namespace Engine
