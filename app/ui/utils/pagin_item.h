#pragma once

#include "engine/core/callback.h"
#include "engine/core/listener_list.h"
#include "engine/scene/component.h"

namespace Engine {
class Button;
class SceneObject;
}  // namespace Engine

namespace Larkspur {
class SoundsManager;
}

namespace Larkspur::UI::Utils {

// One clickable item of a pagination row. A click plays the click sound, shows the selection
// overlay and reports the item's Id through OnItemClick (when set). The item never hides its
// overlay itself: SetSelected(false) does. Main thread only.
class PaginItem : public Engine::Component {
public:
    void SetSelected(bool value);
    void OnItemBtnClick();

    [[nodiscard]] int Id() const { return id; }
    void SetId(int value) { id = value; }

    // Set by code only; empty by default.
    Engine::Callback<int> OnItemClick;
    Engine::SceneObject* overlayGo = nullptr;

    void Reflect(Engine::Reflector& reflector) override;
    void Inject(Engine::Container& container) override;

protected:
    // The button's listener is attached for the component's whole life.
    void Awake() override;
    void OnDestroy() override;

private:
    int id = 0;
    SoundsManager* soundsManager = nullptr;
    Engine::Button* button = nullptr;
    Engine::ListenerId clickListener = 0;
};

}  // namespace Larkspur::UI::Utils
