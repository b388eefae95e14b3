/*
 * Hands the strip and its next and previous buttons to the reflector, after the part that the base
 * view with the close button reflects.
 */
#include "app/ui/screens/language/settings_page_view.h"

#include "engine/scene/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_snap.h"

namespace Larkspur::UI::LanguagePopup {

void SettingsPageView::Reflect(Engine::Reflector& reflector) {
    BaseScreenViewWithClose::Reflect(reflector);
    reflector.Field("scrollSnap", scrollSnap);
    reflector.Field("nextButton", nextButton);
    reflector.Field("prevButton", prevButton);
}

}  // namespace Larkspur::UI::LanguagePopup
