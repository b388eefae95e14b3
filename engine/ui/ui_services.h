#pragma once

namespace Engine {

class EventSystem;
class FocusNavigator;
class LayoutDirection;
class Runtime;
class Screen;
class TextMeasurer;

struct UiServices {
    Screen& screen;
    TextMeasurer& textMeasurer;
    EventSystem& eventSystem;
    FocusNavigator& focusNavigator;
    LayoutDirection& layoutDirection;
};

// Binds the UI's services in the runtime's container (a Screen of 1080x1920 pixels, the
// monospace TextMeasurer, a MemoryClipboard, an EventSystem, a FocusNavigator and a
// left-to-right LayoutDirection), each only when nothing is bound to its type yet (the window
// binds its own screen and font measurer first), and adds the input-phase frame hooks:
// pointers first, then the keyboard's navigation. Call before
// Runtime::StartScene; a second call changes nothing.
UiServices InstallUiServices(Runtime& runtime);

}  // namespace Engine
