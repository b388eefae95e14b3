#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/services/java_bridge.h"
#include "engine/services/java_proxy.h"

namespace Engine::Testing {

// A Java bridge for app tests: it knows the player class (whose activity is an object of
// class "Activity") and the classes a test adds, records every static call with its
// arguments as text, answers boolean methods from a table, and keeps the last proxy handed
// to it so that the test can call it as the Java side would. A class it does not know, or a
// method listed in `failing`, raises JavaException.
class FakeJavaBridge final : public JavaBridge {
public:
    struct Call {
        std::string className;
        std::string method;
        // Strings as they are; objects as "<ClassName>" or "<null>"; proxies as
        // "<proxy InterfaceName>".
        std::vector<std::string> arguments;
    };

    FakeJavaBridge() { classes.insert(std::string(JavaPlayerClassName)); }

    std::set<std::string> classes;
    std::map<std::string, bool> boolResults;
    std::set<std::string> failing;  // "Class.Method", "new Class" or "Class" (FindClass)
    std::vector<Call> calls;
    std::shared_ptr<JavaProxy> lastProxy;
    int constructed = 0;

    [[nodiscard]] std::size_t LiveRefCount() const { return refs.size(); }
    [[nodiscard]] std::vector<Call> CallsOf(const std::string& method) const {
        std::vector<Call> found;
        for (const Call& c : calls) {
            if (c.method == method) {
                found.push_back(c);
            }
        }
        return found;
    }

protected:
    JavaRefId FindClassRef(std::string_view className) override {
        Require(std::string(className));
        return Hold({std::string(className), false});
    }
    JavaRefId NewObjectRef(std::string_view className) override {
        Require(std::string(className));
        if (failing.contains("new " + std::string(className))) {
            throw JavaException("constructor of " + std::string(className) + " failed");
        }
        ++constructed;
        return Hold({std::string(className), true});
    }
    JavaRefId GetStaticObjectRef(JavaRefId target, std::string_view field) override {
        const Ref& ref = Resolve(target);
        if (ref.className != JavaPlayerClassName || field != JavaCurrentActivityField) {
            throw JavaException("no static field " + std::string(field) + " in " + ref.className);
        }
        return Hold({"Activity", true});
    }
    bool CallStaticMethod(JavaRefId target, std::string_view method, Result result,
                          std::span<const JavaArgument> arguments) override {
        Call call{Resolve(target).className, std::string(method), {}};
        for (const JavaArgument& a : arguments) {
            switch (a.GetKind()) {
                case JavaArgument::Kind::String:
                    call.arguments.push_back(a.Text());
                    break;
                case JavaArgument::Kind::Object:
                    call.arguments.push_back(
                        a.Object() == 0 ? "<null>" : "<" + Resolve(a.Object()).className + ">");
                    break;
                case JavaArgument::Kind::Proxy:
                    call.arguments.push_back(
                        a.Proxy() ? "<proxy " + a.Proxy()->InterfaceName() + ">" : "<null>");
                    lastProxy = a.Proxy();
                    break;
            }
        }
        calls.push_back(call);
        if (failing.contains(call.className + "." + call.method)) {
            throw JavaException(call.className + "." + call.method + " failed");
        }
        if (result == Result::Bool) {
            const auto found = boolResults.find(call.method);
            return found != boolResults.end() && found->second;
        }
        return false;
    }
    void ReleaseRef(JavaRefId id) noexcept override { refs.erase(id); }

private:
    struct Ref {
        std::string className;
        bool object;
    };
    void Require(const std::string& className) const {
        if (!classes.contains(className) || failing.contains(className)) {
            throw JavaException("Java class not found: " + className);
        }
    }
    const Ref& Resolve(JavaRefId id) const {
        const auto found = refs.find(id);
        if (found == refs.end()) {
            throw JavaException("stale Java reference");
        }
        return found->second;
    }
    JavaRefId Hold(Ref ref) {
        refs.emplace(nextId, std::move(ref));
        return nextId++;
    }

    std::map<JavaRefId, Ref> refs;
    JavaRefId nextId = 1;
};

}  // namespace Engine::Testing
