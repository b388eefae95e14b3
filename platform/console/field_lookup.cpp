#include "platform/console/field_lookup.h"

#include "engine/scene/component.h"
#include "engine/scene/reflect.h"

namespace Larkspur::Platform::Console {
namespace {

// Visits a component's Reflect and keeps the reference fields: the ones naming objects or
// components. Value fields, assets, listeners and operations are not targets.
class ReferenceVisitor final : public Engine::NullReflector {
public:
    explicit ReferenceVisitor(std::string_view wanted) : wanted(wanted) {}

    using Engine::NullReflector::Field;

    void Field(std::string_view name, Engine::SceneObject*& value) override {
        Offer(name, false, {value}, {nullptr});
    }
    void Field(std::string_view name, std::vector<Engine::SceneObject*>& value) override {
        Offer(name, true, value, std::vector<Engine::Component*>(value.size(), nullptr));
    }
    void ComponentField(std::string_view name, Engine::ComponentSlot slot) override {
        Engine::Component* c = slot.read ? slot.read() : nullptr;
        Offer(name, false, {c != nullptr ? &c->Object() : nullptr}, {c});
    }
    void ComponentArrayField(std::string_view name, std::type_index /*type*/,
                             std::function<bool(std::vector<Engine::Component*>)> /*assign*/,
                             std::function<std::vector<Engine::Component*>()> read) override {
        std::vector<Engine::Component*> items = read ? read() : std::vector<Engine::Component*>{};
        std::vector<Engine::SceneObject*> objects;
        for (Engine::Component* c : items) {
            objects.push_back(c != nullptr ? &c->Object() : nullptr);
        }
        Offer(name, true, std::move(objects), std::move(items));
    }

    std::optional<FieldValue> found;
    std::vector<std::string> names;

private:
    void Offer(std::string_view name, bool isList, std::vector<Engine::SceneObject*> objects,
               std::vector<Engine::Component*> components) {
        names.emplace_back(name);
        // A derived class may declare a field its base already has: the last one wins, as
        // the derived class's value is the one the code reads.
        if (name == wanted) {
            found = FieldValue{isList, std::move(objects), std::move(components)};
        }
    }

    std::string_view wanted;
};

}  // namespace

std::optional<FieldValue> ReadReferenceField(Engine::Component& component, std::string_view name) {
    ReferenceVisitor visitor(name);
    component.Reflect(visitor);
    return visitor.found;
}

std::vector<std::string> ReferenceFieldNames(Engine::Component& component) {
    ReferenceVisitor visitor("");
    component.Reflect(visitor);
    return visitor.names;
}

}  // namespace Larkspur::Platform::Console
