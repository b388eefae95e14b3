#include "app/ui/utils/link_in_text.h"

#include "app/core/core_screens.h"
#include "engine/injection/container.h"
#include "engine/services/url_opener.h"
#include "engine/ui/rich_text.h"

namespace Larkspur::UI::Utils {
namespace {

// The message key that tells the user why a link did not open; null when it did.
const char* FailureMessageKey(Engine::OpenUrlResult result) {
    switch (result) {
        case Engine::OpenUrlResult::Opened:
            return nullptr;
        case Engine::OpenUrlResult::NoApplication:
            return "link_no_application";
        case Engine::OpenUrlResult::StartFailed:
            return "link_app_failed";
        case Engine::OpenUrlResult::Refused:
            break;
    }
    return "link_refused";
}

}  // namespace

void LinkInText::Awake() {
    Component::Awake();
    _text = GetComponent<Engine::RichText>();
}

void LinkInText::Inject(Engine::Container& container) {
    Component::Inject(container);
    urlOpener = &container.Resolve<Engine::UrlOpener>();
    screens = &container.Resolve<Core::CoreScreens>();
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
    // A link that opens nothing would look broken: the user is told why, in their language.
    if (const char* key = FailureMessageKey(urlOpener->OpenUrl(address)); key != nullptr) {
        screens->ShowUniversalMessage(key);
    }
}

}  // namespace Larkspur::UI::Utils
