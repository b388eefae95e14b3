#pragma once

namespace Engine {
class AssetStore;
class ComponentRegistry;
}  // namespace Engine

namespace Larkspur {

// Registers every app component type under its class name (as the scene data and the
// console name it), once, before the scene loads.
void RegisterAppComponents(Engine::ComponentRegistry& registry);

// Registers the app's data assets with the asset store: the catalogue (ModDescriptionsSO),
// read from its JSON data file.
void RegisterAppAssetKinds(Engine::AssetStore& store);

}  // namespace Larkspur
