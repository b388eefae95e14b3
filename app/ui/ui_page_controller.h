#pragma once

#include <vector>

namespace Larkspur::UI {

class UIPage;

// The one shared record of the pages shown so far, and the page most recently shown
// (ActiveNow), which the next page to be shown replaces. The record is bounded: before an
// append, a record holding more than maxCountShowed entries is cut to its last entry, so with
// the default limit it never holds more than 257 entries. Main thread only.
class UIPageController {
public:
    // Making the record also clears ActiveNow: a fresh record has no current page.
    explicit UIPageController(int maxCountShowed = 256);
    UIPageController(const UIPageController&) = delete;
    UIPageController& operator=(const UIPageController&) = delete;

    // Appends the page (trimming first, see above) and makes it ActiveNow.
    void Show(UIPage* show);
    // Drops the last entry and makes the new last entry ActiveNow. Needs two entries: with
    // one it removes it and then throws std::out_of_range, ActiveNow unchanged; with none it
    // throws and changes nothing.
    void Hide();

    // The page most recently shown; null when the app starts. Class-wide.
    [[nodiscard]] static UIPage* ActiveNow() { return activeNow; }

    [[nodiscard]] const std::vector<UIPage*>& Showed() const { return showed; }
    [[nodiscard]] int MaxCountShowed() const { return maxCountShowed; }

private:
    friend class UIPage;
    // A page that is destroyed stops being ActiveNow, so no one reads a dangling page.
    static void Forget(const UIPage* page);

    std::vector<UIPage*> showed;
    const int maxCountShowed;
    static inline UIPage* activeNow = nullptr;
};

}  // namespace Larkspur::UI
