#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

// What went wrong with a file, in the terms a message to the user needs: the app turns each
// into a text of its own ("the device is full", "no permission", "the file is missing").
enum class FileFault { NoSpace, NoPermission, Missing, NotAFolder, NameTooLong, Other };

// The fault behind an errno value: a full disk or quota is NoSpace; a refused access or a
// read-only file system NoPermission; a missing file or folder Missing; a file where a folder
// should be NotAFolder; a name or path longer than the file system takes NameTooLong;
// anything else Other.
[[nodiscard]] FileFault FileFaultOf(int errorNumber);

// A file operation that failed. The text is one line that names the step, the path and the
// cause: "Cannot write /home/u/.local/share/larkspur/preferences.txt: No space left on
// device". The errno stays available, and with it the fault the user is told about.
class FileError : public std::runtime_error {
public:
    // The cause is the system's text for the errno.
    FileError(std::string_view action, const std::filesystem::path& path, int errorNumber);
    // A cause of our own ("not a regular file") for an errno that would say less.
    FileError(std::string_view action, std::filesystem::path path, int errorNumber,
              std::string_view cause);

    [[nodiscard]] const std::filesystem::path& Path() const { return path; }
    [[nodiscard]] int ErrorNumber() const { return errorNumber; }
    [[nodiscard]] FileFault Fault() const { return FileFaultOf(errorNumber); }

private:
    std::filesystem::path path;
    int errorNumber;
};

}  // namespace Engine
