#pragma once

#include <cstddef>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/data/json.h"

namespace Engine {
class ComponentRegistry;
struct TemplateFault;
}  // namespace Engine

namespace Engine::SceneLoading {

// A fault found while building; the loader turns it into a SceneLoadError naming the file.
struct Fault {
    Json::Position where;
    std::string path;
    std::string problem;
};

// "an array", "a string": the words a message uses for a JSON type.
[[nodiscard]] std::string Article(Json::Type type);
// "found a string".
[[nodiscard]] std::string Found(const Json::Value& value);
// The name a message uses for a component or asset type: its registered name, else its
// class name without namespaces.
[[nodiscard]] std::string TypeLabel(const ComponentRegistry& registry, std::type_index type);

// The template instance a value is read for: its entry's position and the data file.
struct InstanceOrigin {
    std::size_t entry = 0;
    const std::string* source = nullptr;
};

// Turns a value that is wrong into a Fault with its JSON path. The path is only worked out
// when something is wrong, so the load of a good scene builds no path strings: it is found by
// a search of the document, or of the substituted copy that holds the value. A value read for
// a template instance is named by its place in the template, with the instance added to the
// problem. Main thread, for one load.
class FaultLocator {
public:
    explicit FaultLocator(const Json::Value& document) : document(document) {}

    // Values read from now on belong to this instance (null: to no instance).
    void SetInstance(const InstanceOrigin* origin) { instance = origin; }

    // While it lives, values inside `copy` are named by their place below `origin`, the
    // document's value that `copy` was substituted from.
    class CopyScope {
    public:
        CopyScope(FaultLocator& locator, const Json::Value* copy, const Json::Value* origin);
        ~CopyScope();
        CopyScope(const CopyScope&) = delete;
        CopyScope& operator=(const CopyScope&) = delete;

    private:
        FaultLocator& locator;
        const Json::Value* copy;
    };

    [[noreturn]] void Fail(const Json::Value& at, const std::string& problem) const;
    [[noreturn]] void FailTemplate(const TemplateFault& fault, const Json::Value& object) const;
    // Fails unless `value` is of `type`: "expected an array, found a string".
    void Expect(const Json::Value& value, Json::Type type) const;

private:
    struct Copy {
        const Json::Value* copy;
        const Json::Value* origin;
    };

    [[nodiscard]] std::string InInstance(const std::string& problem) const;

    const Json::Value& document;
    const InstanceOrigin* instance = nullptr;
    std::vector<Copy> copies;
};

}  // namespace Engine::SceneLoading
