#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace Engine {

// The component that a pointer event of kind H (PointerClickHandler, ScrollHandler, ...) goes
// to from `object`: the first enabled one on an active object implementing H, from `object`
// upwards; null when there is none. Whoever delivers or predicts a delivery asks this, so that
// they all agree with the event system.
template <class H>
[[nodiscard]] Component* FindPointerHandler(SceneObject* object) {
    for (SceneObject* o = object; o != nullptr; o = o->Parent()) {
        for (const auto& component : o->Components()) {
            if (dynamic_cast<H*>(component.get()) != nullptr && component->IsActiveAndEnabled() &&
                !component->IsDestroyed()) {
                return component.get();
            }
        }
    }
    return nullptr;
}

}  // namespace Engine
