#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene_host.h"

namespace Engine {

// A node of the scene: a name, ordered children it owns, `activeSelf`, and components it
// owns. It is active in the hierarchy when it and all its ancestors are active. Main thread
// only. Objects and components are destroyed at the end of the frame in which Destroy was
// asked for; until then they stay reachable but receive no more steps.
class SceneObject {
public:
    SceneObject(SceneHost& host, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    [[nodiscard]] const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    [[nodiscard]] SceneObject* Parent() const { return parent; }
    [[nodiscard]] Runtime& GetRuntime() const { return host.HostRuntime(); }
    [[nodiscard]] SceneHost& Host() const { return host; }

    [[nodiscard]] bool ActiveSelf() const { return activeSelf; }
    [[nodiscard]] bool ActiveInHierarchy() const;
    // Runs the activation or deactivation steps of the subtree at once.
    void SetActive(bool value);

    // Children in order. The returned object lives as long as this one (or until destroyed).
    SceneObject& CreateChild(std::string childName);
    // The same, at `index` among the children (at the end when past it).
    SceneObject& CreateChildAt(std::size_t index, std::string childName);
    [[nodiscard]] std::size_t ChildCount() const { return children.size(); }
    [[nodiscard]] SceneObject& Child(std::size_t index) const { return *children.at(index); }
    [[nodiscard]] const std::vector<std::unique_ptr<SceneObject>>& Children() const {
        return children;
    }
    // Moves this object to the end of its parent's child order, so it is drawn above its
    // siblings and walked after them. Nothing changes for the root. Pointers to the object and
    // to its siblings stay valid; walks already under way use their own snapshots.
    void SetAsLastSibling();
    // The first child with the name, or null.
    [[nodiscard]] SceneObject* FindChild(std::string_view childName) const;
    // A path of child names separated by '/', relative to this object; null when absent.
    [[nodiscard]] SceneObject* Find(std::string_view path) const;
    // This object's path from the root, names joined by '/', starting with '/'.
    [[nodiscard]] std::string Path() const;

    // Adds a component. On an active object of a running scene it is awoken and enabled
    // during the add.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AttachComponent(std::move(component));
        return ref;
    }
    Component& AttachComponent(std::unique_ptr<Component> component);

    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const {
        return components;
    }
    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (const auto& c : components) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->IsDestroyed()) {
                return typed;
            }
        }
        return nullptr;
    }
    // This object first, then its children depth first; inactive objects only when asked.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    // Destroys this object and its subtree at the end of the frame.
    void Destroy();
    [[nodiscard]] bool IsDestroyed() const { return destroyRequested; }

private:
    friend class Lifecycle;

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        for (const auto& c : components) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->IsDestroyed()) {
                found.push_back(typed);
            }
        }
        for (const auto& child : children) {
            child->CollectInChildren(found, includeInactive);
        }
    }

    SceneHost& host;
    std::string name;
    SceneObject* parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool destroyRequested = false;
};

}  // namespace Engine

namespace Engine {

template <class T>
T* Component::GetComponent() const {
    return object->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object->GetComponentInChildren<T>(includeInactive);
}

}  // namespace Engine
