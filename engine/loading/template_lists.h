#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/data/json.h"

namespace Engine {

class SceneObject;

// The loaded scene's templates, for data lists that grow while the app runs (online catalogue
// entries appended after the packaged ones). The scene loader binds one in the runtime's
// container. Main thread only.
class TemplateLists {
public:
    // Makes an appended entry whenever an instance is built from it (main thread): a
    // deferred template keeps this, not the entry, so thousands of entries waiting for
    // their instances cost no JSON.
    using EntrySource = std::function<Json::Value()>;

    virtual ~TemplateLists() = default;

    // Builds, for the entry `entry` makes, standing at position `index` of the list `list` of the
    // data file `source`, one instance of every template of the scene made from that list, each
    // after the last child of its parent, exactly as the load builds an instance: checked in full,
    // references resolved, injected, then activated if the template says so (so it starts in
    // the next Start phase). A deferred template takes the entry as its next one instead
    // (`index` must be its count), checked as the load checks its entries and built when
    // needed (TemplateInstances). Returns the roots built, in scene order. A fault (a
    // parameter the entry lacks, a name already taken) writes one error line naming the file
    // and the place and leaves that instance out.
    virtual std::vector<SceneObject*> Append(std::string_view source, std::string_view list,
                                             const EntrySource& entry, std::size_t index) = 0;
};

}  // namespace Engine
