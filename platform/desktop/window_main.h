#pragma once

#include <iosfwd>

#include "platform/host/app_backends.h"
#include "platform/host/app_options.h"

namespace Larkspur::Platform::Desktop {

// Runs `larkspur` without --headless: the app in its window until the window is closed, or,
// with --script, the script on the console driving the window on the virtual clock. Returns
// the exit code: 0 when the window was closed or every command held, 1 at the first failed
// command or when the app cannot start (no display, a broken scene), with the reason on
// `errors`.
int RunWindow(const AppOptions& options, const AppBackends::AppRegistration& registerApp,
              std::ostream& out, std::ostream& errors);

}  // namespace Larkspur::Platform::Desktop
