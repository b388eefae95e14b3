/*
 * Builds its answers from the live scene and the page controller on each call and keeps no copy,
 * so a result describes only the moment it was taken.
 */
#include "app/ui/page_record_report.h"

#include "app/ui/base_screen_controller.h"
#include "app/ui/ui_page.h"
#include "app/ui/ui_page_controller.h"

namespace Larkspur::UI {

std::vector<Engine::Component*> PageRecordReport::ActiveScreens() {
    std::vector<Engine::Component*> up;
    for (auto* controller : runtime.Root().GetComponentsInChildren<BaseScreenController>(false)) {
        if (controller->IsActiveAndEnabled()) {
            up.push_back(controller);
        }
    }
    return up;
}

Engine::AppStateReport::PageRecord PageRecordReport::Pages() {
    PageRecord pages;
    if (const UIPage* activeNow = UIPageController::ActiveNow()) {
        pages.activeNow = &activeNow->Object();
    }
    // A report can be taken while no UIPageController is bound; `showed` then stays empty.
    if (auto* record = runtime.Services().TryResolve<UIPageController>()) {
        for (const UIPage* page : record->Showed()) {
            // Null entries are kept, so the length and positions match the controller's own
            // record.
            pages.showed.push_back(page != nullptr ? &page->Object() : nullptr);
        }
    }
    return pages;
}

}  // namespace Larkspur::UI
