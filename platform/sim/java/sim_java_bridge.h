#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/services/java_bridge.h"
#include "platform/sim/java/sim_java_class.h"

namespace Larkspur::Platform::Sim {

// The desktop Java bridge: an in-process registry of classes written in C++ under their
// Java names. It behaves as JNI does where the app can tell: a class, field or method that
// is not registered, or a call that does not fit a method's parameters, raises
// Engine::JavaException; each handle the app receives is a reference of its own that stays
// valid until released. Main thread only.
class SimJavaBridge final : public Engine::JavaBridge {
public:
    SimJavaBridge() = default;
    SimJavaBridge(const SimJavaBridge&) = delete;
    SimJavaBridge& operator=(const SimJavaBridge&) = delete;

    // Registers a class; a name registered twice is a programming error (std::logic_error).
    // The bridge owns the class; the returned reference lives as long as the bridge.
    template <class T, class... Args>
    T& Register(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Adopt(std::move(owned));
        return ref;
    }
    SimJavaClass& Adopt(std::unique_ptr<SimJavaClass> javaClass);

    [[nodiscard]] SimJavaClass* Registered(std::string_view className) const;
    // References handed to the app and not yet released.
    [[nodiscard]] std::size_t LiveRefCount() const { return refs.size(); }

protected:
    Engine::JavaRefId FindClassRef(std::string_view className) override;
    Engine::JavaRefId NewObjectRef(std::string_view className) override;
    Engine::JavaRefId GetStaticObjectRef(Engine::JavaRefId target, std::string_view field) override;
    bool CallStaticMethod(Engine::JavaRefId target, std::string_view method, Result result,
                          std::span<const Engine::JavaArgument> arguments) override;
    void ReleaseRef(Engine::JavaRefId id) noexcept override;

private:
    struct Ref {
        SimJavaClass* javaClass = nullptr;      // a class reference, or the object's class
        std::shared_ptr<SimJavaObject> object;  // null for a class reference
    };

    [[nodiscard]] SimJavaClass& Require(std::string_view className) const;
    [[nodiscard]] const Ref& Resolve(Engine::JavaRefId id) const;
    // The class whose static members a reference reaches.
    [[nodiscard]] SimJavaClass& StaticsOf(Engine::JavaRefId target) const;
    [[nodiscard]] Engine::JavaRefId Hold(Ref ref);

    std::vector<std::unique_ptr<SimJavaClass>> classes;
    std::unordered_map<Engine::JavaRefId, Ref> refs;
    Engine::JavaRefId nextId = 1;
};

}  // namespace Larkspur::Platform::Sim
