#pragma once

#include "app/ui/base_screen_controller.h"

namespace Larkspur::UI {

class BaseScreenViewWithClose;

// A screen controller whose view has a close button. While enabled, the close button calls
// OnCloseEvent (the most derived override): click, interstitial, then, from the dispatcher's
// next frame, GoBackJob, which goes back at the end of that frame. Disabling clears every
// run-time listener of the close button, also those other components added; listeners
// authored in the scene stay. Needs a view of the close kind for the button to be wired.
class BaseScreenControllerWithClose : public BaseScreenController {
public:
    virtual void OnCloseEvent();

    [[nodiscard]] BaseScreenViewWithClose* CurrentView() const { return currentView; }

protected:
    void Awake() override;
    // Replace the base's steps: subscribe, then wire the close button (and the reverse).
    void OnEnable() override;
    void OnDisable() override;

    BaseScreenViewWithClose* currentView = nullptr;
};

// A screen controller of a screen with a header; it adds nothing to the close refinement.
class BaseScreenControllerWithHeader : public BaseScreenControllerWithClose {};

}  // namespace Larkspur::UI
