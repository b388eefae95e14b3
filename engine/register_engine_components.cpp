/*
 * Fills the registry with the engine's component types, the UI ones through their own function,
 * the other two under the names given here.
 */
#include "engine/register_engine_components.h"

#include "engine/audio/audio_source.h"
#include "engine/localization/localized_text.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/ui_components.h"

namespace Engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterUiComponents(registry);
    registry.Register<AudioSource>("AudioSource");
    registry.Register<LocalizedText>("LocalizedText");
}

}  // namespace Engine
