#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Component;
class Runtime;
class SceneObject;
}  // namespace Engine

namespace Larkspur::Platform::Console {

// A TARGET as scripts write it: `Type`, `Type[i]`, either followed by `.field` steps
// (`MainMenuView.modsButton`), or an object path from the scene root (`/Canvas/MainMenu`).
struct FieldStep {
    std::string name;
    std::optional<std::size_t> index;  // `.items[2]`: an element of a list field
};

struct Target {
    std::string text;  // as written, for messages
    std::string path;  // set for a path target (without the leading '/')
    std::string type;
    std::size_t index = 0;
    std::vector<FieldStep> fields;

    [[nodiscard]] bool IsPath() const { return !text.empty() && text.front() == '/'; }
};

// Parses one TARGET word; on failure returns nullopt and says why in `error`.
[[nodiscard]] std::optional<Target> ParseTarget(std::string_view word, std::string& error);

// The name a component's class goes by in targets: its class name as in the code, without
// namespaces or template arguments ("MainMenuView" for Larkspur::UI::MainMenu::MainMenuView).
[[nodiscard]] std::string ComponentTypeName(const Engine::Component& component);

// What a target resolved to: the object it names and, when it named a component (a `Type`
// or a component field), that component.
struct Resolved {
    Engine::SceneObject* object = nullptr;
    Engine::Component* component = nullptr;
};

// Resolves a target in the scene under `root`. `Type` matches a component's class name
// (ComponentTypeName) or its fully qualified name; `i` counts every live component of that
// class in load order, inactive ones included, an index into the runtime's
// ComponentsByType (without a runtime, a walk of the scene in scene order); for a type that
// the runtime's IndexedSources make on request (a list that keeps items only for the rows it
// shows) `i` is the source's entry i, made or found now. A path step that matches no child, or
// several children of the same name, fails. On failure returns nullopt and says in `error`
// what was found instead.
[[nodiscard]] std::optional<Resolved> ResolveTarget(Engine::SceneObject& root, const Target& target,
                                                    std::string& error,
                                                    Engine::Runtime* runtime = nullptr);

// A readable description of an object for messages: its path from the root.
[[nodiscard]] std::string Describe(const Engine::SceneObject& object);

}  // namespace Larkspur::Platform::Console
