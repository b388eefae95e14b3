/*
 * Hands the popup's text and yes button to the reflector by name, after whatever the base view
 * registers.
 */
#include "app/ui/screens/message/universal_message_view.h"

#include "engine/scene/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/rich_text.h"

namespace Larkspur::UI::UniversalMessage {

void UniversalMessageView::Reflect(Engine::Reflector& reflector) {
    BaseScreenView::Reflect(reflector);
    reflector.Field("messageText", messageText);
    reflector.Field("yesButton", yesButton);
}

}  // namespace Larkspur::UI::UniversalMessage
