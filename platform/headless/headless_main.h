#pragma once

#include <functional>
#include <iosfwd>
#include <memory>

#include "platform/headless/headless_app.h"
#include "platform/headless/headless_options.h"

namespace Larkspur::Platform {

// Makes what `screenshot` draws with, for a loaded app; the program passes one built on the
// window backend's software renderer, which needs no display. Without it `screenshot` fails.
using CaptureFactory = std::function<std::unique_ptr<Console::FrameCapture>(HeadlessApp&)>;

// Runs `larkspur --headless`: builds the headless backend set, loads the scene, then runs the
// script (or standard input) on the console. Returns the exit code: 0 when every command
// held, 1 at the first failed command or when the scene cannot start.
int RunHeadless(const HeadlessOptions& options, const HeadlessApp::AppRegistration& registerApp,
                std::istream& in, std::ostream& out, std::ostream& errors,
                const CaptureFactory& makeCapture = {});

}  // namespace Larkspur::Platform
