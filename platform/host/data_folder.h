#pragma once

#include <filesystem>
#include <optional>

namespace Larkspur::Platform {

// The persistent data folder of a headless run: the folder given, created when missing, or a
// fresh temporary one that is removed with everything in it when this object goes, so that a
// scripted run never touches a user's data. Throws StartError (the folder, what is wrong, what
// to do) when the given folder cannot be made, and std::filesystem::filesystem_error when no
// temporary one can.
class DataFolder {
public:
    explicit DataFolder(const std::optional<std::filesystem::path>& given);
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return path; }
    [[nodiscard]] bool IsTemporary() const { return temporary; }

private:
    std::filesystem::path path;
    bool temporary = false;
};

}  // namespace Larkspur::Platform
