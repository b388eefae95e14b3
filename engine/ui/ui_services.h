#pragma once

namespace Engine {

class EventSystem;
class FocusNavigator;
class Runtime;
class Screen;
class TextMeasurer;

struct UiServices {
    Screen& screen;
    TextMeasurer& textMeasurer;
    EventSystem& eventSystem;
    FocusNavigator& focusNavigator;
};

// Binds the UI's services in the runtime's container (a Screen of 1080x1920 pixels, the
// monospace TextMeasurer, a MemoryClipboard, an EventSystem and a FocusNavigator), each only when
// nothing is bound to its type yet (the window binds its own screen and font measurer first), and
// adds the input-phase frame hooks: pointers first, then the keyboard's navigation. Call before
// Runtime::StartScene; a second call changes nothing.
UiServices InstallUiServices(Runtime& runtime);

}  // namespace Engine
