/*
 * Turns a failed errno into an error whose text can be shown in two languages.
 * DataFolderStartError picks a string-table key and an English template, and the constructor fills
 * that template at once, so what() is ready even if nothing else can be read. Localized looks the
 * key up later and fills the translation through the same Fill, so both texts must use the same
 * {0} and {1} marks.
 */
#include "platform/host/start_error.h"

#include <cerrno>
#include <system_error>

#include "engine/assets/asset_store.h"
#include "engine/core/log.h"
#include "engine/localization/localization.h"

namespace Larkspur::Platform {

namespace {

void ReplaceAll(std::string& text, std::string_view mark, const std::string& value) {
    // The search goes on behind the inserted value, so a value that contains the mark itself
    // cannot loop forever. With "{0}" found at 3 and the value "/data", the next search starts at
    // 8.
    for (std::size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + value.size())) {
        text.replace(at, mark.size(), value);
    }
}

std::string Fill(std::string text, const std::filesystem::path& folder, const std::string& cause) {
    ReplaceAll(text, "{0}", folder.string());
    ReplaceAll(text, "{1}", cause);
    return text;
}

}  // namespace

// The base class is initialized before the members, so Fill reads `where` and `why` by reference
// while they are still whole; only then are they moved into `folder` and `cause`.
StartError::StartError(std::string textKey, std::string english, std::filesystem::path where,
                       std::string why)
    : std::runtime_error(Fill(std::move(english), where, why)),
      key(std::move(textKey)),
      folder(std::move(where)),
      cause(std::move(why)) {}

std::string StartError::Filled(std::string text) const {
    return Fill(std::move(text), folder, cause);
}

std::string StartError::Localized(const std::filesystem::path& assetsFolder,
                                  const std::string& language) const {
    try {
        Engine::Log quiet;
        quiet.SetEchoToStderr(false);
        const Engine::AssetStore assets(assetsFolder);
        Engine::Localization texts(quiet);
        texts.SetSystemLanguage(language);
        texts.AddTable(std::string(Engine::Localization::DefaultTable),
                       Engine::LanguageFilesSource{
                           "localization/translations",
                           [&assets](const std::string& path) { return assets.OpenText(path); }});
        std::string text = texts.GetLocalizedString(key);
        // An empty text or the key itself counts as no translation and falls through to the
        // English text.
        if (!text.empty() && text != key) {
            return Filled(std::move(text));
        }
    } catch (const std::exception&) {
        // No table to speak the system's language from: English it is.
    }
    return what();
}

StartError DataFolderStartError(const std::filesystem::path& folder, int errorNumber) {
    switch (errorNumber) {
        case EEXIST:
        case ENOTDIR:
            return {"start_data_folder_blocked",
                    "the app cannot start: the data folder {0} cannot be made because a file is "
                    "in the way (it, or a folder above it, is a file). Move that file away, or "
                    "give another folder with --data-dir.",
                    folder};
        case EACCES:
        case EPERM:
        case EROFS:
            return {"start_data_folder_refused",
                    "the app cannot start: the data folder {0} cannot be made because the app "
                    "may not write there. Check the folder's permissions, or give another "
                    "folder with --data-dir.",
                    folder};
        case ENOSPC:
        case EDQUOT:
            return {"start_data_folder_full",
                    "the app cannot start: the data folder {0} cannot be made because the disk "
                    "is full. Free some space, or give another folder with --data-dir.",
                    folder};
        default:
            // Only this text has a {1}, so only this case passes a cause: the system's message for
            // the number. The cases above leave it empty.
            return {"start_data_folder_failed",
                    "the app cannot start: the data folder {0} cannot be made ({1}). Check the "
                    "folder, or give another with --data-dir.",
                    folder, std::error_code(errorNumber, std::generic_category()).message()};
    }
}

}  // namespace Larkspur::Platform
