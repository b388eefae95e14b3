#pragma once

#include "engine/services/clipboard.h"

namespace Larkspur::Platform::Desktop {

// The desktop's clipboard through SDL (X11's CLIPBOARD selection, what Ctrl+C and Ctrl+V use
// in every other application). Needs SDL's video initialized. Main thread only.
class SdlClipboard final : public Engine::Clipboard {
public:
    [[nodiscard]] std::string Text() const override;
    void SetText(std::string_view text) override;
};

}  // namespace Larkspur::Platform::Desktop
