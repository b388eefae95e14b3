/*
 * Keeps the list of shown pages and the class-wide active page in step: Show appends an entry and
 * Hide drops the last one. The list holds plain pointers and does not own the pages.
 */
#include "app/ui/ui_page_controller.h"

#include <cstddef>
#include <stdexcept>

namespace Larkspur::UI {

UIPageController::UIPageController(int maxCountShowed) : maxCountShowed(maxCountShowed) {
    activeNow = nullptr;
}

void UIPageController::Show(UIPage* show) {
    // The test comes before the append, so the record reaches maxCountShowed + 1 entries.
    if (showed.size() > static_cast<std::size_t>(maxCountShowed < 0 ? 0 : maxCountShowed)) {
        // With a limit of 2, a record of A, B, C is cut to C, and appending D leaves C, D. A
        // negative limit counts as 0.
        UIPage* last = showed.back();
        showed.clear();
        showed.push_back(last);
    }
    showed.push_back(show);
    activeNow = show;
}

void UIPageController::Hide() {
    if (showed.empty()) {
        throw std::out_of_range("UIPageController::Hide: the page record is empty");
    }
    showed.pop_back();
    if (showed.empty()) {
        throw std::out_of_range("UIPageController::Hide: no page left to make active");
    }
    activeNow = showed.back();
}

void UIPageController::Forget(const UIPage* page) {
    if (activeNow == page) {
        activeNow = nullptr;
    }
}

}  // namespace Larkspur::UI
