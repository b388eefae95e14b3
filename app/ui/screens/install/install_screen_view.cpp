/*
 * Registers the install screen's controls with the reflector by name, after those that the base
 * view registers. The members are null, or an empty list, until something fills them.
 */
#include "app/ui/screens/install/install_screen_view.h"

#include "engine/scene/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"

namespace Larkspur::UI::InstallScreen {

void InstallScreenView::Reflect(Engine::Reflector& reflector) {
    InstallScreenViewBase::Reflect(reflector);
    // A control added to the view needs its own line here, or the reflector does not learn of it.
    reflector.Field("installModButton", installModButton);
    reflector.Field("installModManuallyButton", installModManuallyButton);
    reflector.Field("subPage", subPage);
    reflector.Field("waitPage", waitPage);
    reflector.Field("loadingPoints", loadingPoints);
    reflector.Field("backButton", backButton);
    reflector.Field("downloadPage", downloadPage);
    reflector.Field("downloadBar", downloadBar);
    reflector.Field("downloadText", downloadText);
}

}  // namespace Larkspur::UI::InstallScreen
