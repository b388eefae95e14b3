/*
 * Writes two indented text reports on the running scene: the screen controllers now active, and
 * the record of shown pages compared with the page that is active now. Both read the live runtime
 * on each call and print a placeholder when there is nothing to list.
 */
#include "platform/headless/page_record_probe.h"

#include "app/ui/base_screen_controller.h"
#include "app/ui/ui_page.h"
#include "app/ui/ui_page_controller.h"
#include "platform/headless/console_target.h"

namespace Larkspur::Platform::Console {

void PageRecordProbe::DescribeScreens(std::ostream& out) {
    int count = 0;
    for (auto* controller :
         runtime.Root().GetComponentsInChildren<UI::BaseScreenController>(false)) {
        if (controller->IsActiveAndEnabled()) {
            out << "  " << ComponentTypeName(*controller) << "  " << controller->Object().Path()
                << "\n";
            ++count;
        }
    }
    // Counts printed controllers, not found ones, so a scene whose controllers are all disabled
    // also reports (none).
    if (count == 0) {
        out << "  (none)\n";
    }
}

void PageRecordProbe::DescribePageRecord(std::ostream& out) {
    const UI::UIPage* activeNow = UI::UIPageController::ActiveNow();
    auto* record = runtime.Services().TryResolve<UI::UIPageController>();
    if (record == nullptr || record->Showed().empty()) {
        out << "  (empty)\n";
    } else {
        // Oldest first, as the record grows; ActiveNow is marked where it stands last.
        const auto& showed = record->Showed();
        for (std::size_t i = 0; i < showed.size(); ++i) {
            const UI::UIPage* page = showed[i];
            const bool marked = page == activeNow && i + 1 == showed.size();
            out << "  " << (page != nullptr ? page->Object().Path() : "(null)")
                << (marked ? "  <- ActiveNow" : "") << "\n";
        }
    }
    // Covers an active page that the loop could not mark. With a record of A, B and A active,
    // neither line is marked and A is named here; with B active, B's own line carries the mark and
    // nothing is added.
    if (activeNow == nullptr) {
        out << "  ActiveNow: none\n";
    } else if (record == nullptr || record->Showed().empty() ||
               record->Showed().back() != activeNow) {
        out << "  ActiveNow: " << activeNow->Object().Path() << "\n";
    }
}

}  // namespace Larkspur::Platform::Console
