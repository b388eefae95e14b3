#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/core/exceptions.h"

namespace Engine {

// A binding that is missing, doubled or circular: a load error that names the type.
class InjectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Single-instance bindings by type: an instance that lives elsewhere (a component on a
// scene object, a backend), an instance the container owns, or a plain object made on first
// request. The runtime binds the engine's services; the composition root adds the app's.
// Resolving needs T declared, not defined: a component may hold a service that only the
// classes built on it use, without including the service's header. Main thread only.
class Container {
public:
    template <class T>
    void BindInstance(T& instance) {
        Add(KeyOf<T>(), Entry{&instance, {}, {}});
    }

    template <class T>
    T& BindOwned(std::unique_ptr<T> instance) {
        T& ref = *instance;
        Add(KeyOf<T>(), Entry{&ref, std::shared_ptr<void>(std::move(instance)), {}});
        return ref;
    }

    // Made by `make` (by default its default constructor) the first time it is resolved.
    template <class T>
    void BindSingle(std::function<std::unique_ptr<T>()> make = [] {
        return std::make_unique<T>();
    }) {
        Add(KeyOf<T>(),
            Entry{nullptr, {}, [make = std::move(make)] { return std::shared_ptr<void>(make()); }});
    }

    // Throws InjectionError when nothing is bound to T.
    template <class T>
    [[nodiscard]] T& Resolve() {
        void* found = Find(KeyOf<T>());
        if (found == nullptr) {
            throw InjectionError("No binding for " + NameOf(KeyOf<T>()));
        }
        return *static_cast<T*>(found);
    }

    template <class T>
    [[nodiscard]] T* TryResolve() {
        return static_cast<T*>(Find(KeyOf<T>()));
    }

    template <class T>
    [[nodiscard]] bool IsBound() const {
        return entries.contains(KeyOf<T>());
    }

private:
    // The key of T's binding: the type of a pointer to T, whose type_info needs no definition
    // of T (a class's own type_info does). A const T is bound as T, as typeid(T) would have it.
    template <class T>
    [[nodiscard]] static std::type_index KeyOf() {
        return typeid(std::remove_cv_t<T>*);
    }
    // The bound type's readable name, from its key.
    [[nodiscard]] static std::string NameOf(std::type_index key);

    struct Entry {
        void* instance = nullptr;
        std::shared_ptr<void> owned;
        std::function<std::shared_ptr<void>()> make;
        bool making = false;
    };

    void Add(std::type_index type, Entry entry);
    void* Find(std::type_index type);

    std::map<std::type_index, Entry> entries;
};

}  // namespace Engine
