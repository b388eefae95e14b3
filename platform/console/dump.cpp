/*
 * Prints a text snapshot of a running app, section by section: frame and game time, active
 * screens, page record, then ads. WriteDump takes each section from a backend of the world where
 * one is set; without an app state probe it walks the scene from the root to list the screens
 * itself. The small helpers turn durations and the banner request into words.
 */
#include "platform/console/dump.h"

#include <cstdio>
#include <string>

#include "platform/console/console.h"
#include "platform/console/console_target.h"
#include "platform/sim/sim_ad_network.h"

namespace Larkspur::Platform::Console {
namespace {

std::string Seconds(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f s", value);
    return buffer;
}

bool EndsWith(const std::string& text, std::string_view suffix) {
    // The size test has to come first: with a text shorter than the suffix the unsigned
    // subtraction would wrap and compare would throw std::out_of_range.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Without the app's probe, a screen is an active object with a view component on it.
void ListViewObjects(std::ostream& out, const Engine::SceneObject& object, int& count) {
    // Returning here skips the children too, so nothing below an inactive object is listed or
    // counted.
    if (!object.ActiveInHierarchy()) {
        return;
    }
    for (const auto& component : object.Components()) {
        const std::string name = ComponentTypeName(*component);
        if (!component->IsDestroyed() && EndsWith(name, "View")) {
            out << "  " << name << "  " << Describe(object) << "\n";
            ++count;
            // One line per object: the first live view in component order names it, and further
            // views on the same object are not counted.
            break;
        }
    }
    for (const auto& child : object.Children()) {
        ListViewObjects(out, *child, count);
    }
}

std::string BannerWord(BannerRequest request) {
    switch (request) {
        case BannerRequest::Shown:
            return "shown";
        case BannerRequest::Hidden:
            return "hidden";
        case BannerRequest::None:
            break;
    }
    return "no request yet";
}

}  // namespace

void WriteDump(std::ostream& out, const ConsoleWorld& world) {
    const Engine::Time& time = world.runtime->GetTime();
    out << "=== dump at frame " << time.FrameCount() << " (" << Seconds(time.GameTime())
        << " of game time) ===\n";
    out << "active screens:\n";
    if (world.appState != nullptr) {
        world.appState->DescribeScreens(out);
    } else {
        int count = 0;
        ListViewObjects(out, world.runtime->Root(), count);
        if (count == 0) {
            out << "  (none)\n";
        }
    }
    out << "page record:\n";
    if (world.appState != nullptr) {
        world.appState->DescribePageRecord(out);
    } else {
        out << "  (not available in this run)\n";
    }
    // This returns from the whole dump, so the ad sections must stay last; anything written below
    // is skipped in a run without ads.
    if (world.ads == nullptr) {
        out << "ads: no ad network in this run\n";
        return;
    }
    const SimAdStatus status = world.ads->Status();
    out << "ad network: " << (status.initialized ? "initialized" : "not initialized") << "\n";
    out << "banner: " << BannerWord(status.bannerRequest)
        << (status.bannerLoaded ? ", loaded" : ", not loaded") << "\n";
    out << "ad up: ";
    if (status.adUp) {
        out << AdFormatWord(*status.adUp) << " for " << Seconds(status.adUpSeconds);
        if (*status.adUp == Engine::AdFormat::Rewarded) {
            out << (status.rewardGranted ? ", reward granted" : ", no reward yet");
        }
        out << "\n";
    } else {
        out << "none\n";
    }
}

}  // namespace Larkspur::Platform::Console
