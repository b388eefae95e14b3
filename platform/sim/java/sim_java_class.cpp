/*
 * Lets C++ functions stand in for the members of a Java class. The Define methods fill a
 * constructor slot and two lists, and the calls that come later search those lists by name and run
 * the stored function. A static call is checked in order for name, return type and arguments
 * before its body runs, so a body can rely on the argument count and kinds it declared. A mismatch
 * becomes a JavaException whose text is built by the same helpers that describe signatures and
 * arguments.
 */
#include "platform/sim/java/sim_java_class.h"

#include <algorithm>

namespace Larkspur::Platform::Sim {

using Engine::JavaException;

namespace {

// Gives the type as error messages spell it. For a named type the view points into p, so it must
// be used while p is alive.
std::string_view ParameterName(const SimJavaParameter& p) {
    switch (p.kind) {
        case SimJavaParameter::Kind::String:
            return "String";
        case SimJavaParameter::Kind::Object:
            return p.typeName.empty() ? std::string_view("Object") : p.typeName;
        case SimJavaParameter::Kind::Proxy:
            return p.typeName;
    }
    return "?";
}

// Names what was actually passed, so a null object or proxy reads as "null" and not as a type.
std::string_view ArgumentName(const SimJavaArgument& a) {
    switch (a.kind) {
        case Engine::JavaArgument::Kind::String:
            return "String";
        case Engine::JavaArgument::Kind::Object:
            return a.object ? std::string_view(a.object->ClassName()) : "null";
        case Engine::JavaArgument::Kind::Proxy:
            return a.proxy ? std::string_view(a.proxy->InterfaceName()) : "null";
    }
    return "?";
}

// Puts ", " before each part except the first: the names String and Object give "String, Object",
// and an empty list gives an empty string.
template <class Part, class Name>
std::string Join(const std::vector<Part>& parts, Name name) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        out += i == 0 ? "" : ", ";
        out += name(parts[i]);
    }
    return out;
}

// Decides whether one argument may be passed for one parameter. Class and interface names are
// compared for equality, so an object of a derived Java class does not pass for its base.
bool Fits(const SimJavaParameter& p, const SimJavaArgument& a) {
    using Kind = Engine::JavaArgument::Kind;
    switch (p.kind) {
        case SimJavaParameter::Kind::String:
            return a.kind == Kind::String;
        case SimJavaParameter::Kind::Object:
            // A null passes for any reference type.
            if (a.kind == Kind::Proxy) {
                // A null may arrive marked as a proxy and still fits an object parameter; a real
                // proxy does not, even where any class is accepted.
                return !a.proxy;
            }
            return a.kind == Kind::Object &&
                   (!a.object || p.typeName.empty() || a.object->ClassName() == p.typeName);
        case SimJavaParameter::Kind::Proxy:
            if (a.kind == Kind::Object) {
                // The mirror case: a null marked as an object fits an interface parameter, while a
                // real object is refused.
                return !a.object;
            }
            return a.kind == Kind::Proxy && (!a.proxy || a.proxy->InterfaceName() == p.typeName);
    }
    return false;
}

}  // namespace

std::shared_ptr<SimJavaObject> SimJavaClass::Construct() {
    if (!constructor) {
        throw JavaException("Java class " + name + " has no constructor without arguments");
    }
    return constructor();
}

std::shared_ptr<SimJavaObject> SimJavaClass::GetStaticObject(std::string_view field) const {
    const auto found =
        std::ranges::find_if(fields, [&](const Field& f) { return f.name == field; });
    if (found == fields.end()) {
        throw JavaException("Java class " + name + " has no static field " + std::string(field));
    }
    return found->read();
}

bool SimJavaClass::CallStatic(std::string_view method, bool wantsBool,
                              const SimJavaArguments& arguments) {
    // The search stops at the first match by name alone, so overloads cannot be told apart: with
    // two methods of one name, the one defined first is used.
    const auto found =
        std::ranges::find_if(methods, [&](const Method& m) { return m.name == method; });
    if (found == methods.end()) {
        throw JavaException("Java class " + name + " has no static method " + std::string(method));
    }
    const bool returnsBool = found->returnsBool;
    // Tested before the arguments, so a call wrong in both ways reports the return type. A void
    // method called for a boolean gives "returns nothing, called as a method that returns a
    // boolean".
    if (returnsBool != wantsBool) {
        throw JavaException("Java static method " + Describe(*found) +
                            (returnsBool ? " returns a boolean" : " returns nothing") +
                            ", called as a method that returns " +
                            (wantsBool ? "a boolean" : "nothing"));
    }
    CheckArguments(*found, arguments);
    if (returnsBool) {
        // A method declared without a body still has its call checked, then yields false.
        return found->boolBody && found->boolBody(arguments);
    }
    if (found->voidBody) {
        found->voidBody(arguments);
    }
    return false;
}

void SimJavaClass::DefineConstructor(Constructor body) {
    constructor = std::move(body);
}

void SimJavaClass::DefineStaticObjectField(std::string field, FieldReader read) {
    fields.push_back({std::move(field), std::move(read)});
}

void SimJavaClass::DefineStaticMethod(std::string method, std::vector<SimJavaParameter> parameters,
                                      VoidMethod body) {
    // The values follow the field order of Method: the false marks a method without a result, and
    // the body slot of the other kind stays null.
    methods.push_back({std::move(method), std::move(parameters), false, std::move(body), nullptr});
}

void SimJavaClass::DefineStaticBoolMethod(std::string method,
                                          std::vector<SimJavaParameter> parameters,
                                          BoolMethod body) {
    methods.push_back({std::move(method), std::move(parameters), true, nullptr, std::move(body)});
}

void SimJavaClass::CheckArguments(const Method& method, const SimJavaArguments& arguments) const {
    bool fits = arguments.size() == method.parameters.size();
    // The count is compared first and ends the loop before it starts, which keeps the index within
    // both lists. Two arguments for one parameter fail without any element being read.
    for (std::size_t i = 0; fits && i < arguments.size(); ++i) {
        fits = Fits(method.parameters[i], arguments[i]);
    }
    if (!fits) {
        throw JavaException("Java static method " + Describe(method) + " called with (" +
                            Join(arguments, ArgumentName) + ")");
    }
}

// Builds a signature such as "Name.method(String, Object)", used by both the return type and the
// argument errors.
std::string SimJavaClass::Describe(const Method& method) const {
    return name + "." + method.name + "(" + Join(method.parameters, ParameterName) + ")";
}

}  // namespace Larkspur::Platform::Sim
