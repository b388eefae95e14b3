/*
 * Turns a wrong JSON value into a thrown Fault that carries its position, its path and the problem
 * text. Values are known by address, so Fail looks for the very node it was given, first in the
 * registered substituted copies and then in the document. CopyScope registers a copy for as long
 * as it lives, and the instance set on the locator is added to the problem text.
 */
#include "engine/loading/load_fault.h"

#include "engine/core/exceptions.h"
#include "engine/loading/scene_template.h"
#include "engine/scene/component_registry.h"

namespace Engine::SceneLoading {
namespace {

// The way from `from` to `target`, appended to `path`; false when `target` is not below it.
bool Trail(const Json::Value& from, const Json::Value* target, Json::Path& path) {
    // Compares addresses, not contents, so two equal values at different places are not confused;
    // the target must be the node itself, not a copy of it.
    if (&from == target) {
        return true;
    }
    if (from.IsArray()) {
        for (std::size_t i = 0; i < from.Items().size(); ++i) {
            // `path` is changed only once a branch has found the target, so a failed branch leaves
            // nothing behind in it.
            Json::Path next = path.Index(i);
            if (Trail(from.Items()[i], target, next)) {
                path = std::move(next);
                return true;
            }
        }
    } else if (from.IsObject()) {
        for (const auto& [key, value] : from.Members()) {
            Json::Path next = path.Key(key);
            if (Trail(value, target, next)) {
                path = std::move(next);
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::string Article(Json::Type type) {
    return type == Json::Type::Array || type == Json::Type::Object ? "an " : "a ";
}

std::string Found(const Json::Value& value) {
    return "found " + Article(value.GetType()) + std::string(Json::TypeName(value.GetType()));
}

std::string TypeLabel(const ComponentRegistry& registry, std::type_index type) {
    std::string name = registry.NameOf(type);
    if (!name.empty()) {
        return name;
    }
    name = ReadableTypeName(type);
    // Cuts after the last "::", so "Game::Ui::Popup" becomes "Popup".
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

FaultLocator::CopyScope::CopyScope(FaultLocator& locator, const Json::Value* copy,
                                   const Json::Value* origin)
    : locator(locator), copy(copy) {
    if (copy != nullptr) {
        locator.copies.push_back({copy, origin});
    }
}

FaultLocator::CopyScope::~CopyScope() {
    // Scopes of one function may end in another order than they began.
    if (copy != nullptr) {
        auto& copies = locator.copies;
        std::erase_if(copies, [this](const Copy& c) { return c.copy == copy; });
    }
}

std::string FaultLocator::InInstance(const std::string& problem) const {
    if (instance == nullptr) {
        return problem;
    }
    return problem + " (in the instance for entry " + std::to_string(instance->entry) + " of " +
           *instance->source + ")";
}

void FaultLocator::Fail(const Json::Value& at, const std::string& problem) const {
    for (auto copy = copies.rbegin(); copy != copies.rend(); ++copy) {
        Json::Path inside;
        if (Trail(*copy->copy, &at, inside)) {
            // The inner path loses its first character, the root mark, below, so that its steps
            // continue the path of the origin.
            Json::Path outer;
            (void)Trail(document, copy->origin, outer);
            // The copy's path, rooted at its origin in the document.
            throw Fault{at.Where(), outer.Text() + inside.Text().substr(1), InInstance(problem)};
        }
    }
    Json::Path path;
    if (Trail(document, &at, path)) {
        throw Fault{at.Where(), path.Text(), InInstance(problem)};
    }
    // A value found in no copy and not in the document still gives its position; only the path
    // stays empty.
    throw Fault{at.Where(), "", InInstance(problem)};
}

void FaultLocator::FailTemplate(const TemplateFault& fault, const Json::Value& object) const {
    Json::Path objectPath;
    (void)Trail(document, &object, objectPath);
    throw Fault{fault.where, fault.PathFrom(objectPath).Text(), InInstance(fault.problem)};
}

void FaultLocator::Expect(const Json::Value& value, Json::Type type) const {
    if (value.GetType() != type) {
        Fail(value,
             "expected " + Article(type) + std::string(Json::TypeName(type)) + ", " + Found(value));
    }
}

}  // namespace Engine::SceneLoading
