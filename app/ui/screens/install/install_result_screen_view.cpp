/*
 * Adds the result screen's two buttons and its text to the fields reflected by the base view, each
 * under the same name as its member.
 */
#include "app/ui/screens/install/install_result_screen_view.h"

#include "engine/localization/localized_text.h"
#include "engine/scene/reflect.h"
#include "engine/ui/button.h"

namespace Larkspur::UI::InstallScreen {

void InstallResultScreenView::Reflect(Engine::Reflector& reflector) {
    InstallScreenViewBase::Reflect(reflector);
    reflector.Field("backToModsButton", backToModsButton);
    reflector.Field("showInFolderButton", showInFolderButton);
    reflector.Field("resultText", resultText);
}

}  // namespace Larkspur::UI::InstallScreen
