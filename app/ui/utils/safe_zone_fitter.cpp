#include "app/ui/utils/safe_zone_fitter.h"

#include <stdexcept>

#include "engine/injection/container.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"

namespace Larkspur::Layout {

void SafeZoneFitter::Inject(Engine::Container& container) {
    Component::Inject(container);
    screen = &container.Resolve<Engine::Screen>();
}

void SafeZoneFitter::Awake() {
    Component::Awake();
    Fit();
}

void SafeZoneFitter::Update() {
    Component::Update();
    // Fitting only once, as a phone app may, would leave the screens under a cut-out that
    // appears later (the desktop's simulated notch): the fit follows the screen.
    if (screen->Revision() != fittedRevision) {
        Fit();
    }
}

void SafeZoneFitter::Fit() {
    fittedRevision = screen->Revision();
    auto* rect = GetComponent<Engine::RectTransform>();
    if (rect == nullptr) {
        throw std::logic_error("SafeZoneFitter on " + Object().Path() + " needs a RectTransform");
    }
    const Engine::Rect safe = screen->SafeArea();
    const auto width = static_cast<float>(screen->Width());
    const auto height = static_cast<float>(screen->Height());
    rect->SetAnchorMin({safe.x / width, safe.y / height});
    rect->SetAnchorMax({(safe.x + safe.width) / width, (safe.y + safe.height) / height});
    // The safe area is a place on the glass: a notch on the left stays on the left when the
    // screens read right to left (what is inside still mirrors).
    rect->SetKeepLeftToRight(true);
}

}  // namespace Larkspur::Layout
