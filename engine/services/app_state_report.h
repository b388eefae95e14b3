#pragma once

#include <vector>

namespace Engine {

class Component;
class SceneObject;

// What the app tells a tool that inspects it while it runs (the automation console's `dump`)
// about its own state, in the engine's terms, so that the tool needs no app headers. The app
// binds one in the runtime's container; the engine never calls it. Main thread.
class AppStateReport {
public:
    struct PageRecord {
        std::vector<SceneObject*> showed;  // oldest first; null where a page is gone
        SceneObject* activeNow = nullptr;  // the page that is active now, if any
    };

    virtual ~AppStateReport() = default;
    // The controllers of the screens that are up, in scene order.
    [[nodiscard]] virtual std::vector<Component*> ActiveScreens() = 0;
    [[nodiscard]] virtual PageRecord Pages() = 0;
};

}  // namespace Engine
