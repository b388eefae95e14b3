/*
 * Registers the two answer buttons with the reflector by name, once the base view has registered
 * its own fields.
 */
#include "app/ui/screens/watchad/watch_ad_screen_view.h"

#include "engine/scene/reflect.h"
#include "engine/ui/button.h"

namespace Larkspur::UI::WatchAdPopup {

void WatchAdScreenView::Reflect(Engine::Reflector& reflector) {
    BaseScreenView::Reflect(reflector);
    reflector.Field("yesButton", yesButton);
    reflector.Field("noButton", noButton);
}

}  // namespace Larkspur::UI::WatchAdPopup
