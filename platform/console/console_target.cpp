/*
 * Turns the target words of console commands into objects and components of the running scene.
 * Parsing is purely textual and splits a word into either an object path or a type with an index
 * and field steps. Resolving then walks the scene: a path goes down child by child, while a type
 * is looked up first and its field steps are followed from reference to reference. Both stages
 * stop at the first problem and put a message in the caller's error string. Resolving with a
 * runtime can also create objects, because pending children and indexed entries are made when they
 * are first named.
 */
#include "platform/console/console_target.h"

#include <typeinfo>

#include "engine/core/exceptions.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"
#include "platform/console/field_lookup.h"

namespace Larkspur::Platform::Console {
namespace {

// Plain ASCII ranges, so the result does not depend on the locale.
bool IsIdentStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsIdentChar(char c) {
    return IsIdentStart(c) || (c >= '0' && c <= '9');
}

// Reads an identifier at `pos` (a type may be qualified with "::").
std::string ReadName(std::string_view word, std::size_t& pos, bool allowQualified) {
    // The caller's `pos` moves past what was read. If no identifier starts here it stays put and
    // the result is empty, which callers treat as a missing name.
    const std::size_t begin = pos;
    while (pos < word.size()) {
        // A digit is accepted only after the first character of the whole name.
        if (IsIdentChar(word[pos]) && (pos > begin || IsIdentStart(word[pos]))) {
            ++pos;
        } else if (allowQualified && word.substr(pos, 2) == "::" && pos > begin &&
                   pos + 2 < word.size() && IsIdentStart(word[pos + 2])) {
            // Skips only the "::", and only when an identifier follows it. In "UI::View" the next
            // round goes on with "View"; in "UI::" reading stops after "UI" and the caller rejects
            // the colon.
            pos += 2;
        } else {
            break;
        }
    }
    return std::string(word.substr(begin, pos - begin));
}

// Reads "[digits]" at `pos`, if there.
bool ReadIndex(std::string_view word, std::size_t& pos, std::optional<std::size_t>& index,
               std::string& error) {
    if (pos >= word.size() || word[pos] != '[') {
        // A missing index is no error: `index` stays empty, and the caller decides what that
        // means.
        return true;
    }
    const std::size_t close = word.find(']', pos);
    const std::string_view digits = close == std::string_view::npos
                                        ? std::string_view{}
                                        : word.substr(pos + 1, close - pos - 1);
    // At most nine digits are taken, so the largest index is 999999999. That fits an unsigned long
    // of 32 bits, and stoul below cannot throw.
    if (close == std::string_view::npos || digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos) {
        error = "an index must be a whole number in brackets, like [0]";
        return false;
    }
    index = std::stoul(std::string(digits));
    pos = close + 1;
    return true;
}

std::string QualifiedName(const Engine::Component& component) {
    // typeid on a reference to a polymorphic object gives its dynamic type, so a derived view
    // reports its own class and not Component.
    return Engine::ReadableTypeName(typeid(component));
}

bool TypeMatches(const Engine::Component& component, const std::string& type) {
    const std::string qualified = QualifiedName(component);
    return qualified == type || Engine::ComponentsByType::ClassName(qualified) == type;
}

// Resolution failures carry what was found instead of the one object meant.
std::optional<Resolved> Fail(std::string& error, std::string text) {
    error = std::move(text);
    return std::nullopt;
}

// Each step must match exactly one live child by its full name. The result has no component,
// because a path names only an object.
std::optional<Resolved> ResolvePath(Engine::SceneObject& root, const Target& target,
                                    std::string& error, Engine::Runtime* runtime) {
    Engine::SceneObject* at = &root;
    std::string_view rest = target.path;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        // Without a slash, `slash` is npos and substr takes all that is left. "Canvas/MainMenu"
        // gives "Canvas" and then "MainMenu", after which `rest` is empty and the loop ends.
        const std::string_view name = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        Engine::SceneObject* match = nullptr;
        int count = 0;
        for (const auto& child : at->Children()) {
            // Destroyed children can still be in the list. Counting one would make its replacement
            // of the same name look ambiguous.
            if (!child->IsDestroyed() && child->Name() == name) {
                match = child.get();
                ++count;
            }
        }
        // An instance of a deferred template is built when a path first names it.
        if (count == 0 && runtime != nullptr) {
            match = runtime->BuildPendingChild(*at, name);
            count = match != nullptr ? 1 : 0;
        }
        // Taken before `at` moves on, so the message names the parent in which the search failed.
        const std::string under = at == &root ? "the scene root" : Describe(*at);
        if (count == 0) {
            return Fail(error, "no object named '" + std::string(name) + "' under " + under);
        }
        if (count > 1) {
            return Fail(error, std::to_string(count) + " objects named '" + std::string(name) +
                                   "' under " + under);
        }
        at = match;
    }
    return Resolved{at, nullptr};
}

}  // namespace

std::optional<Target> ParseTarget(std::string_view word, std::string& error) {
    Target target;
    target.text = std::string(word);
    if (word.empty()) {
        error = "a target is missing";
        return std::nullopt;
    }
    if (word.front() == '/') {
        // The leading '/' is dropped and trailing ones are ignored, so "/Canvas/MainMenu/" is
        // stored as "Canvas/MainMenu". A bare "/" ends up empty and is refused below.
        std::string_view path = word.substr(1);
        while (!path.empty() && path.back() == '/') {
            path.remove_suffix(1);
        }
        if (path.empty() || path.front() == '/' || path.find("//") != std::string_view::npos) {
            error = "an object path needs a name after every '/'";
            return std::nullopt;
        }
        target.path = std::string(path);
        return target;
    }
    // One position runs through the whole word. "MenuView[1].items[2]" yields type "MenuView",
    // index 1 and one step "items" with index 2.
    std::size_t pos = 0;
    target.type = ReadName(word, pos, true);
    if (target.type.empty()) {
        error =
            "a target is a component type (MainMenuView, Type[i], Type.field) or an object "
            "path starting with '/'";
        return std::nullopt;
    }
    std::optional<std::size_t> index;
    if (!ReadIndex(word, pos, index, error)) {
        return std::nullopt;
    }
    // A type without brackets means its first component, so "MenuView" and "MenuView[0]" are the
    // same target.
    target.index = index.value_or(0);
    while (pos < word.size()) {
        if (word[pos] != '.') {
            error = "unexpected '" + std::string(word.substr(pos, 1)) + "' in the target";
            return std::nullopt;
        }
        ++pos;
        FieldStep step;
        // Field names may not be qualified, so a "::" after one is reported as an unexpected ':'
        // in the next round.
        step.name = ReadName(word, pos, false);
        if (step.name.empty()) {
            error = "a field name must follow '.'";
            return std::nullopt;
        }
        // Unlike the type's index, a step's index stays optional: resolving has to tell "items"
        // from "items[0]".
        if (!ReadIndex(word, pos, step.index, error)) {
            return std::nullopt;
        }
        target.fields.push_back(std::move(step));
    }
    return target;
}

std::string ComponentTypeName(const Engine::Component& component) {
    return Engine::ComponentsByType::ClassName(QualifiedName(component));
}

std::string Describe(const Engine::SceneObject& object) {
    return object.Path();
}

namespace {

// `Type[i]` of a type whose components are made on request.
std::optional<Resolved> ResolveIndexed(Engine::IndexedComponentSource& source, const Target& target,
                                       std::string& error) {
    const std::size_t count = source.IndexedCount();
    if (target.index >= count) {
        return Fail(error, "there are " + std::to_string(count) + " entries for " + target.type +
                               ", so index " + std::to_string(target.index) + " is out of range");
    }
    // An index within the count can still have no component, when the list leaves that entry out.
    Engine::Component* made = source.MakeOrFind(target.index);
    if (made == nullptr) {
        return Fail(error, target.type + "[" + std::to_string(target.index) +
                               "] is not shown (its list leaves entry " +
                               std::to_string(target.index) + " out)");
    }
    return Resolved{&made->Object(), made};
}

// `Type[i]` itself.
std::optional<Resolved> FindComponent(Engine::SceneObject& root, const Target& target,
                                      std::string& error, Engine::Runtime* runtime) {
    std::vector<Engine::Component*> walked;
    // Points at the local walk or at the runtime's own list, so that list need not be copied. The
    // walk must live as long as this pointer is used.
    const std::vector<Engine::Component*>* found = &walked;
    if (runtime != nullptr) {
        // Indexed sources come first: for such a type the index means the source's entry, not a
        // position among the components that exist at the moment.
        if (Engine::IndexedComponentSource* source = runtime->IndexedSources().Find(target.type)) {
            return ResolveIndexed(*source, target, error);
        }
        found = runtime->Components().Find(target.type);
    } else {
        for (Engine::Component* c : root.GetComponentsInChildren<Engine::Component>(true)) {
            if (TypeMatches(*c, target.type)) {
                walked.push_back(c);
            }
        }
    }
    if (found == nullptr || found->empty()) {
        return Fail(error, "no component of type " + target.type + " in the scene");
    }
    const std::vector<Engine::Component*>& matches = *found;
    // With two matches, the indexes 0 and 1 are valid and 2 is refused.
    if (target.index >= matches.size()) {
        return Fail(error, "there " + std::string(matches.size() == 1 ? "is " : "are ") +
                               std::to_string(matches.size()) + " component" +
                               (matches.size() == 1 ? "" : "s") + " of type " + target.type +
                               ", so index " + std::to_string(target.index) + " is out of range");
    }
    return Resolved{&matches[target.index]->Object(), matches[target.index]};
}

}  // namespace

std::optional<Resolved> ResolveTarget(Engine::SceneObject& root, const Target& target,
                                      std::string& error, Engine::Runtime* runtime) {
    if (target.IsPath()) {
        return ResolvePath(root, target, error, runtime);
    }
    const auto found = FindComponent(root, target, error, runtime);
    if (!found) {
        return std::nullopt;
    }
    Resolved at = *found;
    // Grows with each step, as in "MenuView[0].items[2]", so a message shows how far the target
    // got.
    std::string reached = target.type + "[" + std::to_string(target.index) + "]";
    for (const FieldStep& step : target.fields) {
        if (at.component == nullptr) {
            // An object field: look for the next field on the object's components in order.
            Engine::Component* owner = nullptr;
            for (const auto& c : at.object->Components()) {
                // The first live component that has the field wins. Whether its reference is set
                // does not matter here; a null is reported further down.
                if (!c->IsDestroyed() && ReadReferenceField(*c, step.name)) {
                    owner = c.get();
                    break;
                }
            }
            if (owner == nullptr) {
                return Fail(error, reached + " is the object " + Describe(*at.object) +
                                       "; none of its components has a field '" + step.name + "'");
            }
            at.component = owner;
        }
        const auto value = ReadReferenceField(*at.component, step.name);
        if (!value) {
            std::string names;
            // Lists the fields that do exist, so a misspelled name can be corrected from the
            // message alone.
            for (const std::string& n : ReferenceFieldNames(*at.component)) {
                names += (names.empty() ? "" : ", ") + n;
            }
            return Fail(error, ComponentTypeName(*at.component) + " has no reference field '" +
                                   step.name + "'" +
                                   (names.empty() ? "" : " (its reference fields: " + names + ")"));
        }
        reached += "." + step.name;
        // A single reference is read as element 0, so both kinds share the lookup below.
        std::size_t element = 0;
        if (value->isList) {
            // A list always needs an explicit index, even when it holds one entry.
            if (!step.index) {
                return Fail(error, reached + " is a list of " +
                                       std::to_string(value->objects.size()) + "; pick one with " +
                                       step.name + "[i]");
            }
            if (*step.index >= value->objects.size()) {
                return Fail(error, reached + " holds " + std::to_string(value->objects.size()) +
                                       " entries, so index " + std::to_string(*step.index) +
                                       " is out of range");
            }
            element = *step.index;
            reached += "[" + std::to_string(element) + "]";
        } else if (step.index) {
            return Fail(error, reached + " is a single reference, not a list");
        }
        Engine::SceneObject* object = value->objects[element];
        if (object == nullptr) {
            return Fail(error, reached + " is not set (null)");
        }
        // `objects` and `components` are read at the same index. When the field refers to a plain
        // object the component is null, and a further step then searches that object's components.
        at = Resolved{object, value->components[element]};
    }
    // A reference can outlive the object it points to, so the end of the chain is checked before a
    // command acts on it.
    if (at.object->IsDestroyed()) {
        return Fail(error, reached + " is the object " + Describe(*at.object) +
                               ", which has been destroyed");
    }
    return at;
}

}  // namespace Larkspur::Platform::Console
