/*
 * Ties a screen to the UIPage on its own object and keeps the ad banner in step with the screen's
 * withBanner flag. Awake looks the page up once, and the calls that show, hide or go back reach it
 * through RequirePage, which throws when that lookup found nothing. The managers come from Inject,
 * so CheckBanner needs injection to have run.
 */
#include "app/ui/base_screen_view.h"

#include "app/ads/ads_manager.h"
#include "app/core/sounds_manager.h"
#include "app/ui/ui_page.h"
#include "engine/injection/container.h"
#include "engine/scene/reflect.h"

#include <stdexcept>
#include <string>

namespace Larkspur::UI {

void BaseScreenView::Awake() {
    Component::Awake();
    page = GetComponent<UIPage>();
}

void BaseScreenView::Start() {
    Component::Start();
    isStartPassed = true;
}

void BaseScreenView::Show(bool withoutHide) {
    RequirePage().ShowThis(withoutHide);
    CheckBanner();
}

void BaseScreenView::ShowDirectly() {
    RequirePage().Show();
}

void BaseScreenView::GoBack() {
    // Settled before the page goes back, so if going back runs another screen's CheckBanner, that
    // later call decides the banner.
    CheckBanner();
    RequirePage().Back();
}

void BaseScreenView::Hide(const Engine::Callback<>& onReady) {
    if (onReady) {
        onReady();
        return;
    }
    RequirePage().Hide();
}

UIPage& BaseScreenView::RequirePage() const {
    if (page == nullptr) {
        throw std::logic_error("The screen view on " + Object().Path() + " has no UIPage");
    }
    return *page;
}

void BaseScreenView::CheckBanner() {
    if (withBanner) {
        adsManager->ShowBanner();
    } else {
        adsManager->HideBanner();
    }
}

void BaseScreenView::Reflect(Engine::Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("withBanner", withBanner);
}

void BaseScreenView::Inject(Engine::Container& container) {
    Component::Inject(container);
    windowsManager = &container.Resolve<WindowsManager>();
    soundsManager = &container.Resolve<SoundsManager>();
    adsManager = &container.Resolve<AdsManager>();
}

}  // namespace Larkspur::UI
