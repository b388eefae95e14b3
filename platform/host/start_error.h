#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace Larkspur::Platform {

// A reason the program cannot start that the person starting it can act on: which folder,
// what is wrong with it, and what to do. `key` names its text in the app's string table
// "Translations", where {0} stands for the folder and {1} for the system's cause; what()
// is the English text, for wherever the table cannot be read.
class StartError : public std::runtime_error {
public:
    StartError(std::string key, std::string english, std::filesystem::path folder = {},
               std::string cause = {});

    [[nodiscard]] const std::string& Key() const { return key; }
    // The text in `language` (a system language such as "de_DE.UTF-8", matched as the app
    // matches it) from the packaged translations in `assetsFolder`; the English text when
    // the table cannot be read or lacks the key.
    [[nodiscard]] std::string Localized(const std::filesystem::path& assetsFolder,
                                        const std::string& language) const;

private:
    [[nodiscard]] std::string Filled(std::string text) const;

    std::string key;
    std::filesystem::path folder;
    std::string cause;
};

// The data folder `folder` could not be made, with the errno that said why.
[[nodiscard]] StartError DataFolderStartError(const std::filesystem::path& folder, int errorNumber);

}  // namespace Larkspur::Platform
