#include "platform/desktop/phone_viewport.h"

#include <algorithm>

namespace Larkspur::Platform::Desktop {

PhoneViewport PhoneViewport::Fit(int windowWidth, int windowHeight) {
    PhoneViewport viewport;
    viewport.height = std::max(1, windowHeight);
    viewport.width = std::clamp(windowWidth, 1, std::max(1, viewport.height * 3 / 4));
    viewport.x = std::max(0, (windowWidth - viewport.width) / 2);
    return viewport;
}

}  // namespace Larkspur::Platform::Desktop
