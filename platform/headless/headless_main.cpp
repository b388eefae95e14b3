/*
 * Runs one headless session from reading the script to an exit code. The script is parsed, the app
 * built and its scene loaded, and then the console takes over with either the script or the input
 * stream. Exceptions from those later steps become a message and a failing code.
 */
#include "platform/headless/headless_main.h"

#include <unistd.h>

#include <exception>
#include <iostream>

#include "platform/console/console.h"
#include "platform/console/console_runner.h"
#include "platform/host/start_error.h"

namespace Larkspur::Platform {

int RunHeadless(const AppOptions& options, const HeadlessApp::AppRegistration& registerApp,
                std::istream& in, std::ostream& out, std::ostream& errors,
                const HeadlessApp::DrawingFactory& makeDrawing) {
    // The script is read first, so that a missing file fails before anything starts.
    const std::optional<std::vector<Console::ScriptLine>> lines =
        Console::ReadScriptFile(options.script, errors);
    if (!lines) {
        return Console::ExitFailed;
    }
    try {
        HeadlessApp app(options, makeDrawing);
        app.LoadScene(registerApp);
        // World and console point into the app, so they are declared after it and destroyed before
        // it.
        Console::ConsoleWorld world = app.World();
        Console::Console console(world, out);
        if (options.script) {
            return Console::RunScript(console, *lines, *options.script, errors);
        }
        // isatty asks about the process's own standard input, which says something about `in` only
        // when that is std::cin; other streams get a null last argument.
        const bool terminal = &in == &std::cin && ::isatty(STDIN_FILENO) != 0;
        return Console::RunInteractive(console, in, errors, terminal ? &out : nullptr);
    } catch (const StartError& e) {
        errors << "larkspur: " << e.what() << "\n";  // its own words say it cannot start
        return Console::ExitFailed;
    } catch (const std::exception& e) {
        errors << "larkspur: the app cannot start: " << e.what() << "\n";
        return Console::ExitFailed;
    }
}

}  // namespace Larkspur::Platform
