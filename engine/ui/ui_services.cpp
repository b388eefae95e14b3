/*
 * Fills the runtime's container with default UI services wherever a type is still unbound, then
 * returns references to the resolved set. Services come before those that use them, and the two
 * that work per frame get an input hook when they are created here.
 */
#include "engine/ui/ui_services.h"

#include <memory>

#include "engine/runtime/runtime.h"
#include "engine/services/clipboard.h"
#include "engine/ui/event_system.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/layout_direction.h"
#include "engine/ui/screen.h"
#include "engine/ui/text_measurer.h"

namespace Engine {

UiServices InstallUiServices(Runtime& runtime) {
    Container& services = runtime.Services();
    if (!services.IsBound<Screen>()) {
        services.BindOwned(std::make_unique<Screen>());
    }
    if (!services.IsBound<TextMeasurer>()) {
        services.BindOwned<TextMeasurer>(std::make_unique<MonospaceTextMeasurer>());
    }
    if (!services.IsBound<Clipboard>()) {
        services.BindOwned<Clipboard>(std::make_unique<MemoryClipboard>());
    }
    // Remembered before binding, because IsBound would be true afterwards. An event system bound
    // elsewhere gets no hook from here, and a second call adds none.
    const bool hasEventSystem = services.IsBound<EventSystem>();
    if (!hasEventSystem) {
        services.BindOwned(std::make_unique<EventSystem>(runtime));
    }
    EventSystem& eventSystem = services.Resolve<EventSystem>();
    if (!hasEventSystem) {
        runtime.AddHook(FrameHook::Input, [&eventSystem] { eventSystem.ProcessFrame(); });
    }
    if (!services.IsBound<FocusNavigator>()) {
        // Needs the Screen bound above. The hook keeps a reference, so the navigator must outlive
        // it.
        auto& navigator = services.BindOwned(
            std::make_unique<FocusNavigator>(runtime, services.Resolve<Screen>()));
        runtime.AddHook(FrameHook::Input, [&navigator] { navigator.ProcessFrame(); });
    }
    if (!services.IsBound<LayoutDirection>()) {
        services.BindOwned(std::make_unique<LayoutDirection>());
    }
    return UiServices{services.Resolve<Screen>(), services.Resolve<TextMeasurer>(), eventSystem,
                      services.Resolve<FocusNavigator>(), services.Resolve<LayoutDirection>()};
}

}  // namespace Engine
