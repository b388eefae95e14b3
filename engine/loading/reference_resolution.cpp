/*
 * Turns the paths and listener objects saved during the build into pointers and bound calls in the
 * component fields. ResolveAll goes through the saved references, reflects a component to get its
 * fields back, and Resolve picks the treatment by the kind of field. Paths end in FindObject,
 * which walks them part by part from the root or from the component's own object. The tree must be
 * complete beforehand, since a path that finds nothing throws through the locator. Reflected
 * fields and operations are each cached for one component at a time.
 */
#include "engine/loading/reference_resolution.h"

#include <climits>

#include "engine/loading/deferred_template.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"

namespace Engine::SceneLoading {

void ReferenceResolution::ResolveAll(std::vector<PendingReference>& pending) {
    for (PendingReference& p : pending) {
        // A component's references are listed together: it is reflected once for them all.
        if (fieldsOf != p.component) {
            // The collected targets belong to the component they came from, so the old ones are
            // dropped before the next component is reflected.
            fields.Clear();
            p.component->Reflect(fields);
            fieldsOf = p.component;
        }
        // The locator keeps this pointer into the pending entry, so the entries must stay in place
        // until it is set to null after the loop.
        faults.SetInstance(p.instance ? &*p.instance : nullptr);
        const FaultLocator::CopyScope scope(faults, p.value.copy.get(), p.value.origin);
        Resolve(p, fields.Fields()[p.field].target);
        // Lets go of the copy this reference kept alive. The scope still open here only compares
        // the copy's address when it ends and does not read it.
        p.value = {};
    }
    faults.SetInstance(nullptr);
    pending.clear();
    pending.shrink_to_fit();
}

DeferredTemplate* ReferenceResolution::DeferredUnder(const SceneObject& parent) const {
    const auto found = deferred.find(&parent);
    return found != deferred.end() ? found->second : nullptr;
}

// A plain field matches none of the branches and is left alone; SceneBuilder queues just the
// fields that SetPlain turned down.
void ReferenceResolution::Resolve(const PendingReference& p, const FieldCollector::Target& target) {
    using FC = FieldCollector;
    const Json::Value& value = *p.value;
    std::visit(
        [&](const auto& t) {
            using T = std::decay_t<decltype(t)>;
            if constexpr (std::is_same_v<T, SceneObject**>) {
                *t = value.IsNull() ? nullptr : &ResolveObject(p, value);
            } else if constexpr (std::is_same_v<T, FC::ObjectArray>) {
                if (!value.IsArray()) {
                    faults.Fail(value, "expected a list of object paths, " + Found(value));
                }
                // The list is built apart and moved in at the end, so a fault halfway leaves the
                // field as it was.
                std::vector<SceneObject*> list;
                for (const Json::Value& item : value.Items()) {
                    if (auto children = ExpandChildren(p, item)) {
                        list.insert(list.end(), children->begin(), children->end());
                        continue;
                    }
                    // A null item keeps its place in the list: ["A", null, "B"] gives three
                    // entries with a null in the middle.
                    list.push_back(item.IsNull() ? nullptr : &ResolveObject(p, item));
                }
                *t.target = std::move(list);
            } else if constexpr (std::is_same_v<T, ComponentSlot>) {
                if (value.IsNull()) {
                    t.assign(nullptr);
                } else {
                    // The check is the assignment itself: the first component the slot takes is
                    // already stored when ResolveComponent returns, so its result is not needed.
                    ResolveComponent(p, value, t.type, [&](Component* c) { return t.assign(c); });
                }
            } else if constexpr (std::is_same_v<T, FC::ComponentArray>) {
                if (!value.IsArray()) {
                    faults.Fail(value, "expected a list of component references, " + Found(value));
                }
                std::vector<Component*> list;
                for (const Json::Value& item : value.Items()) {
                    if (item.IsNull()) {
                        list.push_back(nullptr);
                        continue;
                    }
                    if (auto children = ExpandChildren(p, item)) {
                        for (SceneObject* child : *children) {
                            // Each candidate is tried by assigning a list of just that one, which
                            // overwrites the field. With children giving a, b and c it holds [a],
                            // [b], then [c], until the full list is assigned below.
                            list.push_back(FirstAccepted(
                                item, *child, t.type, [&](Component* c) { return t.assign({c}); }));
                        }
                        continue;
                    }
                    list.push_back(ResolveComponent(p, item, t.type,
                                                    [&](Component* c) { return t.assign({c}); }));
                }
                // Replaces whatever the trial assignments left, so it must come last. It is also
                // what stores an empty list.
                if (!t.assign(std::move(list))) {
                    faults.Fail(value, "a listed component has the wrong type");
                }
            } else if constexpr (std::is_same_v<T, InstancesSlot>) {
                ResolveInstances(p, t, value);
            } else if constexpr (std::is_same_v<T, ListenerSlot>) {
                BindListeners(p, t, value);
            }
        },
        target);
}

// ["PATH/*"] over the parent of a deferred template's instances: the template itself.
void ReferenceResolution::ResolveInstances(const PendingReference& p, const InstancesSlot& slot,
                                           const Json::Value& value) const {
    if (value.IsNull()) {
        slot.assign(nullptr);
        return;
    }
    if (!value.IsArray() || value.Items().size() != 1) {
        faults.Fail(value, "expected [\"PATH/*\"] over the instances of a deferred template, " +
                               Found(value));
    }
    const Json::Value& item = value.Items()[0];
    SceneObject* parent = ListedParent(p, item);
    DeferredTemplate* t = parent != nullptr ? DeferredUnder(*parent) : nullptr;
    if (t == nullptr) {
        faults.Fail(item, "expected \"PATH/*\" over the instances of a deferred template");
    }
    // While the scene loads, the twin stands for every instance.
    if (t->twin != nullptr && !slot.accepts(*t->twin)) {
        faults.Fail(item, "no " + TypeLabel(registry, slot.type) + " on " + t->twin->Path());
    }
    // The field receives the template rather than a list of objects. A template without entries
    // has no twin, so it is assigned without the component check.
    slot.assign(t);
}

// Returns null when the path names nothing and leaves the message to the caller. The one case it
// reports itself is a path into a deferred template's instances.
SceneObject* ReferenceResolution::FindObject(std::string_view path, SceneObject& from,
                                             const Json::Value& at) const {
    if (path.empty()) {
        return nullptr;
    }
    SceneObject* current = &from;
    if (path.front() == '/') {
        current = &root;
        path.remove_prefix(1);
        if (path.empty()) {
            return nullptr;  // the root itself is not a scene object of the file
        }
    }
    while (current != nullptr) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // An empty part comes from "A//B" or from a slash at the end: "A/" gives "A", then "", and
        // so names nothing.
        if (part.empty()) {
            return nullptr;
        }
        // Going up may pass through the root but not end there. From a top-level object, "../Menu"
        // reaches the root and then its child Menu, while ".." alone gives null, as does a step
        // above the root.
        if (part == "..") {
            current = current == &root ? nullptr : current->Parent();
            if (current == &root && slash == std::string_view::npos) {
                return nullptr;
            }
        } else if (part != ".") {
            // Tested before the child is looked up, so it fails even when the named instance
            // happens to exist. A path may still end at the parent, or start inside an instance
            // and stay there.
            if (DeferredUnder(*current) != nullptr) {
                faults.Fail(at, "path \"" + at.AsString() +
                                    "\" reaches into an instance of the deferred template under " +
                                    current->Path() +
                                    ", which is built only when needed (a field that holds the "
                                    "instances takes \"" +
                                    current->Path() + "/*\")");
            }
            // A missing child makes `current` null, which ends the walk at the break below or at
            // the next loop test.
            current = current->FindChild(part);
        }
        if (slash == std::string_view::npos) {
            break;
        }
        path.remove_prefix(slash + 1);
    }
    return current;
}

// Throws instead of returning null, so callers can use the reference at once. A JSON null is
// refused here as not being a string; fields that may be null test for it before they call.
SceneObject& ReferenceResolution::ResolveObject(const PendingReference& p,
                                                const Json::Value& value) const {
    if (!value.IsString()) {
        faults.Fail(value, "expected an object path, " + Found(value));
    }
    SceneObject* found = FindObject(value.AsString(), p.component->Object(), value);
    if (found == nullptr) {
        faults.Fail(value, "path \"" + value.AsString() + "\" names no object (from " +
                               p.component->Object().Path() + ")");
    }
    return *found;
}

SceneObject* ReferenceResolution::ListedParent(const PendingReference& p,
                                               const Json::Value& item) const {
    if (!item.IsString() || !item.AsString().ends_with("/*")) {
        return nullptr;
    }
    const std::string& text = item.AsString();
    const std::string parentPath = text.size() == 2 ? "/" : text.substr(0, text.size() - 2);
    SceneObject* parent = FindObject(parentPath, p.component->Object(), item);
    if (parent == nullptr) {
        faults.Fail(item, "path \"" + parentPath + "\" names no object (from " +
                              p.component->Object().Path() + ")");
    }
    return parent;
}

// A list item "PATH/*" stands for every child of PATH, in child order, so a list can hold
// what a template made without naming each instance. Null when the item is not one.
std::optional<std::vector<SceneObject*>> ReferenceResolution::ExpandChildren(
    const PendingReference& p, const Json::Value& item) const {
    SceneObject* parent = ListedParent(p, item);
    if (parent == nullptr) {
        return std::nullopt;
    }
    if (DeferredUnder(*parent) != nullptr) {
        faults.Fail(item, "\"" + item.AsString() +
                              "\" lists the instances of a deferred template, which are built "
                              "only when needed: only a field that holds instances takes it");
    }
    // A parent without children gives an empty list, not null, so the item adds nothing and is not
    // read again as a plain path.
    std::vector<SceneObject*> children;
    children.reserve(parent->Children().size());
    for (const auto& child : parent->Children()) {
        children.push_back(child.get());
    }
    return children;
}

// A component reference: a path (the object's first component that the check accepts) or
// { "object": PATH, "type": "Name" }.
template <class Accept>
Component* ReferenceResolution::ResolveComponent(const PendingReference& p,
                                                 const Json::Value& value,
                                                 std::type_index fieldType, Accept&& accept) const {
    const Json::Value* objectPath = &value;
    const ComponentRegistry::Entry* wanted = nullptr;
    if (value.IsObject()) {
        // Cleared so that a reference without an "object" member is noticed after the loop.
        objectPath = nullptr;
        for (const auto& [key, member] : value.Members()) {
            if (key == "object") {
                objectPath = &member;
            } else if (key == "type") {
                if (!member.IsString()) {
                    faults.Fail(member, "expected a component type name, " + Found(member));
                }
                wanted = registry.Find(member.AsString());
                if (wanted == nullptr) {
                    faults.Fail(member, "unknown component type \"" + member.AsString() + "\"");
                }
            } else {
                faults.Fail(member, "unknown member \"" + key + "\" of a component reference");
            }
        }
        if (objectPath == nullptr) {
            faults.Fail(value, "a component reference needs its \"object\" path");
        }
    } else if (!value.IsString()) {
        faults.Fail(value, "expected a component reference, " + Found(value));
    }
    SceneObject& object = ResolveObject(p, *objectPath);
    // Without a type, components that the field refuses are skipped. With a type, the first
    // component of that type decides: when the field refuses it, the loop fails rather than trying
    // a later one.
    for (const auto& c : object.Components()) {
        if (wanted != nullptr && !wanted->isInstance(*c)) {
            continue;
        }
        if (accept(c.get())) {
            return c.get();
        }
        if (wanted != nullptr) {
            faults.Fail(value, "the " + wanted->name + " on " + object.Path() + " is not a " +
                                   TypeLabel(registry, fieldType));
        }
    }
    faults.Fail(value, "no " + (wanted != nullptr ? wanted->name : TypeLabel(registry, fieldType)) +
                           " on " + object.Path());
}

template <class Accept>
Component* ReferenceResolution::FirstAccepted(const Json::Value& item, SceneObject& object,
                                              std::type_index fieldType, Accept&& accept) const {
    for (const auto& c : object.Components()) {
        if (accept(c.get())) {
            return c.get();
        }
    }
    faults.Fail(item, "no " + TypeLabel(registry, fieldType) + " on " + object.Path());
}

void ReferenceResolution::BindListeners(const PendingReference& p, const ListenerSlot& slot,
                                        const Json::Value& value) {
    if (!value.IsArray()) {
        faults.Fail(value, "expected a list of listeners, " + Found(value));
    }
    // Bound together once every one resolved, so a fault binds none.
    std::vector<std::function<void()>> bound;
    for (const Json::Value& item : value.Items()) {
        if (!item.IsObject()) {
            faults.Fail(item, "expected a listener object, " + Found(item));
        }
        const Json::Value* target = nullptr;
        const Json::Value* componentName = nullptr;
        const Json::Value* operation = nullptr;
        const Json::Value* argument = nullptr;
        for (const auto& [key, member] : item.Members()) {
            // A known member of the wrong type falls past the first tests to the "expected a
            // string" branch. An "argument" may be of any type here, because the operation decides
            // later what it takes.
            const bool text = member.IsString();
            if (key == "target" && text) {
                target = &member;
            } else if (key == "component" && text) {
                componentName = &member;
            } else if (key == "operation" && text) {
                operation = &member;
            } else if (key == "argument") {
                argument = &member;
            } else if (key == "target" || key == "component" || key == "operation") {
                faults.Fail(member, "expected a string, " + Found(member));
            } else {
                faults.Fail(member, "unknown member \"" + key + "\" of a listener");
            }
        }
        if (target == nullptr || operation == nullptr) {
            faults.Fail(item, "a listener needs a \"target\" and an \"operation\"");
        }
        SceneObject& object = ResolveObject(p, *target);
        const ComponentRegistry::Entry* wanted = nullptr;
        if (componentName != nullptr) {
            wanted = registry.Find(componentName->AsString());
            if (wanted == nullptr) {
                faults.Fail(*componentName,
                            "unknown component type \"" + componentName->AsString() + "\"");
            }
        }
        const std::string& opName = operation->AsString();
        // The first component (of the named type) that offers the operation; components of
        // different types offering it make the choice ambiguous unless a type is named.
        Operation found;
        const Component* foundOn = nullptr;
        for (const auto& c : object.Components()) {
            if (wanted != nullptr && !wanted->isInstance(*c)) {
                continue;
            }
            // The record lives in the one-component cache, which is cleared for the next
            // component, so the operation is copied out at once below.
            const FieldCollector::OperationRecord* record = OperationsOf(*c).FindOperation(opName);
            if (record == nullptr) {
                continue;
            }
            if (foundOn == nullptr) {
                found = record->operation;
                foundOn = c.get();
                continue;
            }
            const Component& first = *foundOn;
            const Component& other = *c;
            // Two components of the same C++ type are not ambiguous: the first in component order
            // is used. Naming a type also settles the choice for the first match.
            if (wanted == nullptr && typeid(first) != typeid(other)) {
                faults.Fail(*operation, "more than one component on " + object.Path() +
                                            " offers \"" + opName + "\"; name the \"component\"");
            }
        }
        if (foundOn == nullptr) {
            faults.Fail(*operation, "no public operation \"" + opName + "\" on " + object.Path() +
                                        (wanted != nullptr ? " (" + wanted->name + ")" : ""));
        }
        OperationArgument arg = ReadArgument(found.argument, argument, item, opName);
        // The listener keeps its own copy of the argument, read once here, so it does not need the
        // JSON when it is called.
        bound.emplace_back([invoke = std::move(found.invoke), arg] { invoke(arg); });
    }
    for (std::function<void()>& listener : bound) {
        slot.addAuthored(std::move(listener));
    }
}

// The operation's kind decides what is read, and only the member of `arg` that matches the kind is
// filled in.
OperationArgument ReferenceResolution::ReadArgument(OperationArgument::Kind kind,
                                                    const Json::Value* value,
                                                    const Json::Value& listener,
                                                    const std::string& opName) const {
    using Kind = OperationArgument::Kind;
    OperationArgument arg;
    arg.kind = kind;
    if (kind == Kind::None) {
        // An "argument" of null counts as given, since only a missing member leaves this pointer
        // null, and so it fails here too.
        if (value != nullptr) {
            faults.Fail(*value, "\"" + opName + "\" takes no argument");
        }
        return arg;
    }
    if (value == nullptr) {
        faults.Fail(listener, "\"" + opName + "\" needs an \"argument\"");
    }
    switch (kind) {
        case Kind::Bool:
            if (!value->IsBool()) {
                faults.Fail(*value, "expected a boolean argument, " + Found(*value));
            }
            arg.boolValue = value->AsBool();
            break;
        case Kind::Int:
            // The range is tested before the cast: with a 32-bit int, 2147483647 passes and
            // 2147483648 is refused instead of being cut down.
            if (!value->IsInteger() || value->AsInteger() < INT_MIN ||
                value->AsInteger() > INT_MAX) {
                faults.Fail(*value, "expected an integer argument, " + Found(*value));
            }
            arg.intValue = static_cast<int>(value->AsInteger());
            break;
        case Kind::Float:
            if (!value->IsNumber()) {
                faults.Fail(*value, "expected a number argument, " + Found(*value));
            }
            // Whole numbers are accepted as well. Narrowing rounds to a nearby float, so 16777217
            // becomes 16777216.
            arg.floatValue = static_cast<float>(value->AsNumber());
            break;
        case Kind::String:
            if (!value->IsString()) {
                faults.Fail(*value, "expected a string argument, " + Found(*value));
            }
            arg.stringValue = value->AsString();
            break;
        case Kind::None:
            break;
    }
    return arg;
}

// Kept apart from `fields`, because the listener slot being filled lies in `fields` and would be
// lost if that were cleared. The result is good only until this is called for another component.
const FieldCollector& ReferenceResolution::OperationsOf(Component& component) {
    if (operationsOf != &component) {
        operations.Clear();
        component.Reflect(operations);
        operationsOf = &component;
    }
    return operations;
}

}  // namespace Engine::SceneLoading
