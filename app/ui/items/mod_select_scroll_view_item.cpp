/*
 * Presents one mod in a list row and opens its description screen on a click, sometimes by way of
 * an interstitial ad. ShowMod rewrites the item for another mod and passes the id on to the star,
 * installed mark and online picture. The click handler reads modId at the moment of the click, so
 * it needs no new subscription when the item is reused.
 */
#include "app/ui/items/mod_select_scroll_view_item.h"

#include "app/ads/ads_manager.h"
#include "app/core/sounds_manager.h"
#include "app/ui/items/favourite_star.h"
#include "app/ui/items/installed_mark.h"
#include "app/ui/items/mod_picture.h"
#include "app/ui/utils/utilities.h"
#include "app/ui/windows_manager.h"
#include "engine/injection/container.h"
#include "engine/localization/localized_text.h"
#include "engine/random/random.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace Larkspur::UI::Items {

void ModSelectScrollViewItem::Awake() {
    Component::Awake();
    descriptionClick.Subscribe(descriptionButton, [this] { OnDescriptionButtonClick(); });
}

void ModSelectScrollViewItem::OnDestroy() {
    Component::OnDestroy();
    // The listener captures this, so it must be gone before the button can call into a destroyed
    // item.
    descriptionClick.Unsubscribe();
}

void ModSelectScrollViewItem::OnDescriptionButtonClick() {
    soundsManager->PlayClick();
    if (Utils::Utilities::CheckChance(interstitialChance, *random)) {
        adsManager->ShowInterstitialAd(
            [this, id = modId] {
                Post([this, id] { windowsManager->ShowAppDescriptionScreen(id); });
            },
            true);
        return;
    }
    windowsManager->ShowAppDescriptionScreen(modId);
}

void ModSelectScrollViewItem::ShowMod(int id, const std::string& titleKey,
                                      const std::string& summaryKey, Engine::Sprite* pictureSprite,
                                      bool online) {
    modId = id;
    Object().SetName("Item" + std::to_string(id));
    if (titleText != nullptr) {
        titleText->SetKey(titleKey);
    }
    if (summaryText != nullptr) {
        summaryText->SetKey(summaryKey);
    }
    if (picture != nullptr) {
        // Set even when the sprite is null, since a reused item would otherwise keep the previous
        // mod's picture.
        picture->SetSprite(pictureSprite);
    }
    if (onlineMark != nullptr) {
        onlineMark->SetActive(online);
    }
    if (favouriteStar != nullptr) {
        favouriteStar->SetModId(id);
    }
    if (installedMark != nullptr) {
        installedMark->SetModId(id);
    }
    // Comes after SetSprite above, so that the placeholder cannot overwrite an online picture that
    // is already there to show.
    if (onlinePicture != nullptr) {
        onlinePicture->SetModId(id);
    }
}

void ModSelectScrollViewItem::Reflect(Engine::Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("modId", modId);
    reflector.Field("descriptionButton", descriptionButton);
    reflector.Field("interstitialChance", interstitialChance);
    reflector.Field("titleText", titleText);
    reflector.Field("summaryText", summaryText);
    reflector.Field("picture", picture);
    reflector.Field("onlineMark", onlineMark);
    reflector.Field("favouriteStar", favouriteStar);
    reflector.Field("installedMark", installedMark);
    reflector.Field("onlinePicture", onlinePicture);
}

void ModSelectScrollViewItem::Inject(Engine::Container& container) {
    Component::Inject(container);
    windowsManager = &container.Resolve<WindowsManager>();
    soundsManager = &container.Resolve<SoundsManager>();
    adsManager = &container.Resolve<AdsManager>();
    random = &container.Resolve<Engine::Random>();
}

}  // namespace Larkspur::UI::Items
