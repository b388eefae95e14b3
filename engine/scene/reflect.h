/*
 * Lets a component name its authored fields, listener lists and operations once, for visitors that
 * each do something different with them. Plain values go straight to the virtual overloads, while
 * the templates wrap component and asset pointers, instance lists, enumerations and listener lists
 * in std::function closures, so a visitor needs no knowledge of the concrete type. Those closures
 * hold the member's address, so a slot may be called after the reflecting call has returned, but
 * not after the member is gone. NullReflector gives a visitor empty overrides to start from.
 */
#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/listener_list.h"
#include "engine/core/math.h"

namespace Engine {

class Component;
class SceneObject;
class TemplateInstances;
template <class T>
struct InstanceList;

// A reference field to a component of some type: the loader finds the component on the
// object a path names (or the object's first component of that type) and stores it.
struct ComponentSlot {
    // The static type the member was declared with. The closures do their own checking; the loader
    // uses this value to name the expected type in its error messages.
    std::type_index type;
    std::function<bool(Component*)> assign;  // false when the component is not of the type
    std::function<Component*()> read;
};

// A reference field to an asset (sprite, audio clip, catalogue, ...).
struct AssetSlot {
    std::type_index type;
    std::function<bool(Asset*)> assign;
};

// A field holding the instances of a deferred template (InstanceList): the loader checks that
// every instance's root has a component the field accepts, and hands it the template.
struct InstancesSlot {
    std::type_index type;
    std::function<bool(const SceneObject&)> accepts;
    std::function<void(TemplateInstances*)> assign;
};

// An argument that an authored listener passes to an operation.
struct OperationArgument {
    // Says which one of the values below carries the argument; the others keep their defaults.
    enum class Kind { None, Bool, Int, Float, String } kind = Kind::None;
    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// A public operation that authored listeners may bind to.
struct Operation {
    OperationArgument::Kind argument = OperationArgument::Kind::None;
    // Reads the one value that matches `argument` and ignores the rest, so a caller has to fill
    // the argument according to that kind before calling.
    std::function<void(const OperationArgument&)> invoke;
};

// Authored listeners: the loader adds one per binding.
struct ListenerSlot {
    std::function<void(std::function<void()>)> addAuthored;
};

// Components describe their authored fields and public operations here, base class first.
// The scene loader is one visitor; the console's `.field` lookup is another.
class Reflector {
public:
    virtual ~Reflector() = default;

    // A visitor may keep the address of `value` and write through it later, as the scene loader
    // does, so a component should pass its own members here and not locals or temporaries.
    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, int& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    virtual void Field(std::string_view name, Vector2& value) = 0;
    virtual void Field(std::string_view name, Color& value) = 0;
    virtual void Field(std::string_view name, std::vector<std::string>& value) = 0;
    virtual void Field(std::string_view name, std::vector<float>& value) = 0;
    virtual void Field(std::string_view name, SceneObject*& value) = 0;
    virtual void Field(std::string_view name, std::vector<SceneObject*>& value) = 0;
    virtual void ComponentField(std::string_view name, ComponentSlot slot) = 0;
    virtual void ComponentArrayField(std::string_view name, std::type_index type,
                                     std::function<bool(std::vector<Component*>)> assign,
                                     std::function<std::vector<Component*>()> read) = 0;
    virtual void AssetField(std::string_view name, AssetSlot slot) = 0;
    virtual void InstancesField(std::string_view name, InstancesSlot slot) = 0;
    virtual void ListenerField(std::string_view name, ListenerSlot slot) = 0;
    virtual void OperationEntry(std::string_view name, Operation operation) = 0;

    // The constraint tells this overload apart from the asset one, which has the same shape. It
    // needs T to be a complete type where the field is declared; a forward declaration is not
    // enough.
    template <class T>
    requires std::derived_from<T, Component>
    void Field(std::string_view name, T*& ref) {
        ComponentField(name, ComponentSlot{typeid(T),
                                           [&ref](Component* c) {
                                               // Null is a valid value that clears the reference.
                                               // It is handled before the cast because a null
                                               // result from dynamic_cast would otherwise read as a
                                               // type mismatch.
                                               if (c == nullptr) {
                                                   ref = nullptr;
                                                   return true;
                                               }
                                               // A component of another type leaves the field null
                                               // and returns false. A caller can therefore offer
                                               // candidates one after another, and the first that
                                               // returns true is already stored.
                                               auto* typed = dynamic_cast<T*>(c);
                                               ref = typed;
                                               return typed != nullptr;
                                           },
                                           [&ref]() -> Component* { return ref; }});
    }

    template <class T>
    requires std::derived_from<T, Component>
    void Field(std::string_view name, std::vector<T*>& refs) {
        ComponentArrayField(
            name, typeid(T),
            [&refs](std::vector<Component*> items) {
                // Collects into a local list so that one item of the wrong type leaves the field's
                // present contents untouched. Null items are kept as null, so the positions of the
                // authored list survive: {a, null, b} stays three long.
                std::vector<T*> typed;
                for (Component* c : items) {
                    auto* t = dynamic_cast<T*>(c);
                    if (c != nullptr && t == nullptr) {
                        return false;
                    }
                    typed.push_back(t);
                }
                refs = std::move(typed);
                return true;
            },
            [&refs]() {
                std::vector<Component*> out(refs.begin(), refs.end());
                return out;
            });
    }

    template <class T>
    requires std::derived_from<T, Asset>
    void Field(std::string_view name, T*& ref) {
        // Works like the component overload, except that AssetSlot has no `read`, so a visitor can
        // set an asset field but not ask for its present value.
        AssetField(name, AssetSlot{typeid(T), [&ref](Asset* a) {
                                       if (a == nullptr) {
                                           ref = nullptr;
                                           return true;
                                       }
                                       auto* typed = dynamic_cast<T*>(a);
                                       ref = typed;
                                       return typed != nullptr;
                                   }});
    }

    template <class T>
    void Field(std::string_view name, InstanceList<T>& list) {
        InstancesField(
            name, InstancesSlot{
                      typeid(T),
                      // Generic, so that it needs SceneObject only where
                      // a field of this kind is declared.
                      [](const auto& root) { return root.template GetComponent<T>() != nullptr; },
                      [&list](TemplateInstances* instances) { list.instances = instances; }});
    }

    // Enumerations are authored as their integer value.
    template <class E>
    requires std::is_enum_v<E>
    void Field(std::string_view name, E& value) {
        // The visitor sees a copy of the value as an int, so writing to `raw` would change
        // nothing; the closure is the way back into the field. It casts whatever integer it gets,
        // without comparing it to the declared enumerators.
        int raw = static_cast<int>(value);
        EnumField(name, raw, [&value](int v) { value = static_cast<E>(v); });
    }
    virtual void EnumField(std::string_view name, int current, std::function<void(int)> assign) = 0;

    template <class... Args>
    void Listeners(std::string_view name, ListenerList<Args...>& list) {
        // An authored listener takes no parameters, because its argument is already bound inside
        // `f`. A list without parameters can store it directly; for others a wrapper drops what
        // the list passes. With ListenerList<int>, firing with 5 still calls f() and the 5 is not
        // seen.
        if constexpr (sizeof...(Args) == 0) {
            ListenerField(name, ListenerSlot{[&list](std::function<void()> f) {
                              list.AddAuthoredListener(std::move(f));
                          }});
        } else {
            ListenerField(name, ListenerSlot{[&list](std::function<void()> f) {
                              list.AddAuthoredListener([f](Args...) { f(); });
                          }});
        }
    }

    // The Op overloads differ in the std::function they take. A bare lambda with an int parameter
    // converts to both the bool and the int form, which makes the call ambiguous, so the caller
    // has to spell out the std::function type there.
    void Op(std::string_view name, std::function<void()> f) {
        OperationEntry(name, Operation{OperationArgument::Kind::None,
                                       [f = std::move(f)](const OperationArgument&) { f(); }});
    }
    void Op(std::string_view name, std::function<void(bool)> f) {
        OperationEntry(
            name, Operation{OperationArgument::Kind::Bool,
                            [f = std::move(f)](const OperationArgument& a) { f(a.boolValue); }});
    }
    void Op(std::string_view name, std::function<void(int)> f) {
        OperationEntry(
            name, Operation{OperationArgument::Kind::Int,
                            [f = std::move(f)](const OperationArgument& a) { f(a.intValue); }});
    }
    // The reference handed to `f` points into the OperationArgument, so an operation that needs
    // the text after it returns has to copy it.
    void Op(std::string_view name, std::function<void(const std::string&)> f) {
        OperationEntry(
            name, Operation{OperationArgument::Kind::String,
                            [f = std::move(f)](const OperationArgument& a) { f(a.stringValue); }});
    }
};

// A reflector that ignores everything; derive and override the parts of interest.
class NullReflector : public Reflector {
public:
    using Reflector::Field;
    // These overrides would hide the Field templates of the base class by name; the
    // using-declaration above keeps them callable on a NullReflector.
    void Field(std::string_view, bool&) override {}
    void Field(std::string_view, int&) override {}
    void Field(std::string_view, float&) override {}
    void Field(std::string_view, std::string&) override {}
    void Field(std::string_view, Vector2&) override {}
    void Field(std::string_view, Color&) override {}
    void Field(std::string_view, std::vector<std::string>&) override {}
    void Field(std::string_view, std::vector<float>&) override {}
    void Field(std::string_view, SceneObject*&) override {}
    void Field(std::string_view, std::vector<SceneObject*>&) override {}
    void ComponentField(std::string_view, ComponentSlot) override {}
    void ComponentArrayField(std::string_view, std::type_index,
                             std::function<bool(std::vector<Component*>)>,
                             std::function<std::vector<Component*>()>) override {}
    void AssetField(std::string_view, AssetSlot) override {}
    void InstancesField(std::string_view, InstancesSlot) override {}
    void ListenerField(std::string_view, ListenerSlot) override {}
    void OperationEntry(std::string_view, Operation) override {}
    void EnumField(std::string_view, int, std::function<void(int)>) override {}
};

}  // namespace Engine
