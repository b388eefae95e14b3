#pragma once

#include "engine/core/callback.h"
#include "engine/scene/component.h"

namespace Engine {
class Button;
}

namespace Larkspur {

class SoundsManager;
class WindowsManager;

// A standalone screen helper a page's object may carry beside its view and controller: its
// optional close button plays the click (OnCloseEvent, the most derived override) for the
// component's whole life. Showing changes nothing visible; hiding runs the callback.
class BaseScreen : public Engine::Component {
public:
    void Show() {}
    void Hide(const Engine::Callback<>& onReady) { Engine::InvokeIfSet(onReady); }
    virtual void OnCloseEvent();

    void Reflect(Engine::Reflector& reflector) override;
    void Inject(Engine::Container& container) override;

    Engine::Button* closeButton = nullptr;

protected:
    void Awake() override;
    // Clears the close button's run-time listeners (authored ones stay).
    void OnDestroy() override;

    WindowsManager* windowsManager = nullptr;
    SoundsManager* soundsManager = nullptr;
};

// The empty base of screen models.
class BaseModel {
public:
    virtual ~BaseModel() = 0;
};

inline BaseModel::~BaseModel() = default;

}  // namespace Larkspur
