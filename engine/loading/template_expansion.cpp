/*
 * Reads a template node with its data list, then gives out the values of the template's object
 * with one entry's parameters filled in. TemplateParts and the expansions made from it hold plain
 * pointers into the node and the loaded data, so both must outlive them. An expansion is checked
 * first and read afterwards, because Read reports no faults; ReadChecked does both at once for a
 * value not yet checked.
 */
#include "engine/loading/template_expansion.h"

#include "engine/assets/asset_store.h"

namespace Engine::SceneLoading {

TemplateParts TemplateParts::Read(const Json::Value& t, AssetStore& assets,
                                  const FaultLocator& faults) {
    faults.Expect(t, Json::Type::Object);
    // Members may come in any order, so these are only noted in the loop and used after it.
    const Json::Value* source = nullptr;
    const Json::Value* list = nullptr;
    TemplateParts parts;
    parts.node = &t;
    for (const auto& [key, value] : t.Members()) {
        if (key == "source") {
            faults.Expect(value, Json::Type::String);
            source = &value;
        } else if (key == "list") {
            faults.Expect(value, Json::Type::String);
            list = &value;
        } else if (key == "deferred") {
            faults.Expect(value, Json::Type::Bool);
            parts.deferred = value.AsBool();
        } else if (key == "object") {
            faults.Expect(value, Json::Type::Object);
            parts.object = &value;
        } else {
            faults.Fail(value, "unknown member \"" + key + "\" of a template");
        }
    }
    // The code below relies on Fail not returning, as `source` is dereferenced next.
    if (source == nullptr) {
        faults.Fail(t, "a template needs its data \"source\"");
    }
    if (parts.object == nullptr) {
        faults.Fail(t, "a template needs the \"object\" it makes per entry");
    }
    parts.source = &source->AsString();
    parts.list = list != nullptr ? &list->AsString() : nullptr;
    const Json::Value* data = nullptr;
    try {
        data = &assets.LoadJson(source->AsString());
    } catch (const AssetError& e) {
        faults.Fail(*source, e.what());
    }
    parts.entries = data;
    if (list != nullptr) {
        // A root that is not an object is reported like a missing member.
        parts.entries = data->IsObject() ? data->Find(list->AsString()) : nullptr;
        if (parts.entries == nullptr) {
            faults.Fail(*list, source->AsString() + " has no list \"" + list->AsString() + "\"");
        }
    }
    if (!parts.entries->IsArray()) {
        faults.Fail(list != nullptr ? *list : *source,
                    "the template's data is not a list in " + source->AsString());
    }
    return parts;
}

// `index` must lie inside the list.
InstanceExpansion::InstanceExpansion(const TemplateParts& parts, std::size_t index)
    : entry(&parts.entries->Items()[index]), object(parts.object), origin{index, parts.source} {}

// Only the address of `entry` is kept, so the caller must keep it alive as long as the expansion.
InstanceExpansion::InstanceExpansion(const TemplateParts& parts, const Json::Value& entry,
                                     std::size_t index)
    : entry(&entry), object(parts.object), origin{index, parts.source} {}

void InstanceExpansion::Check(const FaultLocator& faults) const {
    Check(*object, faults);
}

void InstanceExpansion::Check(const Json::Value& value, const FaultLocator& faults) const {
    TemplateFault fault;
    if (entry != nullptr && !Instance().Check(value, fault)) {
        faults.FailTemplate(fault, value);
    }
}

ReadValue InstanceExpansion::Read(const Json::Value& value) const {
    // Checked with the whole object when the instance began.
    return Substituted(value, nullptr);
}

ReadValue InstanceExpansion::ReadChecked(const Json::Value& value,
                                         const FaultLocator& faults) const {
    return Substituted(value, &faults);
}

ReadValue InstanceExpansion::Substituted(const Json::Value& value,
                                         const FaultLocator* faults) const {
    // Without an entry or a brace the document's own value is returned and nothing is copied.
    if (entry == nullptr || !TemplateInstance::HasParameters(value)) {
        return {&value, nullptr, nullptr};
    }
    // The template's object is read again for other entries, so the substitution works on a copy.
    auto copy = std::make_shared<Json::Value>(value);
    TemplateFault fault;
    if (!Instance().Substitute(*copy, fault) && faults != nullptr) {
        faults->FailTemplate(fault, value);
    }
    // Braced initialisers run left to right, so the pointer is taken before the move empties
    // `copy`.
    return {copy.get(), std::move(copy), &value};
}

}  // namespace Engine::SceneLoading
