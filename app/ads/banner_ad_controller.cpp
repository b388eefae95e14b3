/*
 * Creates one hidden banner and passes a show or hide on to the SDK only when it changes
 * isBannerShown.
 */
#include "app/ads/banner_ad_controller.h"

namespace Larkspur {

BannerAdController::BannerAdController(const AdServices& adServices, std::string key)
    : AdControllerBase(adServices, std::move(key)) {
    services.sdk.CreateBanner(adsKey, Engine::BannerPosition::BottomCenter);
    services.sdk.SetBannerBackgroundColor(adsKey, Engine::Color{0, 0, 0, 0});
    // The SDK is called directly because this class's own HideBanner returns early while
    // isBannerShown is false.
    services.sdk.HideBanner(adsKey);
}

void BannerAdController::ShowBanner() {
    if (isBannerShown) {
        return;
    }
    isBannerShown = true;
    services.sdk.ShowBanner(adsKey);
}

void BannerAdController::HideBanner() {
    if (!isBannerShown) {
        return;
    }
    isBannerShown = false;
    services.sdk.HideBanner(adsKey);
}

}  // namespace Larkspur
