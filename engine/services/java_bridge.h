#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class JavaBridge;
class JavaObject;
class JavaProxy;
class JavaRef;

// A failed Java call: a class, field or method that does not exist, arguments the method
// does not take, a call through a null reference, or an exception thrown on the Java side.
// On a phone the JNI backend raises it for a pending Java exception; the desktop backend
// raises it for names nobody registered. It is a failure, not an expected condition, so
// callers let it propagate.
class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The engine's Java player class and its static field that holds the activity the app runs
// in (the context that plug-ins and the file opener need).
inline constexpr std::string_view JavaPlayerClassName = "org.larkspur.player.LarkspurPlayer";
inline constexpr std::string_view JavaCurrentActivityField = "currentActivity";

// The bridge's name for one reference it holds for the app; 0 is Java's null.
using JavaRefId = std::uint64_t;

// One argument of a Java call: a string, an object reference (a null handle passes null),
// or an app-side proxy (a null pointer passes null). The argument borrows the handle; the
// handle must outlive the call.
class JavaArgument {
public:
    enum class Kind { String, Object, Proxy };

    JavaArgument(std::string value) : kind(Kind::String), text(std::move(value)) {}
    JavaArgument(std::string_view value) : kind(Kind::String), text(value) {}
    JavaArgument(const char* value) : kind(Kind::String), text(value) {}
    JavaArgument(const JavaRef& object);
    JavaArgument(std::shared_ptr<JavaProxy> value) : kind(Kind::Proxy), proxy(std::move(value)) {}
    // A proxy of a derived type (the caller includes java_proxy.h).
    template <class T>
    requires(!std::same_as<T, JavaProxy> &&
             std::convertible_to<std::shared_ptr<T>, std::shared_ptr<JavaProxy>>)
        JavaArgument(std::shared_ptr<T> value)
        : JavaArgument(std::shared_ptr<JavaProxy>(std::move(value))) {}

    [[nodiscard]] Kind GetKind() const { return kind; }
    [[nodiscard]] const std::string& Text() const { return text; }
    [[nodiscard]] JavaRefId Object() const { return object; }
    [[nodiscard]] const std::shared_ptr<JavaProxy>& Proxy() const { return proxy; }
    // The Java type the argument passes as, for messages: "String", "Object", "Proxy".
    [[nodiscard]] std::string_view KindName() const;

private:
    Kind kind;
    std::string text;
    JavaRefId object = 0;
    std::shared_ptr<JavaProxy> proxy;
};

using JavaArguments = std::vector<JavaArgument>;

// An owning handle to a reference that the bridge holds for the app, to a class or to an
// object. Move-only: releasing it (explicitly or by destroying the handle) drops the
// reference so that the Java side may collect the object, exactly once. A handle must not
// outlive its bridge. Main thread only, like every call into the bridge.
class JavaRef {
public:
    JavaRef() = default;
    ~JavaRef() { Release(); }
    JavaRef(JavaRef&& other) noexcept;
    JavaRef& operator=(JavaRef&& other) noexcept;
    JavaRef(const JavaRef&) = delete;
    JavaRef& operator=(const JavaRef&) = delete;

    [[nodiscard]] bool IsNull() const { return id == 0; }
    [[nodiscard]] JavaRefId Id() const { return id; }
    // Drops the reference; a null or already released handle ignores it.
    void Release() noexcept;

    // Static members of the class, or of an object's class (the game plug-in's calls go to
    // the static methods of its object's class). A call through a null handle raises, as
    // Java raises a NullPointerException.
    //
    // A static field holding an object; a field holding null gives a null handle.
    [[nodiscard]] JavaObject GetStaticObject(std::string_view field) const;
    // A static method without a result.
    void CallStatic(std::string_view method, const JavaArguments& arguments = {}) const;
    // A static method with a boolean result.
    [[nodiscard]] bool CallStaticBool(std::string_view method,
                                      const JavaArguments& arguments = {}) const;

protected:
    JavaRef(JavaBridge& bridge, JavaRefId id) : bridge(id == 0 ? nullptr : &bridge), id(id) {}

private:
    [[nodiscard]] JavaBridge& Target(std::string_view attempted) const;

    JavaBridge* bridge = nullptr;
    JavaRefId id = 0;
};

// A handle to a Java class.
class JavaClass : public JavaRef {
public:
    JavaClass() = default;

private:
    friend class JavaBridge;
    JavaClass(JavaBridge& bridge, JavaRefId id) : JavaRef(bridge, id) {}
};

// A handle to a Java object.
class JavaObject : public JavaRef {
public:
    JavaObject() = default;

private:
    friend class JavaBridge;
    friend class JavaRef;
    JavaObject(JavaBridge& bridge, JavaRefId id) : JavaRef(bridge, id) {}
};

// The bridge to the Java side of the phone. On a phone it sits on JNI; on the desktop it is
// an in-process registry of classes written in C++ under their Java names. Every call is
// made on the main thread and raises JavaException when the Java call fails. What a backend
// implements are the protected operations below; the handles call them.
class JavaBridge {
public:
    virtual ~JavaBridge() = default;

    // A class by its fully qualified name ("com.example.Plugin").
    [[nodiscard]] JavaClass FindClass(std::string_view className);
    // A new object of the class, made by its constructor without arguments.
    [[nodiscard]] JavaObject NewObject(std::string_view className);

protected:
    enum class Result { Void, Bool };

    // Each returns a new reference that the bridge holds until ReleaseRef, or raises.
    [[nodiscard]] virtual JavaRefId FindClassRef(std::string_view className) = 0;
    [[nodiscard]] virtual JavaRefId NewObjectRef(std::string_view className) = 0;
    // `target` is a class or an object; for an object, its class's field. Null: 0.
    [[nodiscard]] virtual JavaRefId GetStaticObjectRef(JavaRefId target,
                                                       std::string_view field) = 0;
    // `target` is a class or an object; for an object, its class's method. The result kind
    // is part of the method's signature: asking a boolean of a method without a result (or
    // the other way round) fails as a missing method does. Returns false for Result::Void.
    virtual bool CallStaticMethod(JavaRefId target, std::string_view method, Result result,
                                  std::span<const JavaArgument> arguments) = 0;
    // Drops a reference; unknown ids are ignored.
    virtual void ReleaseRef(JavaRefId id) noexcept = 0;

private:
    friend class JavaRef;
};

}  // namespace Engine
