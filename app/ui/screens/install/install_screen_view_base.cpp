/*
 * Hands the rate-us button to the reflector after the base view's part; InstallScreenView calls
 * this before adding its own.
 */
#include "app/ui/screens/install/install_screen_view_base.h"

#include "engine/scene/reflect.h"
#include "engine/ui/button.h"

namespace Larkspur::UI::InstallScreen {

void InstallScreenViewBase::Reflect(Engine::Reflector& reflector) {
    BaseScreenView::Reflect(reflector);
    reflector.Field("rateUsButton", rateUsButton);
}

}  // namespace Larkspur::UI::InstallScreen
