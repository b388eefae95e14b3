/*
 * Provides the data folder, either one the caller names, which is created if needed and kept, or a
 * fresh temporary one that the destructor removes with its contents. The temporary flag alone
 * decides on the removal, so it is set only once mkdtemp has succeeded.
 */
#include "platform/host/data_folder.h"

#include "platform/host/start_error.h"

#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace Larkspur::Platform {

DataFolder::DataFolder(const std::optional<std::filesystem::path>& given) {
    if (given) {
        path = std::filesystem::absolute(*given).lexically_normal();
        // No trailing '/': the app joins names to it with "/" + name.
        if (!path.has_filename() && path.has_parent_path()) {
            path = path.parent_path();
        }
        std::error_code error;
        std::filesystem::create_directories(path, error);
        if (error) {
            throw DataFolderStartError(path, error.value());
        }
        return;
    }
    std::string pattern =
        (std::filesystem::temp_directory_path() / "larkspur-data-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so pattern then holds the real name.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::filesystem::filesystem_error("cannot make a temporary data folder", pattern,
                                                std::error_code(errno, std::generic_category()));
    }
    path = pattern;
    temporary = true;
}

DataFolder::~DataFolder() {
    if (temporary) {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
}

}  // namespace Larkspur::Platform
