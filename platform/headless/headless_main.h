#pragma once

#include <functional>
#include <iosfwd>
#include <memory>

#include "platform/headless/headless_app.h"
#include "platform/host/app_options.h"

namespace Larkspur::Platform {

// Runs `larkspur --headless`: builds the headless backend set, loads the scene, then runs the
// script (or standard input) on the console. `makeDrawing` gives what texts are measured and
// `screenshot` draws with (see HeadlessDrawing); the program passes one built on the window
// backend's software renderer, which needs no display. Without it `screenshot` fails. Returns the
// exit code: 0 when every command held, 1 at the first failed command or when the scene cannot
// start.
int RunHeadless(const AppOptions& options, const HeadlessApp::AppRegistration& registerApp,
                std::istream& in, std::ostream& out, std::ostream& errors,
                const HeadlessApp::DrawingFactory& makeDrawing = {});

}  // namespace Larkspur::Platform
