#include "app/mods/installed_marks.h"

#include <cmath>
#include <ctime>

#include "engine/prefs/preferences.h"
#include "engine/time/clock.h"

namespace Larkspur::Mods {
namespace {

// The wall clock's reading is already local: formatted as it stands, with no zone applied.
std::string LocalDateTime(Engine::WallSeconds wall) {
    const auto seconds = static_cast<std::time_t>(std::floor(wall));
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M", &parts);
    return text;
}

}  // namespace

InstalledMarks::InstalledMarks(Engine::Preferences& store, const Engine::Clock& wallClock)
    : preferences(store), clock(wallClock) {}

std::string InstalledMarks::KeyFor(int modId) {
    return "installed_mod_" + std::to_string(modId);
}

bool InstalledMarks::IsInstalled(int modId) const {
    return Mark(modId).has_value();
}

std::optional<std::string> InstalledMarks::Mark(int modId) const {
    const std::string key = KeyFor(modId);
    if (!preferences.HasKey(key)) {
        return std::nullopt;
    }
    std::string mark = preferences.GetString(key);
    if (mark.empty()) {
        return std::nullopt;
    }
    return mark;
}

void InstalledMarks::Record(int modId, InstallWay way) {
    const std::string mark = std::string(way == InstallWay::Automatic ? "automatic" : "manual") +
                             " " + LocalDateTime(clock.WallNow());
    // A failed write is the store's to report; the mark still shows for this run.
    (void)preferences.SetString(KeyFor(modId), mark);
    changed.Invoke(modId);
}

void InstalledMarks::ManualSaveSucceeded() {
    if (pendingManual) {
        const int modId = *pendingManual;
        pendingManual.reset();
        Record(modId, InstallWay::Manual);
    }
}

}  // namespace Larkspur::Mods
