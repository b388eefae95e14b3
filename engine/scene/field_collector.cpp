/*
 * Searches the recorded fields and operations by name, in the order they were declared. Returned
 * pointers refer into the collector's vectors, so recording more or clearing may invalidate them.
 */
#include "engine/scene/field_collector.h"

namespace Engine {

const FieldCollector::FieldEntry* FieldCollector::Find(std::string_view name) const {
    for (const FieldEntry& entry : fields) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

const FieldCollector::OperationRecord* FieldCollector::FindOperation(std::string_view name) const {
    for (const OperationRecord& record : operations) {
        if (record.name == name) {
            return &record;
        }
    }
    return nullptr;
}

std::vector<std::string> FieldCollector::DuplicateNames() const {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        for (std::size_t j = i + 1; j < fields.size(); ++j) {
            if (fields[i].name == fields[j].name) {
                names.push_back(fields[i].name);
                // One report per earlier entry: a name declared twice is listed once, one declared
                // three times is listed twice.
                break;
            }
        }
    }
    return names;
}

}  // namespace Engine
