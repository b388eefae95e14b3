#pragma once

#include "engine/routines/routine.h"
#include "engine/scene/component.h"

namespace Larkspur::UI {

class UIPageController;

// What a page's screen does when the page comes back as the target of another page's Back:
// the screen view lets the banner follow the screen. Declared here, below the screens, so a
// page needs no screen to bring its own back.
class PageScreen {
public:
    virtual void CheckBanner() = 0;

protected:
    ~PageScreen() = default;
};

// A page: a scene object that is shown while active and hidden while inactive. It remembers
// the page it replaced (its back target), goes back on the back key when the scene asks it
// to, and can hide itself right after the scene starts. The back key only goes back; it never
// closes the app, plays no click and asks for no ad. Main thread only.
class UIPage : public Engine::Component {
public:
    ~UIPage() override;

    // Shows this page in place of ActiveNow; with withoutHide the replaced page stays visible.
    // Either way the replaced page (if any, and not this one) becomes the back target.
    void ShowThis(bool withoutHide);
    // Activates the page's object; nothing else.
    void Show();
    // Deactivates the page's object; nothing else.
    void Hide();
    // Hides this page and brings back its back target; nothing without one.
    void Back();
    // Brings this page back as the target of another page's Back: shows it, lets its screen
    // view check the banner, and records it as ActiveNow. Hides nothing.
    void ShowPrevent();
    // For a page built while the app runs (a description page made when first needed), right
    // after it was built: with deactivateIsStart on it is put at once where its start routine
    // leaves such a page, its object inactive and the page not recorded, and that routine then
    // does nothing; so the page is hidden from the start, as a page loaded with the scene is
    // deactivateDelay seconds after its first frame, and can be shown at once. With
    // deactivateIsStart off, nothing changes.
    void StartHidden();

    [[nodiscard]] UIPage* HidePage() const { return hide; }
    [[nodiscard]] bool HideIsByEscape() const { return hideIsByEscape; }
    void SetHideIsByEscape(bool value) { hideIsByEscape = value; }
    [[nodiscard]] bool DeactivateIsStart() const { return deactivateIsStart; }
    void SetDeactivateIsStart(bool value) { deactivateIsStart = value; }
    [[nodiscard]] float DeactivateDelay() const { return deactivateDelay; }
    void SetDeactivateDelay(float value) { deactivateDelay = value; }

    void Reflect(Engine::Reflector& reflector) override;
    void Inject(Engine::Container& container) override;

protected:
    void Start() override;
    void Update() override;

private:
    void ShowThisInternal(UIPage* page, bool withoutHide);
    Engine::Routine StartStep();

    UIPage* hide = nullptr;
    bool hideIsByEscape = false;
    bool deactivateIsStart = true;
    float deactivateDelay = 0.03f;
    bool startedHidden = false;
    UIPageController* uiPageController = nullptr;
};

}  // namespace Larkspur::UI
