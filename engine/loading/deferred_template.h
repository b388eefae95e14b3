#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/data/json.h"
#include "engine/loading/template_expansion.h"
#include "engine/scene/template_instances.h"

namespace Engine::SceneLoading {

class DeferredTemplate;

// What builds a deferred template's instances once the scene runs (DeferredInstances).
class DeferredBuilder {
public:
    virtual ~DeferredBuilder() = default;
    // Builds instance `index` of `t` now, in its place; null when it cannot be built (one error
    // line). The template records the result.
    virtual SceneObject* Build(DeferredTemplate& t, std::size_t index) = 0;
    // Checks an entry appended to `t` at run time at `index`, which must be t's count; gives
    // its name, or returns false after one error line.
    virtual bool CheckAppended(const DeferredTemplate& t, const Json::Value& entry,
                               std::size_t index, std::string& name) = 0;
};

// One deferred template of a loaded scene: its entries (the file's list, then those appended
// while the app runs), their names, and the instances built so far. Its instances are the
// only children of their parent, in entry order, each built the first time it is asked for
// (see TemplateInstances). While the scene loads, the instance built only to check the
// template (its twin) stands for them all. Main thread only.
//
// Built instances are kept: memory grows with the instances in use (a user who opens a few
// description pages), never with the catalogue. A pool rebound from entry to entry would cap
// it, but a page may be held by others (the page record, the screen the install screen goes
// back to), so a rebound one could change under them.
class DeferredTemplate final : public TemplateInstances {
public:
    DeferredTemplate(const TemplateParts& parts, SceneObject& parent)
        : parts(parts), parent(&parent) {}

    [[nodiscard]] std::size_t Count() const override { return entries.size(); }
    SceneObject* Instance(std::size_t index) override;
    ListenerList<SceneObject&>& InstanceBuilt() override { return built; }

    // While the scene loads: the file's entry next in order, named `name`. Returns the name
    // as kept, for as long as the template lives.
    std::string_view AddFileEntry(std::string name);
    // Adds an entry at `index`, which must be Count(): checked as the load checks its
    // instances, and kept, built only when asked for. A faulty entry still takes its place
    // (its instance is never built), so that later entries keep their positions; one at
    // another index takes none. Returns false after one error line.
    bool Append(std::function<Json::Value()> entry, std::size_t index);
    // The entry that instance `index` is made from, and the position it is made at; an
    // appended entry is made into `made`, which must outlive the expansion.
    [[nodiscard]] InstanceExpansion Expansion(std::size_t index, Json::Value& made) const;
    // The index of the instance named `name`, if there is one.
    [[nodiscard]] const std::size_t* IndexOf(std::string_view name) const;
    // Where instance `index` goes among the parent's children: after the built ones before it.
    [[nodiscard]] std::size_t SlotOf(std::size_t index) const;
    [[nodiscard]] bool Contains(std::string_view name) const { return IndexOf(name) != nullptr; }

    // Instance `index` was built as `root` and is about to start: asked for again meanwhile
    // (by a step of its own start), it is that root.
    void Record(std::size_t index, SceneObject& root);
    // `object` is being freed: a built root is gone for good, and so is the parent.
    void Forget(const SceneObject& object);

    const TemplateParts parts;
    SceneObject* parent;                 // null once it is gone
    SceneObject* twin = nullptr;         // while the scene loads
    DeferredBuilder* builder = nullptr;  // set once the scene runs
    // The values of the template that hold parameters (the name first): what differs
    // between instances, checked for each appended entry.
    std::vector<const Json::Value*> parameterValues;

private:
    enum class State { Pending, Built, Failed };
    struct Entry {
        std::string name;
        std::function<Json::Value()> appended;  // empty: the file's entry at this index
        State state = State::Pending;
        SceneObject* root = nullptr;
    };

    std::vector<Entry> entries;
    std::map<std::string, std::size_t, std::less<>> byName;
    std::unordered_map<const SceneObject*, std::size_t> builtRoots;
    ListenerList<SceneObject&> built;
};

}  // namespace Engine::SceneLoading
