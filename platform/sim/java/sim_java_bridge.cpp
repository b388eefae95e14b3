/*
 * Maps the numeric references given to the app onto registered classes and live objects, and
 * routes static calls through them. Lookups and constructions store a Ref through Hold; later
 * calls turn the id back with Resolve and StaticsOf until ReleaseRef ends it. A Ref holds either a
 * class pointer or an object, never both, and this decides how its id may be used. Classes must be
 * adopted before they are looked up.
 */
#include "platform/sim/java/sim_java_bridge.h"

#include <algorithm>
#include <stdexcept>

namespace Larkspur::Platform::Sim {

using Engine::JavaException;
using Engine::JavaRefId;

SimJavaClass& SimJavaBridge::Adopt(std::unique_ptr<SimJavaClass> javaClass) {
    // The pointer must not be null. The check comes before the insertion, so a refused class
    // leaves the registry unchanged.
    if (Registered(javaClass->Name()) != nullptr) {
        throw std::logic_error("Java class registered twice: " + javaClass->Name());
    }
    // Growth of the vector moves only the owning pointers, so references to classes adopted
    // earlier stay valid.
    classes.push_back(std::move(javaClass));
    return *classes.back();
}

SimJavaClass* SimJavaBridge::Registered(std::string_view className) const {
    const auto found =
        std::ranges::find_if(classes, [&](const auto& c) { return c->Name() == className; });
    return found == classes.end() ? nullptr : found->get();
}

SimJavaClass& SimJavaBridge::Require(std::string_view className) const {
    SimJavaClass* found = Registered(className);
    if (found == nullptr) {
        throw JavaException("Java class not found: " + std::string(className) +
                            " (no class of that name is registered with the desktop bridge)");
    }
    return *found;
}

const SimJavaBridge::Ref& SimJavaBridge::Resolve(JavaRefId id) const {
    const auto found = refs.find(id);
    if (found == refs.end()) {
        throw JavaException("Java reference " + std::to_string(id) +
                            " is not valid (released, or never handed out)");
    }
    return found->second;
}

SimJavaClass& SimJavaBridge::StaticsOf(JavaRefId target) const {
    const Ref& ref = Resolve(target);
    if (ref.javaClass != nullptr) {
        return *ref.javaClass;
    }
    // An object of a class that is not registered (one the bridge made up, such as an
    // activity) has no static members the app could reach.
    return Require(ref.object->ClassName());
}

JavaRefId SimJavaBridge::Hold(Ref ref) {
    // Ids count up from 1, leaving 0 to mean null. One object handed out twice gets two ids, each
    // released separately.
    const JavaRefId id = nextId++;
    refs.emplace(id, std::move(ref));
    return id;
}

JavaRefId SimJavaBridge::FindClassRef(std::string_view className) {
    return Hold({&Require(className), nullptr});
}

JavaRefId SimJavaBridge::NewObjectRef(std::string_view className) {
    SimJavaClass& javaClass = Require(className);
    auto object = javaClass.Construct();
    // Unlike a static field, which may be null, a constructor has to yield an object.
    if (!object) {
        throw JavaException("Java constructor of " + javaClass.Name() + " returned null");
    }
    return Hold({nullptr, std::move(object)});
}

JavaRefId SimJavaBridge::GetStaticObjectRef(JavaRefId target, std::string_view field) {
    auto object = StaticsOf(target).GetStaticObject(field);
    // A null field takes no table entry, so there is nothing to release for it.
    if (!object) {
        return 0;
    }
    return Hold({nullptr, std::move(object)});
}

bool SimJavaBridge::CallStaticMethod(JavaRefId target, std::string_view method, Result result,
                                     std::span<const Engine::JavaArgument> arguments) {
    SimJavaClass& javaClass = StaticsOf(target);
    // Arguments are resolved before the method runs, so an invalid id throws without the method
    // having started.
    SimJavaArguments resolved;
    resolved.reserve(arguments.size());
    for (const Engine::JavaArgument& argument : arguments) {
        SimJavaArgument& out = resolved.emplace_back();
        out.kind = argument.GetKind();
        switch (argument.GetKind()) {
            case Engine::JavaArgument::Kind::String:
                out.text = argument.Text();
                break;
            case Engine::JavaArgument::Kind::Object:
                // Id 0 leaves the object empty, and the called method decides what null means.
                if (argument.Object() != 0) {
                    const Ref& ref = Resolve(argument.Object());
                    if (!ref.object) {
                        throw JavaException("Java static method " + javaClass.Name() + "." +
                                            std::string(method) +
                                            ": a class reference passed as an object");
                    }
                    // This share keeps the object alive through the call even if its reference is
                    // released meanwhile.
                    out.object = ref.object;
                }
                break;
            case Engine::JavaArgument::Kind::Proxy:
                out.proxy = argument.Proxy();
                break;
        }
    }
    return javaClass.CallStatic(method, result == Result::Bool, resolved);
}

void SimJavaBridge::ReleaseRef(JavaRefId id) noexcept {
    // Erasing an unknown id, 0 included, does nothing. The object itself lives on while others
    // share it.
    refs.erase(id);
}

}  // namespace Larkspur::Platform::Sim
