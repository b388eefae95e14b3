#pragma once

namespace Engine {

class EventSystem;
class Runtime;
class Screen;
class TextMeasurer;

struct UiServices {
    Screen& screen;
    TextMeasurer& textMeasurer;
    EventSystem& eventSystem;
};

// Binds the UI's services in the runtime's container (a Screen of 1080x1920 pixels, the
// monospace TextMeasurer and an EventSystem), each only when nothing is bound to its type yet
// (the window binds its own screen and font measurer first), and adds the event system's
// input-phase frame hook. Call once, before Runtime::StartScene.
UiServices InstallUiServices(Runtime& runtime);

}  // namespace Engine
