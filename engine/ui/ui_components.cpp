/*
 * Ties each UI component type to the name the registry knows it by, in one unconditional run of
 * calls.
 */
#include "engine/ui/ui_components.h"

#include "engine/scene/component_registry.h"
#include "engine/ui/box_collider_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scroll_snap.h"
#include "engine/ui/text_field.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_knob.h"

namespace Engine {

// The string stands apart from the C++ type: renaming a class leaves its registered name alone,
// while changing a string stops data that uses the old name from matching. A new UI component
// needs its include and its own line here.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<Canvas>("Canvas");
    registry.Register<RectTransform>("RectTransform");
    registry.Register<RectMask2D>("RectMask2D");
    registry.Register<BoxCollider2D>("BoxCollider2D");
    registry.Register<Image>("Image");
    registry.Register<RichText>("RichText");
    registry.Register<Button>("Button");
    registry.Register<Toggle>("Toggle");
    registry.Register<ToggleGroup>("ToggleGroup");
    registry.Register<ToggleKnob>("ToggleKnob");
    registry.Register<ScrollRect>("ScrollRect");
    registry.Register<ScrollSnap>("ScrollSnap");
    registry.Register<ContentSizeFitter>("ContentSizeFitter");
    registry.Register<TextField>("TextField");
}

}  // namespace Engine
