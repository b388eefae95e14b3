#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"

namespace Engine {
class RichText;
class UrlOpener;
}  // namespace Engine

namespace Larkspur::UI::Utils {

// Makes the links of the rich text on its own object clickable: a click on a link hands the
// link's identifier, exactly as written in the text, to the system's URL opener. A click
// beside every link opens nothing. Needs Engine::UrlOpener bound. Main thread only.
class LinkInText : public Engine::Component, public Engine::PointerClickHandler {
public:
    void OnPointerClick(const Engine::PointerEventData& data) override;

    void Inject(Engine::Container& container) override;

protected:
    void Awake() override;

private:
    Engine::RichText* _text = nullptr;
    Engine::UrlOpener* urlOpener = nullptr;
};

}  // namespace Larkspur::UI::Utils
