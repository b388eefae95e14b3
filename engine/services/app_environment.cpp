/*
 * Derives folders from environment variables and from the executable's location. The two Default
 * functions build a path without looking at the disk, while FindPackagedAssets returns the first
 * candidate folder that holds the marker file. An empty path means none was found, so callers must
 * check before appending a name.
 */
#include "engine/services/app_environment.h"

#include <cstdlib>
#include <system_error>

namespace Engine {

std::filesystem::path DefaultPersistentDataPath(std::string_view appIdentifier) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty value makes an empty path, which is not absolute, so it falls through to HOME just
    // as an unset one does.
    if (xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / std::string(appIdentifier);
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && std::filesystem::path(home).is_absolute()) {
        return std::filesystem::path(home) / ".local" / "share" / std::string(appIdentifier);
    }
    return {};
}

std::filesystem::path DefaultCachePath(std::string_view name) {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / std::string(name);
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && std::filesystem::path(home).is_absolute()) {
        return std::filesystem::path(home) / ".cache" / std::string(name);
    }
    return {};
}

std::filesystem::path FindPackagedAssets(const std::filesystem::path& executable,
                                         std::string_view marker) {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::weakly_canonical(executable, ec).parent_path();
    if (ec) {
        // A failed weakly_canonical yields an empty path, so the search starts from the path as
        // given.
        folder = executable.parent_path();
    }
    const std::filesystem::path installed = folder.parent_path() / "share" / "larkspur";
    if (std::filesystem::is_regular_file(installed / std::string(marker), ec)) {
        return installed;
    }
    // Level 0 is the executable's own folder. From /a/b/prog the loop tries /a/b/assets, /a/assets
    // and /assets, then stops because the root is its own parent.
    for (int level = 0; level < 5 && !folder.empty(); ++level) {
        const std::filesystem::path candidate = folder / "assets";
        if (std::filesystem::is_regular_file(candidate / std::string(marker), ec)) {
            return candidate;
        }
        const std::filesystem::path parent = folder.parent_path();
        if (parent == folder) {
            break;
        }
        folder = parent;
    }
    return {};
}

}  // namespace Engine
