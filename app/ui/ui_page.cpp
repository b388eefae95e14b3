/*
 * Switches pages by activating and deactivating their scene objects, and reports each page shown
 * through ShowThis or ShowPrevent to the shared page controller. Each page holds one link to the
 * page it replaced, so going back follows these links and not the controller's record.
 */
#include "app/ui/ui_page.h"

#include "app/ui/ui_page_controller.h"
#include "engine/injection/container.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/reflect.h"

namespace Larkspur::UI {

UIPage::~UIPage() {
    UIPageController::Forget(this);
}

void UIPage::ShowThis(bool withoutHide) {
    // ActiveNow is read before the call because Show(this) inside it overwrites that value.
    ShowThisInternal(UIPageController::ActiveNow(), withoutHide);
}

void UIPage::ShowThisInternal(UIPage* page, bool withoutHide) {
    uiPageController->Show(this);
    // Showing the page that is already current keeps its earlier back target; linking it to itself
    // would make Back reopen it.
    if (page != nullptr && page != this) {
        if (!withoutHide) {
            page->Hide();
        }
        hide = page;
    }
    Object().SetActive(true);
}

void UIPage::Show() {
    Object().SetActive(true);
}

void UIPage::Hide() {
    Object().SetActive(false);
}

void UIPage::Back() {
    if (hide == nullptr) {
        return;
    }
    Object().SetActive(false);
    // The target keeps its own back link, so repeated Backs can walk a chain of pages.
    hide->ShowPrevent();
}

void UIPage::ShowPrevent() {
    Object().SetActive(true);
    if (auto* view = GetComponent<PageScreen>()) {
        view->CheckBanner();
    }
    uiPageController->Show(this);
}

void UIPage::StartHidden() {
    if (deactivateIsStart) {
        startedHidden = true;
        Object().SetActive(false);
    }
}

void UIPage::Start() {
    Component::Start();
    StartRoutine(StartStep(), "UIPage.Start");
}

Engine::Routine UIPage::StartStep() {
    // StartHidden has already deactivated the page, and it may have been shown since, so hiding it
    // again here would be wrong.
    if (startedHidden) {
        co_return;
    }
    if (deactivateIsStart) {
        co_await Engine::WaitSeconds{deactivateDelay};
        Object().SetActive(false);
    } else {
        // A page that stays visible at start is recorded, so the next ShowThis can replace it.
        uiPageController->Show(this);
    }
}

void UIPage::Update() {
    Component::Update();
    if (hideIsByEscape && GetRuntime().GetInput().GetKeyDown(Engine::Key::Escape)) {
        Back();
    }
}

void UIPage::Reflect(Engine::Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("hideIsByEscape", hideIsByEscape);
    reflector.Field("deactivateIsStart", deactivateIsStart);
    reflector.Field("deactivateDelay", deactivateDelay);
    reflector.Op("ShowThis", std::function<void(bool)>([this](bool w) { ShowThis(w); }));
    reflector.Op("Show", [this] { Show(); });
    reflector.Op("Hide", [this] { Hide(); });
    reflector.Op("Back", [this] { Back(); });
    reflector.Op("ShowPrevent", [this] { ShowPrevent(); });
}

void UIPage::Inject(Engine::Container& container) {
    Component::Inject(container);
    uiPageController = &container.Resolve<UIPageController>();
}

}  // namespace Larkspur::UI
