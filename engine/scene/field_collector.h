#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/scene/reflect.h"

namespace Engine {

// A reflector that records what a component declares, so a loader or a tool can set and read
// fields by name afterwards. The recorded entries refer to the component's own members and
// stay valid as long as the component lives.
class FieldCollector final : public Reflector {
public:
    struct ObjectArray {
        std::vector<SceneObject*>* target;
    };
    struct ComponentArray {
        std::type_index type;
        std::function<bool(std::vector<Component*>)> assign;
        std::function<std::vector<Component*>()> read;
    };
    struct EnumRef {
        int current;
        std::function<void(int)> assign;
    };
    using Target =
        std::variant<bool*, int*, float*, std::string*, Vector2*, Color*, std::vector<std::string>*,
                     std::vector<float>*, SceneObject**, ObjectArray, ComponentSlot, ComponentArray,
                     AssetSlot, InstancesSlot, ListenerSlot, EnumRef>;

    struct FieldEntry {
        std::string name;
        Target target;
    };
    struct OperationRecord {
        std::string name;
        Operation operation;
    };

    FieldCollector() { fields.reserve(16); }

    using Reflector::Field;
    void Field(std::string_view name, bool& value) override { Add(name, &value); }
    void Field(std::string_view name, int& value) override { Add(name, &value); }
    void Field(std::string_view name, float& value) override { Add(name, &value); }
    void Field(std::string_view name, std::string& value) override { Add(name, &value); }
    void Field(std::string_view name, Vector2& value) override { Add(name, &value); }
    void Field(std::string_view name, Color& value) override { Add(name, &value); }
    void Field(std::string_view name, std::vector<std::string>& value) override {
        Add(name, &value);
    }
    void Field(std::string_view name, std::vector<float>& value) override { Add(name, &value); }
    void Field(std::string_view name, SceneObject*& value) override { Add(name, &value); }
    void Field(std::string_view name, std::vector<SceneObject*>& value) override {
        Add(name, ObjectArray{&value});
    }
    void ComponentField(std::string_view name, ComponentSlot slot) override {
        Add(name, std::move(slot));
    }
    void ComponentArrayField(std::string_view name, std::type_index type,
                             std::function<bool(std::vector<Component*>)> assign,
                             std::function<std::vector<Component*>()> read) override {
        Add(name, ComponentArray{type, std::move(assign), std::move(read)});
    }
    void AssetField(std::string_view name, AssetSlot slot) override { Add(name, std::move(slot)); }
    void InstancesField(std::string_view name, InstancesSlot slot) override {
        Add(name, std::move(slot));
    }
    void ListenerField(std::string_view name, ListenerSlot slot) override {
        Add(name, std::move(slot));
    }
    void EnumField(std::string_view name, int current, std::function<void(int)> assign) override {
        Add(name, EnumRef{current, std::move(assign)});
    }
    void OperationEntry(std::string_view name, Operation operation) override {
        operations.push_back({std::string(name), std::move(operation)});
    }

    // Forgets what was recorded, keeping the room, so one collector serves many components.
    void Clear() {
        fields.clear();
        operations.clear();
    }

    // The first entry with the name.
    [[nodiscard]] const FieldEntry* Find(std::string_view name) const;
    // Names declared more than once (a component that declares a base's field again, a
    // mistake the loader reports when the scene sets such a field).
    [[nodiscard]] std::vector<std::string> DuplicateNames() const;
    [[nodiscard]] const OperationRecord* FindOperation(std::string_view name) const;
    [[nodiscard]] const std::vector<FieldEntry>& Fields() const { return fields; }
    [[nodiscard]] const std::vector<OperationRecord>& Operations() const { return operations; }

private:
    void Add(std::string_view name, Target target) {
        fields.push_back({std::string(name), std::move(target)});
    }

    std::vector<FieldEntry> fields;
    std::vector<OperationRecord> operations;
};

}  // namespace Engine
