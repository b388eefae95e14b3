/*
 * Sorts errno values into the few faults a user is told about and builds the one-line text of a
 * FileError, the shorter constructor passing the system's text for the errno to the longer one.
 */
#include "engine/files/file_error.h"

#include <cerrno>
#include <system_error>

namespace Engine {

FileFault FileFaultOf(int errorNumber) {
    switch (errorNumber) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return FileFault::NoSpace;
        case EACCES:
        case EPERM:
        case EROFS:
            return FileFault::NoPermission;
        case ENOENT:
            return FileFault::Missing;
        case ENOTDIR:
            return FileFault::NotAFolder;
        case ENAMETOOLONG:
            return FileFault::NameTooLong;
        default:
            return FileFault::Other;
    }
}

FileError::FileError(std::string_view action, const std::filesystem::path& path, int errorNumber)
    : FileError(action, path, errorNumber,
                std::error_code(errorNumber, std::generic_category()).message()) {}

// The base class is initialised before the members, so the message reads filePath before it is
// moved into path.
FileError::FileError(std::string_view action, std::filesystem::path filePath, int number,
                     std::string_view cause)
    : std::runtime_error(std::string(action) + " " + filePath.string() + ": " + std::string(cause)),
      path(std::move(filePath)),
      errorNumber(number) {}

}  // namespace Engine
