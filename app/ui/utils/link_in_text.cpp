#include "app/ui/utils/link_in_text.h"

#include "engine/injection/container.h"
#include "engine/services/url_opener.h"
#include "engine/ui/rich_text.h"

namespace Larkspur::UI::Utils {

void LinkInText::Awake() {
    Component::Awake();
    _text = GetComponent<Engine::RichText>();
}

void LinkInText::Inject(Engine::Container& container) {
    Component::Inject(container);
    urlOpener = &container.Resolve<Engine::UrlOpener>();
}

void LinkInText::OnPointerClick(const Engine::PointerEventData& data) {
    if (_text == nullptr) {
        return;
    }
    // Every canvas covers the screen, so the press needs no camera.
    const int linkIndex = _text->FindIntersectingLink(data.position);
    if (linkIndex == -1) {
        return;
    }
    // Copied: opening the URL must not depend on the text staying as it is.
    const std::string address = _text->Links().at(static_cast<std::size_t>(linkIndex)).id;
    (void)urlOpener->OpenUrl(address);
}

}  // namespace Larkspur::UI::Utils
