/*
 * Keeps a tree of scene objects in which each parent owns its children and components, and reports
 * changes to the host. Mutators first change the tree, flag or component list, then count the
 * change in the revisions, and last call the lifecycle where steps may have to run, so those steps
 * see the finished state.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/scene/components_by_type.h"
#include "engine/scene/lifecycle_events.h"
#include "engine/scene/scene_revisions.h"

namespace Engine {

SceneObject::SceneObject(SceneHost& owner, std::string objectName)
    : host(owner), name(std::move(objectName)) {}

SceneObject::~SceneObject() {
    // Runs before the members are destroyed, so the host hears of this object before the children
    // and components it still owns are freed.
    host.ObjectFreed(*this);
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent) {
        if (!o->activeSelf) {
            return false;
        }
    }
    return true;
}

void SceneObject::SetActive(bool value) {
    if (activeSelf == value) {
        return;
    }
    const bool parentActive = parent == nullptr || parent->ActiveInHierarchy();
    activeSelf = value;
    host.Revisions().ContentChanged();
    // Under an inactive parent the flag flips but the effective state stays inactive, so there are
    // no steps to run.
    if (!parentActive || destroyRequested) {
        return;
    }
    if (value) {
        host.GetLifecycle().ObjectActivated(*this);
    } else {
        host.GetLifecycle().ObjectDeactivated(*this);
    }
}

SceneObject& SceneObject::CreateChild(std::string childName) {
    return CreateChildAt(children.size(), std::move(childName));
}

SceneObject& SceneObject::CreateChildAt(std::size_t index, std::string childName) {
    auto child = std::make_unique<SceneObject>(host, std::move(childName));
    child->parent = this;
    SceneObject& made = *child;
    // An index past the end is clamped: with 3 children, 7 becomes 3 and appends.
    children.insert(
        children.begin() + static_cast<std::ptrdiff_t>(std::min(index, children.size())),
        std::move(child));
    host.Revisions().ContentChanged();
    return made;
}

void SceneObject::SetAsLastSibling() {
    if (parent == nullptr) {
        return;
    }
    auto& siblings = parent->children;
    const auto it =
        std::find_if(siblings.begin(), siblings.end(),
                     [this](const std::unique_ptr<SceneObject>& c) { return c.get() == this; });
    if (it != siblings.end()) {
        // Moves only the owning pointers: [A, B, C] with A chosen becomes [B, C, A].
        std::rotate(it, it + 1, siblings.end());
        host.Revisions().ContentChanged();
    }
}

SceneObject* SceneObject::FindChild(std::string_view childName) const {
    for (const auto& child : children) {
        // Skipping objects awaiting destruction lets a new child of the same name be found within
        // the same frame.
        if (child->name == childName && !child->destroyRequested) {
            return child.get();
        }
    }
    return nullptr;
}

// Empty segments are skipped, so "a//b/" equals "a/b", a leading '/' still starts here, and an
// empty path returns this object.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current != nullptr) {
        const std::size_t slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (!head.empty()) {
            current = current->FindChild(head);
        }
    }
    return const_cast<SceneObject*>(current);
}

// The root's own name never appears: child A gives "/A", and its child B "/A/B".
std::string SceneObject::Path() const {
    if (parent == nullptr) {
        return "/";
    }
    std::string parentPath = parent->Path();
    if (parentPath.back() != '/') {
        parentPath += '/';
    }
    return parentPath + name;
}

// The component must not be null. The lifecycle call comes last because it may awaken the
// component, which by then must know its object and be listed.
Component& SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.object = this;
    components.push_back(std::move(component));
    ref.attachedType = &typeid(ref);
    host.Components().Added(ref, *ref.attachedType);
    host.Revisions().ContentChanged();
    host.GetLifecycle().ComponentAdded(ref);
    return ref;
}

void SceneObject::Destroy() {
    host.Revisions().ContentChanged();
    host.GetLifecycle().RequestDestroy(*this);
}

}  // namespace Engine
