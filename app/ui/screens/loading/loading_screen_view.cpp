/*
 * Hands the overlay, bar and label pointers to the reflector after the base view's part; the
 * loading controller skips whichever of them is null.
 */
#include "app/ui/screens/loading/loading_screen_view.h"

#include "engine/scene/reflect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"

namespace Larkspur::UI::LoadingScreen {

void LoadingScreenView::Reflect(Engine::Reflector& reflector) {
    BaseScreenView::Reflect(reflector);
    reflector.Field("preloaderOverlay", preloaderOverlay);
    reflector.Field("progressImage", progressImage);
    reflector.Field("progressText", progressText);
}

}  // namespace Larkspur::UI::LoadingScreen
