#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/java_bridge.h"
#include "engine/services/java_proxy.h"

namespace Larkspur::Platform::Sim {

// An object on the simulated Java side. Classes that need state per object derive from it.
class SimJavaObject {
public:
    explicit SimJavaObject(std::string className) : className(std::move(className)) {}
    virtual ~SimJavaObject() = default;
    SimJavaObject(const SimJavaObject&) = delete;
    SimJavaObject& operator=(const SimJavaObject&) = delete;

    [[nodiscard]] const std::string& ClassName() const { return className; }

private:
    std::string className;
};

// An argument as a simulated method receives it: the bridge has resolved object references
// to the objects themselves. A null object or proxy arrives as a null pointer.
struct SimJavaArgument {
    Engine::JavaArgument::Kind kind = Engine::JavaArgument::Kind::String;
    std::string text;
    std::shared_ptr<SimJavaObject> object;
    std::shared_ptr<Engine::JavaProxy> proxy;
};
using SimJavaArguments = std::vector<SimJavaArgument>;

// A parameter type of a simulated method. The bridge checks every call against it before
// the body runs, as the JVM checks a call against a method's signature.
struct SimJavaParameter {
    enum class Kind { String, Object, Proxy };
    Kind kind = Kind::String;
    // Object: the class the argument must be of (empty: any class). Proxy: the interface
    // the proxy must implement. Null is accepted for both, as in Java.
    std::string typeName;

    [[nodiscard]] static SimJavaParameter String() { return {Kind::String, {}}; }
    [[nodiscard]] static SimJavaParameter Object(std::string className = {}) {
        return {Kind::Object, std::move(className)};
    }
    [[nodiscard]] static SimJavaParameter Interface(std::string interfaceName) {
        return {Kind::Proxy, std::move(interfaceName)};
    }
};

// A Java class written in C++ and registered with the desktop Java bridge under its Java
// name. A derived class declares its constructor, static object fields and static methods
// in its own constructor; anything it does not declare fails as a missing Java member does.
// Called by the bridge on the main thread.
class SimJavaClass {
public:
    using Constructor = std::function<std::shared_ptr<SimJavaObject>()>;
    using FieldReader = std::function<std::shared_ptr<SimJavaObject>()>;
    using VoidMethod = std::function<void(const SimJavaArguments&)>;
    using BoolMethod = std::function<bool(const SimJavaArguments&)>;

    explicit SimJavaClass(std::string name) : name(std::move(name)) {}
    virtual ~SimJavaClass() = default;
    SimJavaClass(const SimJavaClass&) = delete;
    SimJavaClass& operator=(const SimJavaClass&) = delete;

    [[nodiscard]] const std::string& Name() const { return name; }

    // What the bridge calls; each raises Engine::JavaException with a message naming the
    // class and the member when the member is not declared or the call does not fit it.
    [[nodiscard]] std::shared_ptr<SimJavaObject> Construct();
    [[nodiscard]] std::shared_ptr<SimJavaObject> GetStaticObject(std::string_view field) const;
    // Returns the method's result, false for a method without one.
    bool CallStatic(std::string_view method, bool wantsBool, const SimJavaArguments& arguments);

protected:
    void DefineConstructor(Constructor body);
    void DefineStaticObjectField(std::string field, FieldReader read);
    void DefineStaticMethod(std::string method, std::vector<SimJavaParameter> parameters,
                            VoidMethod body);
    void DefineStaticBoolMethod(std::string method, std::vector<SimJavaParameter> parameters,
                                BoolMethod body);

private:
    struct Method {
        std::string name;
        std::vector<SimJavaParameter> parameters;
        bool returnsBool;
        VoidMethod voidBody;
        BoolMethod boolBody;
    };
    struct Field {
        std::string name;
        FieldReader read;
    };

    void CheckArguments(const Method& method, const SimJavaArguments& arguments) const;
    [[nodiscard]] std::string Describe(const Method& method) const;

    std::string name;
    Constructor constructor;
    std::vector<Field> fields;
    std::vector<Method> methods;
};

}  // namespace Larkspur::Platform::Sim
