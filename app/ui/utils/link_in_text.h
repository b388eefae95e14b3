#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"

namespace Engine {
class RichText;
class UrlOpener;
}  // namespace Engine

namespace Larkspur::Core {
class CoreScreens;
}  // namespace Larkspur::Core

namespace Larkspur::UI::Utils {

// Makes the links of the rich text on its own object clickable: a click on a link hands the
// link's identifier, exactly as written in the text, to the system's URL opener. A click
// beside every link opens nothing. A link the system could not open brings up the universal
// message with the cause ("link_no_application", "link_app_failed" or "link_refused"), over
// the screen, which stays as it was. Needs Engine::UrlOpener and Core::CoreScreens bound.
// Main thread only.
class LinkInText : public Engine::Component, public Engine::PointerClickHandler {
public:
    void OnPointerClick(const Engine::PointerEventData& data) override;

    void Inject(Engine::Container& container) override;

protected:
    void Awake() override;

private:
    Engine::RichText* _text = nullptr;
    Engine::UrlOpener* urlOpener = nullptr;
    Core::CoreScreens* screens = nullptr;
};

}  // namespace Larkspur::UI::Utils
