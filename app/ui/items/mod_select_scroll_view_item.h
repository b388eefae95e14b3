#pragma once

#include <string>
#include "app/ui/items/click_subscription.h"

#include "engine/scene/component.h"

namespace Engine {
class Button;
class Image;
class LocalizedText;
class Random;
class Sprite;
}  // namespace Engine

namespace Larkspur {
class AdsManager;
class SoundsManager;
class WindowsManager;
}  // namespace Larkspur

namespace Larkspur::UI::Items {

class FavouriteStar;
class InstalledMark;
class ModPicture;

// One item of the mod list. A click plays the click and opens mod `modId`'s description
// screen; when the chance test passes (a draw in [0, 1] at most interstitialChance) it first
// asks the ads manager for an interstitial and opens the screen from the dispatcher's next
// frame after the ads manager has called back (the mod the item showed when it was clicked,
// even if the list has given the item to another mod meanwhile). The item listens from when
// it first becomes active (its Awake: the list activates an item as its row scrolls in, and
// the row is clickable in that very frame, before the item's Start) until it is destroyed,
// not merely while enabled. The mod list recycles items as it
// scrolls: ShowMod gives one to another mod, with that mod's title, summary, picture (an
// online mod's own once it has arrived), star and installed mark.
// Main thread only.
class ModSelectScrollViewItem : public Engine::Component {
public:
    static constexpr float DefaultInterstitialChance = 0.3f;

    void OnDescriptionButtonClick();
    // Shows mod `id`: its id, and its texts and picture in the authored title, summary and
    // picture (each may be unset), and the online mark exactly for a mod of the online
    // catalogue. The object is renamed "Item<id>".
    void ShowMod(int id, const std::string& titleKey, const std::string& summaryKey,
                 Engine::Sprite* pictureSprite, bool online = false);

    [[nodiscard]] int ModId() const { return modId; }
    [[nodiscard]] Engine::Button* DescriptionButton() const { return descriptionButton; }
    [[nodiscard]] float InterstitialChance() const { return interstitialChance; }

    void Reflect(Engine::Reflector& reflector) override;
    void Inject(Engine::Container& container) override;

    int modId = 0;
    Engine::Button* descriptionButton = nullptr;
    float interstitialChance = DefaultInterstitialChance;
    Engine::LocalizedText* titleText = nullptr;
    Engine::LocalizedText* summaryText = nullptr;
    Engine::Image* picture = nullptr;
    Engine::SceneObject* onlineMark = nullptr;
    // The item's star, installed mark and online picture (each may be unset), which follow
    // the mod it shows.
    FavouriteStar* favouriteStar = nullptr;
    InstalledMark* installedMark = nullptr;
    ModPicture* onlinePicture = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ClickSubscription descriptionClick;
    WindowsManager* windowsManager = nullptr;
    SoundsManager* soundsManager = nullptr;
    AdsManager* adsManager = nullptr;
    Engine::Random* random = nullptr;
};

}  // namespace Larkspur::UI::Items
