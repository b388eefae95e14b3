#pragma once

#include <string>

#include "app/ads/ad_controller_base.h"

namespace Larkspur {

// The banner: created once, hidden, at the bottom centre; afterwards only shown or hidden as
// the screens ask. The SDK loads and refreshes it by itself; its events are not acted upon.
// Repeated show (or hide) requests reach the SDK once. Main thread.
class BannerAdController : public AdControllerBase {
public:
    BannerAdController(const AdServices& services, std::string adsKey);

    // Shows the banner unless the app already asked for it to be shown.
    void ShowBanner();
    // Hides the banner if the app had asked for it to be shown.
    void HideBanner();

    [[nodiscard]] bool IsBannerShown() const { return isBannerShown; }

private:
    bool isBannerShown = false;
};

}  // namespace Larkspur
