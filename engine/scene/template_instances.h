#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include "engine/core/listener_list.h"
#include "engine/scene/scene_object.h"

namespace Engine {

class Component;

// The instances of a scene template that are built only when something needs one (a template
// the scene file marks "deferred", see docs/scene-format.md): instance i stands for entry i of
// the template's list, is built the first time it is asked for, and is kept from then on. A
// catalogue of thousands of entries so costs only the instances in use. Main thread only.
class TemplateInstances {
public:
    virtual ~TemplateInstances() = default;

    // The entries: the template's list, and those appended to it since (TemplateLists).
    [[nodiscard]] virtual std::size_t Count() const = 0;
    // Instance `index`'s root, built now if it was not yet: placed among the instances built so
    // far in entry order, its references resolved, injected, and awoken and enabled if the file
    // says it is active (so it starts in the next Start phase). Null when its build failed (one
    // error line, and it is not tried again) or it was destroyed since. Throws
    // std::out_of_range for an index past Count().
    virtual SceneObject* Instance(std::size_t index) = 0;
    // Called with each root right after it is built, before whoever asked for it gets it.
    virtual ListenerList<SceneObject&>& InstanceBuilt() = 0;
};

// A field that holds a template's instances, authored as the list ["PATH/*"] over the parent
// of a deferred template's instances: entry i is the first T on instance i's root, which the
// loader checked every instance has. (T may be incomplete where the field is declared.)
template <class T>
struct InstanceList {
    [[nodiscard]] std::size_t size() const { return instances != nullptr ? instances->Count() : 0; }
    // Builds instance `index` if need be; null when it cannot be had (see Instance). Throws
    // std::out_of_range past the end.
    [[nodiscard]] T* At(std::size_t index) const {
        if (index >= size()) {
            throw std::out_of_range("instance " + std::to_string(index) + " of " +
                                    std::to_string(size()));
        }
        SceneObject* root = instances->Instance(index);
        return root != nullptr ? root->GetComponent<T>() : nullptr;
    }

    TemplateInstances* instances = nullptr;
};

}  // namespace Engine
