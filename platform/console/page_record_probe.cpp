/*
 * Prints the app's live screens and its page record, and hands out the record's paths as a list.
 * Each method looks up the state report afresh through ReportOf and keeps nothing between calls,
 * so a report bound later is picked up. Without a report the methods act as if the record were
 * empty.
 */
#include "platform/console/page_record_probe.h"

#include "engine/scene/component.h"
#include "engine/services/app_state_report.h"
#include "platform/console/console_target.h"

namespace Larkspur::Platform::Console {
namespace {

// What the app bound to report its state; a run without the app has none.
Engine::AppStateReport* ReportOf(Engine::Runtime& runtime) {
    return runtime.Services().TryResolve<Engine::AppStateReport>();
}

}  // namespace

void PageRecordProbe::DescribeScreens(std::ostream& out) {
    Engine::AppStateReport* report = ReportOf(runtime);
    // No report and no active screens both end as an empty list, so both print "(none)" below.
    const auto screens =
        report != nullptr ? report->ActiveScreens() : std::vector<Engine::Component*>{};
    for (Engine::Component* controller : screens) {
        out << "  " << ComponentTypeName(*controller) << "  " << controller->Object().Path()
            << "\n";
    }
    if (screens.empty()) {
        out << "  (none)\n";
    }
}

void PageRecordProbe::DescribePageRecord(std::ostream& out) {
    Engine::AppStateReport* report = ReportOf(runtime);
    const auto pages = report != nullptr ? report->Pages() : Engine::AppStateReport::PageRecord{};
    const auto& showed = pages.showed;
    if (showed.empty()) {
        out << "  (empty)\n";
    }
    // Oldest first, as the record grows; ActiveNow is marked where it stands last.
    for (std::size_t i = 0; i < showed.size(); ++i) {
        const Engine::SceneObject* page = showed[i];
        // A page can stand in the record more than once, so matching the pointer is not enough.
        // For A, B, A with A active, only the third line is marked.
        const bool marked = page == pages.activeNow && i + 1 == showed.size();
        out << "  " << (page != nullptr ? page->Path() : "(null)")
            << (marked ? "  <- ActiveNow" : "") << "\n";
    }
    if (pages.activeNow == nullptr) {
        // Covers an active page the loop could not mark. For A, B with A active, no entry carries
        // the mark and A gets its own line here.
        out << "  ActiveNow: none\n";
    } else if (showed.empty() || showed.back() != pages.activeNow) {
        out << "  ActiveNow: " << pages.activeNow->Path() << "\n";
    }
}

std::vector<std::string> PageRecordProbe::PagePaths() {
    Engine::AppStateReport* report = ReportOf(runtime);
    std::vector<std::string> paths;
    if (report != nullptr) {
        // Null entries keep their place as "(null)", so positions match the printed record.
        for (const Engine::SceneObject* page : report->Pages().showed) {
            paths.push_back(page != nullptr ? page->Path() : "(null)");
        }
    }
    return paths;
}

}  // namespace Larkspur::Platform::Console
