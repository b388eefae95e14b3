#include "platform/desktop/window_main.h"

#include <exception>
#include <memory>
#include <ostream>

#include "engine/runtime/runtime.h"
#include "platform/console/console.h"
#include "platform/console/console_runner.h"
#include "platform/desktop/app_window.h"
#include "platform/desktop/desktop_app.h"
#include "platform/desktop/display_check.h"
#include "platform/desktop/single_instance.h"
#include "platform/desktop/window_system_error.h"
#include "platform/host/app_backends.h"
#include "platform/host/start_error.h"

namespace Larkspur::Platform::Desktop {

int RunWindow(const AppOptions& options, const AppBackends::AppRegistration& registerApp,
              std::ostream& out, std::ostream& errors) {
    if (const std::string missing = MissingDisplayReason(); !missing.empty()) {
        errors << "larkspur: " << missing << "\n";
        return Console::ExitFailed;
    }
    // The script is read first, so that a missing file fails before a window opens.
    const std::optional<std::vector<Console::ScriptLine>> lines =
        Console::ReadScriptFile(options.script, errors);
    if (!lines) {
        return Console::ExitFailed;
    }
    try {
        const auto mode = options.script ? DesktopApp::Mode::Script : DesktopApp::Mode::Window;
        // Only a person's window is the one window of the session: a script (a test, an
        // automation) runs beside it, as a headless run does.
        std::unique_ptr<SingleInstance> single;
        if (!options.script && !options.newInstance) {
            single = std::make_unique<SingleInstance>();
            if (single->Result() == SingleInstance::Claim::Raised) {
                return 0;
            }
        }
        DesktopApp app(options, mode);
        app.LoadScene(registerApp);
        if (!options.script) {
            if (single) {
                app.Window().SetRaiseEvent(single->ListenForRaise());
                if (!single->Note().empty()) {
                    app.GetRuntime().GetLog().Info(single->Note());
                }
            }
            return app.Run();
        }
        Console::Console console(app.World(), out);
        return Console::RunScript(console, *lines, *options.script, errors);
    } catch (const NoDisplayError& e) {
        errors << "larkspur: " << e.what() << "\n";  // as with no display at all
        return Console::ExitFailed;
    } catch (const StartError& e) {
        // In the system's language where the packaged texts can be read: a person started it.
        errors << "larkspur: "
               << e.Localized(AppBackendSettings::From(options).assetsFolder,
                              options.locale.value_or(DesktopApp::EnvironmentLanguage()))
               << "\n";
        return Console::ExitFailed;
    } catch (const WindowSystemError& e) {
        errors << "larkspur: the app cannot start: " << e.what() << "\n"
               << "(without a display, run it with --headless)\n";
        return Console::ExitFailed;
    } catch (const std::exception& e) {
        errors << "larkspur: the app cannot start: " << e.what() << "\n";
        return Console::ExitFailed;
    }
}

}  // namespace Larkspur::Platform::Desktop
