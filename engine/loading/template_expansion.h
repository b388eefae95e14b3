#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/data/json.h"
#include "engine/loading/load_fault.h"
#include "engine/loading/scene_template.h"

namespace Engine {
class AssetStore;
}  // namespace Engine

namespace Engine::SceneLoading {

// A value as the builder reads it: the document's own, or a copy of it with a template
// instance's parameters substituted. A copy lives as long as someone holds it (a reference
// that waits for the whole tree keeps its value), so only what is still needed stays.
struct ReadValue {
    const Json::Value* value = nullptr;
    std::shared_ptr<const Json::Value> copy;  // owns what `value` points into, when substituted
    const Json::Value* origin = nullptr;      // the document's value the copy was made from

    [[nodiscard]] const Json::Value& operator*() const { return *value; }
    [[nodiscard]] const Json::Value* operator->() const { return value; }
};

// The parts of a template node: { "source": FILE, "list": NAME, "object": OBJECT,
// "deferred": BOOL }, checked, with the data list loaded from the assets.
struct TemplateParts {
    const Json::Value* object = nullptr;
    const Json::Value* entries = nullptr;  // an array
    const std::string* source = nullptr;
    const std::string* list = nullptr;  // null: the source is the list itself
    const Json::Value* node = nullptr;  // the template node itself, for messages
    bool deferred = false;              // its instances are built after the first frame

    [[nodiscard]] static TemplateParts Read(const Json::Value& node, AssetStore& assets,
                                            const FaultLocator& faults);
};

// Expands one template instance without copying its object: the builder reads the template's
// own values and only a value that holds a parameter is copied and substituted, as it is
// read. The whole object is checked first, so an instance with a faulty parameter stops the
// load before any of it is built, at the first fault in the object's order. Outside a
// template (no instance), every value is read as it is.
class InstanceExpansion {
public:
    InstanceExpansion() = default;
    InstanceExpansion(const TemplateParts& parts, std::size_t index);
    // For an entry that is not in the template's data list, standing at `index`.
    InstanceExpansion(const TemplateParts& parts, const Json::Value& entry, std::size_t index);

    // Checks the template object for this entry; fails through `faults` at the first fault.
    void Check(const FaultLocator& faults) const;
    // The same for one value of the template object, when only some of its values can hold
    // parameters.
    void Check(const Json::Value& value, const FaultLocator& faults) const;

    [[nodiscard]] ReadValue Read(const Json::Value& value) const;
    // Read and Check in one pass, for a value that was not checked with its object: fails
    // through `faults` as Check does.
    [[nodiscard]] ReadValue ReadChecked(const Json::Value& value, const FaultLocator& faults) const;
    [[nodiscard]] const InstanceOrigin* Origin() const {
        return entry != nullptr ? &origin : nullptr;
    }

private:
    [[nodiscard]] TemplateInstance Instance() const { return {*entry, origin.entry}; }
    // Fails through `faults` unless it is null.
    [[nodiscard]] ReadValue Substituted(const Json::Value& value, const FaultLocator* faults) const;

    const Json::Value* entry = nullptr;
    const Json::Value* object = nullptr;
    InstanceOrigin origin;
};

}  // namespace Engine::SceneLoading
