#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/log.h"
#include "engine/core/main_thread_check.h"
#include "engine/files/durable_files.h"
#include "engine/files/file_error.h"

namespace Engine {

// The persistent key-value store of user settings: floats, ints and strings. Every Set writes
// the whole store to the disk before it returns, by atomic replacement (DurableFiles), so a
// crash at any moment keeps either the earlier or the new settings, and another instance
// reading the same file meanwhile sees one or the other whole. A failed write is logged as an
// error, handed to the save-failed handler and returns false; the new value stays in memory
// for this run and the file keeps the earlier ones. A file edited by hand or by another tool
// is read as written: Windows line endings, a UTF-8 byte order mark and a missing final
// newline are accepted. A corrupt file is reported once, moved aside as a backup (never
// overwritten) and the store starts empty. A file that cannot be read at all (refused, not a
// regular file, larger than MaxFileBytes, a failing disk) is not corrupt: it is reported, the
// store starts empty, and no save of this run writes over it (each fails with the read's
// cause). Main thread only.
class Preferences {
public:
    using Value = std::variant<float, int, std::string>;
    using Entries = std::map<std::string, Value, std::less<>>;

    // Far beyond any settings this app keeps; a larger file is not one of ours.
    static constexpr std::size_t MaxFileBytes = std::size_t{4} << 20;

    // `files` must outlive the store.
    Preferences(std::filesystem::path file, Log& log, DurableFiles& files);

    [[nodiscard]] bool HasKey(std::string_view key) const;
    // A stored value of another type reads as the default.
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0) const;
    [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const;
    [[nodiscard]] std::string GetString(std::string_view key,
                                        std::string_view defaultValue = {}) const;

    bool SetFloat(std::string_view key, float value) { return Set(key, value); }
    bool SetInt(std::string_view key, int value) { return Set(key, value); }
    bool SetString(std::string_view key, std::string_view value) {
        return Set(key, std::string(value));
    }
    bool DeleteKey(std::string_view key);

    [[nodiscard]] const std::filesystem::path& File() const { return file; }

    // Called, after the error line, for every save that fails, with its cause; the app tells
    // the user. Null clears it.
    void SetSaveFailedHandler(std::function<void(const FileError&)> handler);

    // The file's text, and its parse; the parse fails with a reason for a corrupt file.
    [[nodiscard]] static std::string Serialize(const Entries& entries);
    [[nodiscard]] static std::optional<Entries> Parse(std::string_view text, std::string& error);
    // Reads a store file without a Preferences (the console checks what reached the disk).
    [[nodiscard]] static std::optional<Entries> ReadFile(const std::filesystem::path& path,
                                                         std::string& error);

private:
    bool Set(std::string_view key, Value value);
    bool Save();
    void Load();

    std::filesystem::path file;
    Log& log;
    DurableFiles& files;
    Entries entries;
    std::optional<FileError> unreadable;
    std::function<void(const FileError&)> onSaveFailed;
    MainThreadCheck mainThread;
};

}  // namespace Engine
