/*
 * Binds policyBtn by name after the base view's fields, so that HelpScreenController can subscribe
 * to it.
 */
#include "app/ui/screens/help/help_screen_view.h"

#include "engine/scene/reflect.h"
#include "engine/ui/button.h"

namespace Larkspur::UI::HelpScreen {

void HelpScreenView::Reflect(Engine::Reflector& reflector) {
    BaseScreenViewWithClose::Reflect(reflector);
    reflector.Field("policyBtn", policyBtn);
}

}  // namespace Larkspur::UI::HelpScreen
