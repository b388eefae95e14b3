#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/register_app_components.h"
#include "engine/scene/component_registry.h"
#include "platform/console/console.h"
#include "platform/headless/headless_app.h"
#include "tests/support/console_line.h"

namespace Larkspur::Testing {

// Runs the app's own scene headless with `options` (the build's packaged assets unless set)
// and the console lines in order, as one start of the app. Returns "" when every line held,
// else the first line that did not and what was found instead.
inline std::string RunHeadlessSession(Platform::AppOptions options,
                                      const std::vector<std::string>& lines) {
    options.headless = true;
    if (!options.assetsDir) {
        options.assetsDir = std::string(LARKSPUR_BINARY_DIR) + "/assets";
    }
    Platform::HeadlessApp app(options);
    app.GetRuntime().GetLog().SetEchoToStderr(false);
    app.LoadScene([](Engine::ComponentRegistry& registry, Engine::AssetStore& store) {
        RegisterAppComponents(registry);
        RegisterAppAssetKinds(store);
    });
    std::ostringstream out;
    Platform::Console::Console console(app.World(), out);
    for (const std::string& line : lines) {
        const std::string found = Platform::Console::Testing::RunLine(console, line);
        if (!found.empty()) {
            std::ostringstream log;
            console.PrintRecentLog(log, 8);
            return "'" + line + "' found: " + found + "\n" + log.str();
        }
    }
    return "";
}

}  // namespace Larkspur::Testing
