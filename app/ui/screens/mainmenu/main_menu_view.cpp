/*
 * Hands the menu's five controls and its interstitial chance to the reflector after the base
 * view's fields; the names are string literals, so renaming a member does not rename its field.
 */
#include "app/ui/screens/mainmenu/main_menu_view.h"

#include "engine/scene/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

namespace Larkspur::UI::MainMenu {

void MainMenuView::Reflect(Engine::Reflector& reflector) {
    BaseScreenView::Reflect(reflector);
    reflector.Field("modsButton", modsButton);
    reflector.Field("instructionsButton", instructionsButton);
    reflector.Field("privacyButton", privacyButton);
    reflector.Field("settingsButton", settingsButton);
    reflector.Field("soundButton", soundButton);
    reflector.Field("interstitialChance", interstitialChance);
}

}  // namespace Larkspur::UI::MainMenu
