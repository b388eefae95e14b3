/*
 * Wires a mod item's button to that mod's description screen, sometimes with an interstitial in
 * between. Start subscribes the click handler and OnDestroy drops it; the handler works on the
 * managers that Inject resolves and the values that Reflect binds.
 */
#include "app/ui/items/mod_select_scroll_view_item.h"

#include "app/ads/ads_manager.h"
#include "app/core/sounds_manager.h"
#include "app/ui/utils/utilities.h"
#include "app/ui/windows_manager.h"
#include "engine/injection/container.h"
#include "engine/random/random.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/reflect.h"
#include "engine/ui/button.h"

namespace Larkspur::UI::Items {

void ModSelectScrollViewItem::Start() {
    Component::Start();
    descriptionClick.Subscribe(descriptionButton, [this] { OnDescriptionButtonClick(); });
}

void ModSelectScrollViewItem::OnDestroy() {
    Component::OnDestroy();
    descriptionClick.Unsubscribe();
}

void ModSelectScrollViewItem::OnDescriptionButtonClick() {
    soundsManager->PlayClick();
    // Each click draws afresh: at the default 0.3, about three clicks in ten take the ad route.
    if (Utils::Utilities::CheckChance(interstitialChance, *random)) {
        // The callback only posts the navigation, and modId is read when the posted step runs, not
        // at the click.
        adsManager->ShowInterstitialAd(
            [this] { Post([this] { windowsManager->ShowAppDescriptionScreen(modId); }); }, true);
        // The callback now carries the navigation; falling through would open the screen at once
        // and then again after the ad.
        return;
    }
    windowsManager->ShowAppDescriptionScreen(modId);
}

void ModSelectScrollViewItem::Reflect(Engine::Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("modId", modId);
    reflector.Field("descriptionButton", descriptionButton);
    reflector.Field("interstitialChance", interstitialChance);
}

void ModSelectScrollViewItem::Inject(Engine::Container& container) {
    Component::Inject(container);
    windowsManager = &container.Resolve<WindowsManager>();
    soundsManager = &container.Resolve<SoundsManager>();
    adsManager = &container.Resolve<AdsManager>();
    random = &container.Resolve<Engine::Random>();
}

}  // namespace Larkspur::UI::Items
