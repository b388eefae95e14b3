#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/register_app_components.h"
#include "engine/scene/component_registry.h"
#include "platform/console/console.h"
#include "platform/headless/headless_app.h"
#include "tests/support/console_line.h"

namespace Larkspur::Testing {

// The app's own scene headless with `options` (the build's packaged assets unless set), as
// one start of the app, driven by console lines: a test may act between two Run calls (stop
// a server) while the app stands still. A test may also reach into its runtime.
class HeadlessSession {
public:
    explicit HeadlessSession(Platform::AppOptions options) : app(Prepared(std::move(options))) {
        app.GetRuntime().GetLog().SetEchoToStderr(false);
        app.LoadScene([](Engine::ComponentRegistry& registry, Engine::AssetStore& store) {
            RegisterAppComponents(registry);
            RegisterAppAssetKinds(store);
        });
        console = std::make_unique<Platform::Console::Console>(app.World(), out);
    }

    // Returns "" when every line held, else the first line that did not and what was found
    // instead.
    std::string Run(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            const std::string found = Platform::Console::Testing::RunLine(*console, line);
            if (!found.empty()) {
                std::ostringstream log;
                console->PrintRecentLog(log, 8);
                return "'" + line + "' found: " + found + "\n" + log.str();
            }
        }
        return "";
    }

    [[nodiscard]] Engine::Runtime& GetRuntime() { return app.GetRuntime(); }

private:
    static Platform::AppOptions Prepared(Platform::AppOptions options) {
        options.headless = true;
        if (!options.assetsDir) {
            options.assetsDir = std::string(LARKSPUR_BINARY_DIR) + "/assets";
        }
        return options;
    }

    Platform::HeadlessApp app;
    std::ostringstream out;
    std::unique_ptr<Platform::Console::Console> console;
};

inline std::string RunHeadlessSession(Platform::AppOptions options,
                                      const std::vector<std::string>& lines) {
    return HeadlessSession(std::move(options)).Run(lines);
}

}  // namespace Larkspur::Testing
