/*
 * Wires an optional close button to a click sound: Inject supplies the sound player, Awake adds
 * the listener and OnDestroy clears it.
 */
#include "app/ui/base_screen.h"

#include "app/core/sounds_manager.h"
#include "app/ui/windows_manager.h"
#include "engine/injection/container.h"
#include "engine/scene/reflect.h"
#include "engine/ui/button.h"

namespace Larkspur {

void BaseScreen::Awake() {
    Component::Awake();
    if (closeButton != nullptr) {
        // A virtual call through this, so an override of OnCloseEvent runs in place of the version
        // below.
        closeButton->OnClick().AddListener([this] { OnCloseEvent(); });
    }
}

void BaseScreen::OnDestroy() {
    Component::OnDestroy();
    if (closeButton != nullptr) {
        closeButton->OnClick().RemoveAllListeners();
    }
}

void BaseScreen::OnCloseEvent() {
    // Has no null check, so Inject must have run before the first click.
    soundsManager->PlayClick();
}

void BaseScreen::Reflect(Engine::Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("closeButton", closeButton);
}

void BaseScreen::Inject(Engine::Container& container) {
    Component::Inject(container);
    windowsManager = &container.Resolve<WindowsManager>();
    soundsManager = &container.Resolve<SoundsManager>();
}

}  // namespace Larkspur
