#pragma once

#include <functional>

#include "engine/services/text_input_method.h"

namespace Larkspur::Platform::Desktop {

// SDL's text input: started, the input method composes and SDL sends the window text and
// composition events (AppWindow hands them to the app's input). `toWindow` turns the field's
// screen rectangle into window coordinates, for the candidate list's place. Main thread only.
class SdlTextInputMethod final : public Engine::TextInputMethod {
public:
    using ToWindow = std::function<Engine::Rect(const Engine::Rect&)>;
    explicit SdlTextInputMethod(ToWindow toWindow);

    void Start(const Engine::Rect& area) override;
    void Stop() override;

private:
    ToWindow toWindow;
};

}  // namespace Larkspur::Platform::Desktop
