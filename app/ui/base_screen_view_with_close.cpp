/*
 * Adds the close button to the reflected fields, after those of the base view.
 */
#include "app/ui/base_screen_view_with_close.h"

#include "engine/scene/reflect.h"
#include "engine/ui/button.h"

namespace Larkspur::UI {

void BaseScreenViewWithClose::Reflect(Engine::Reflector& reflector) {
    BaseScreenView::Reflect(reflector);
    reflector.Field("closeButton", closeButton);
}

}  // namespace Larkspur::UI
