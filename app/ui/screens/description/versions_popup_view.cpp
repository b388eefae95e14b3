/*
 * Binds the popup's text and button by name after the base view's fields;
 * VersionsPopupController::Show throws when versionsText is unset.
 */
#include "app/ui/screens/description/versions_popup_view.h"

#include "engine/scene/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/rich_text.h"

namespace Larkspur::UI::DescriptionScreen {

void VersionsPopupView::Reflect(Engine::Reflector& reflector) {
    BaseScreenView::Reflect(reflector);
    reflector.Field("versionsText", versionsText);
    reflector.Field("instructionBtn", instructionBtn);
}

}  // namespace Larkspur::UI::DescriptionScreen
