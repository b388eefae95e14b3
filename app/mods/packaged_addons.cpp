/*
 * Reads a folder once into a set of file names, which Has then answers from without going back to
 * the disk.
 */
#include "app/mods/packaged_addons.h"

#include <system_error>

namespace Larkspur::Mods {

PackagedAddons::PackagedAddons(const std::filesystem::path& folder) : checked(!folder.empty()) {
    if (!checked) {
        return;
    }
    std::error_code error;
    // The error_code forms report a failure instead of throwing; one midway ends the loop and
    // keeps the names read so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError)) {  // follows a link, as opening the file would
            names.insert(it->path().filename().string());
        }
    }
}

}  // namespace Larkspur::Mods
