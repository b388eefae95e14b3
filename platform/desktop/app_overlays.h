#pragma once

#include <memory>

#include "platform/desktop/window_overlays.h"
#include "platform/host/app_backends.h"

namespace Larkspur::Platform::Desktop {

// The overlays of the app's simulated ad network and review service, speaking the app's
// current language (looked up when they are drawn, so before the scene loads too). The
// backends must outlive them.
[[nodiscard]] std::unique_ptr<WindowOverlays> MakeAppOverlays(AppBackends& backends);

}  // namespace Larkspur::Platform::Desktop
