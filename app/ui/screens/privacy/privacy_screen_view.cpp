/*
 * Registers the scroll view, the accept button and the content fitter with the reflector by name,
 * after the base view's fields; each pointer is null until set.
 */
#include "app/ui/screens/privacy/privacy_screen_view.h"

#include "engine/scene/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/scroll_rect.h"

namespace Larkspur::UI::PrivacyScreen {

void PrivacyScreenView::Reflect(Engine::Reflector& reflector) {
    BaseScreenViewWithHeader::Reflect(reflector);
    reflector.Field("descriptionScrollRect", descriptionScrollRect);
    reflector.Field("acceptButton", acceptButton);
    reflector.Field("contentFitter", contentFitter);
}

}  // namespace Larkspur::UI::PrivacyScreen
