// The `larkspur` program: the app in a window (the default), or headless on the automation
// console (`--headless`), with the same options.
#include <iostream>
#include <string>
#include <vector>

#include "app/register_app_components.h"
#include "engine/assets/asset_store.h"
#include "engine/scene/component_registry.h"
#include "platform/desktop/offscreen_drawing.h"
#include "platform/desktop/window_main.h"
#include "platform/headless/headless_main.h"
#include "platform/host/app_options.h"

namespace {

// The app's component and asset types, registered before the scene loads.
void RegisterApp(Engine::ComponentRegistry& registry, Engine::AssetStore& assets) {
    Larkspur::RegisterAppComponents(registry);
    Larkspur::RegisterAppAssetKinds(assets);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace Larkspur::Platform;
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = ParseOptions(args, error);
    if (!options) {
        std::cerr << "larkspur: " << error << "\n";
        return 2;
    }
    if (options->help) {
        WriteHelp(std::cout);
        return 0;
    }
    if (options->version) {
        WriteVersion(std::cout);
        return 0;
    }
    if (options->headless && options->detectGame) {
        std::cerr << "larkspur: --game-installed auto asks the desktop and needs the window "
                     "(SDL_VIDEODRIVER=dummy runs it without a display)\n";
        return 2;
    }
    if (!options->headless) {
        return Desktop::RunWindow(*options, RegisterApp, std::cout, std::cerr);
    }
    return RunHeadless(*options, RegisterApp, std::cin, std::cout, std::cerr,
                       Desktop::MakeOffscreenDrawing);
}
