#pragma once

namespace Engine {

class ComponentRegistry;

// Registers the engine's own component types (UI controls, audio source, localized text),
// once, before the scene loads. It stands at the top of the engine because it names the
// components of every floor.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace Engine
