/*
 * Binds the description screen's authored mod id and control references by name, after the base
 * view's own fields. The controller reads them through the getters and accepts an unset
 * contentScroll or contentSizeFitter by skipping that step.
 */
#include "app/ui/screens/description/app_description_screen_view.h"

#include "engine/scene/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/scroll_rect.h"

namespace Larkspur::UI::DescriptionScreen {

void AppDescriptionScreenView::Reflect(Engine::Reflector& reflector) {
    BaseScreenViewWithHeader::Reflect(reflector);
    reflector.Field("modId", modId);
    reflector.Field("versionsButton", versionsButton);
    reflector.Field("installButton", installButton);
    reflector.Field("contentScroll", contentScroll);
    reflector.Field("contentSizeFitter", contentSizeFitter);
}

}  // namespace Larkspur::UI::DescriptionScreen
