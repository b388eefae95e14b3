/*
 * Joins the ad and review backends with a text lookup to build one overlay object.
 */
#include "platform/desktop/app_overlays.h"

#include "engine/localization/localization.h"

namespace Larkspur::Platform::Desktop {

std::unique_ptr<WindowOverlays> MakeAppOverlays(AppBackends& backends) {
    return std::make_unique<WindowOverlays>(
        &backends.Ads(), &backends.Review(), [&backends](std::string_view key) {
            // Fetched on each call because it can be null early on; the key itself then serves as
            // the text.
            Engine::Localization* texts = backends.GetLocalization();
            return texts != nullptr ? texts->GetLocalizedString(key) : std::string(key);
        });
}

}  // namespace Larkspur::Platform::Desktop
