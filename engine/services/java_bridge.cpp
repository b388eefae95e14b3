/*
 * Implements the owning handles through which the app reaches Java. A handle pairs a bridge
 * pointer with a reference id, and its calls pass through Target, which rejects null handles,
 * before reaching the backend's virtual operations. References that come back are wrapped in new
 * handles, which release them in turn.
 */
#include "engine/services/java_bridge.h"

#include <utility>

namespace Engine {

// Emptying the source leaves its destructor nothing to release, so the reference is dropped once.
JavaRef::JavaRef(JavaRef&& other) noexcept
    : bridge(std::exchange(other.bridge, nullptr)), id(std::exchange(other.id, 0)) {}

JavaRef& JavaRef::operator=(JavaRef&& other) noexcept {
    // Without this check a self-move would release the reference the handle is meant to keep.
    if (this != &other) {
        Release();
        bridge = std::exchange(other.bridge, nullptr);
        id = std::exchange(other.id, 0);
    }
    return *this;
}

void JavaRef::Release() noexcept {
    if (bridge != nullptr && id != 0) {
        bridge->ReleaseRef(id);
    }
    bridge = nullptr;
    id = 0;
}

// A call through null fails on the Java side with a NullPointerException; so it does here,
// naming what was attempted.
JavaBridge& JavaRef::Target(std::string_view attempted) const {
    if (bridge == nullptr || id == 0) {
        throw JavaException("Java call through a null reference: " + std::string(attempted));
    }
    return *bridge;
}

JavaArgument::JavaArgument(const JavaRef& object) : kind(Kind::Object), object(object.Id()) {}

std::string_view JavaArgument::KindName() const {
    switch (kind) {
        case Kind::String:
            return "String";
        case Kind::Object:
            return "Object";
        case Kind::Proxy:
            return "Proxy";
    }
    return "?";
}

JavaClass JavaBridge::FindClass(std::string_view className) {
    return JavaClass(*this, FindClassRef(className));
}

JavaObject JavaBridge::NewObject(std::string_view className) {
    return JavaObject(*this, NewObjectRef(className));
}

namespace {

// Builds the tail of the null-reference message: "static field" and "currentActivity" give "static
// field currentActivity". The text is put together on every call, including those that succeed.
std::string Attempt(std::string_view what, std::string_view name) {
    return std::string(what) + " " + std::string(name);
}

}  // namespace

JavaObject JavaRef::GetStaticObject(std::string_view field) const {
    JavaBridge& target = Target(Attempt("static field", field));
    // An id of 0 becomes a null handle here; only a later call through it raises.
    return JavaObject(target, target.GetStaticObjectRef(id, field));
}

void JavaRef::CallStatic(std::string_view method, const JavaArguments& arguments) const {
    (void)Target(Attempt("static method", method))
        .CallStaticMethod(id, method, JavaBridge::Result::Void, arguments);
}

bool JavaRef::CallStaticBool(std::string_view method, const JavaArguments& arguments) const {
    return Target(Attempt("static method", method))
        .CallStaticMethod(id, method, JavaBridge::Result::Bool, arguments);
}

}  // namespace Engine
