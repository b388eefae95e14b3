#include "platform/host/data_folder.h"

#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Larkspur::Platform {

namespace {

// What a person starting the app needs: which folder, what is wrong, and what to do, rather
// than the library's "cannot create directories: Not a directory".
std::string CannotMakeText(const std::filesystem::path& folder, int errorNumber) {
    std::string why;
    switch (errorNumber) {
        case EEXIST:
        case ENOTDIR:
            why =
                "a file is in the way (it, or a folder above it, is a file); move that file "
                "away";
            break;
        case EACCES:
        case EPERM:
        case EROFS:
            why = "the app may not write there; check the folder's permissions";
            break;
        case ENOSPC:
        case EDQUOT:
            why = "the disk is full; free some space";
            break;
        default:
            why = std::error_code(errorNumber, std::generic_category()).message() +
                  "; check the folder";
            break;
    }
    return "the data folder " + folder.string() + " cannot be made: " + why +
           ", or give another with --data-dir";
}

}  // namespace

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
            throw std::runtime_error(CannotMakeText(path, error.value()));
        }
        return;
    }
    std::string pattern =
        (std::filesystem::temp_directory_path() / "larkspur-data-XXXXXX").string();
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
