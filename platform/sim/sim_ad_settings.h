#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/ad_sdk.h"

namespace Larkspur::Platform {

// How the simulated ad network behaves. The defaults are the headless ones: initialization
// is reported 1.0 s after it is asked for, every load completes 1.0 s after it reaches the
// network, every format fills, nothing fails to display, and full-screen ads stay up until
// they are closed.
struct SimAdSettings {
    // The deployment's SDK key and ad unit ids, from the data files (never from code, never
    // logged). An empty value accepts whatever the app sends; a set one must match, so a
    // scene and an ad-settings file that disagree show up at once as refused requests.
    std::string sdkKey;
    std::array<std::string, Engine::AdFormatCount> unitIds;

    // Whether initialization is reported at all. While off, a due report is held back and
    // delivered as soon as it is switched on again.
    bool initEnabled = true;
    double initDelaySeconds = 1.0;
    // From the moment a load reaches the network to its loaded or load-failed event.
    double loadLatencySeconds = 1.0;
    // Per format: whether loads find an ad (decided when the load completes), and whether a
    // show of a loaded ad fails to display.
    std::array<bool, Engine::AdFormatCount> fill = {true, true, true, true};
    std::array<bool, Engine::AdFormatCount> displayFail = {false, false, false, false};
    // How long a full-screen ad runs; a rewarded ad must run this long to earn its reward.
    double adLengthSeconds = 5.0;
    // Window use: a rewarded ad grants its reward by itself once it has run adLengthSeconds.
    // Headless (off): only GrantReward grants it, so a script decides.
    bool timedRewards = false;
    // A banner whose load found no ad tries again after this long.
    double bannerRetrySeconds = 30.0;
};

// The format words of the automation console: "banner", "interstitial", "rewarded",
// "appopen", or "all" for every format. Unknown words give nullopt.
[[nodiscard]] std::optional<std::vector<Engine::AdFormat>> ParseAdFormats(std::string_view word);

// The console's word for a format ("interstitial", "rewarded", "appopen", "banner").
[[nodiscard]] std::string_view AdFormatWord(Engine::AdFormat format);

}  // namespace Larkspur::Platform
