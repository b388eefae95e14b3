#pragma once

namespace Engine {

class ComponentRegistry;

// Registers the UI components under their class names ("RectTransform", "Button", ...), for
// the scene data and the console.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace Engine
