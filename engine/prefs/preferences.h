#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/log.h"
#include "engine/core/main_thread_check.h"
#include "engine/files/durable_files.h"
#include "engine/files/file_error.h"

namespace Engine {

class MainThreadDispatcher;
class PreferencesWriter;

// The persistent key-value store of user settings: floats, ints and strings. Every Set keeps
// the new value in memory at once and writes the whole store by atomic replacement
// (DurableFiles), so a crash at any moment keeps either the earlier or the new settings, and
// another instance reading the same file meanwhile sees one or the other whole. Once
// WriteInBackground has been called (the app), the writes happen on a writer thread of the
// store's own, so that no frame waits for the disk: they keep their order, a burst of changes
// is written once with the newest values, and FinishWrites and the destructor wait for what is
// still to be written, so a normal exit loses no setting. Until then each Set writes before it
// returns. A failed write is logged as an error when it fails, and handed to the save-failed
// handler (in the background, through the dispatcher, in a later frame; only while the
// handler that was set when the value changed is still the one set); the new value stays in
// memory for this run and the file keeps the earlier ones. A file edited by hand or by another
// tool is read as written: Windows line endings, a UTF-8 byte order mark and a missing final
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

    // `files` and `log` must outlive the store.
    Preferences(std::filesystem::path file, Log& log, DurableFiles& files);
    // Finishes the writes still to be done.
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    [[nodiscard]] bool HasKey(std::string_view key) const;
    // A stored value of another type reads as the default.
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0) const;
    [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const;
    [[nodiscard]] std::string GetString(std::string_view key,
                                        std::string_view defaultValue = {}) const;

    // False when the write is known to have failed already: written at once and failed, or
    // the file could not be read at the start. In the background a later failure reaches
    // the log and the handler only.
    bool SetFloat(std::string_view key, float value) { return Set(key, value); }
    bool SetInt(std::string_view key, int value) { return Set(key, value); }
    bool SetString(std::string_view key, std::string_view value) {
        return Set(key, std::string(value));
    }
    bool DeleteKey(std::string_view key);

    [[nodiscard]] const std::filesystem::path& File() const { return file; }

    // Called, after the error line, for every save that fails, with its cause; the app tells
    // the user. Null clears it. A write asked for before this call never reaches the handler
    // set here, nor one that is set later.
    void SetSaveFailedHandler(std::function<void(const FileError&)> handler);

    // From now on the writes go to a writer thread and their failures come back through
    // `dispatcher`, which must outlive the store. Once.
    void WriteInBackground(MainThreadDispatcher& dispatcher);
    // Blocks until every write asked for so far has reached the disk or failed (and its
    // failure has been logged and queued for the handler). Returns at once without a writer.
    void FinishWrites();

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
    // Replaces the file with `text`; the failure, if any. Any thread.
    [[nodiscard]] std::optional<FileError> Write(const std::string& text) const;
    // A failed save: the error line at once, then the handler of `generation` (see Tell), in
    // the background through the dispatcher. The writer thread or the main thread.
    void Report(const FileError& failure, std::uint64_t generation);
    // Calls the handler with `failure` when the handler of `generation` is still the one set.
    void Tell(const FileError& failure, std::uint64_t generation) const;

    std::filesystem::path file;
    Log& log;
    DurableFiles& files;
    Entries entries;
    std::optional<FileError> unreadable;
    std::function<void(const FileError&)> onSaveFailed;
    // Counts the handlers set, so that a failure reaches only the one set when it was asked.
    std::uint64_t handlerGeneration = 0;
    MainThreadDispatcher* dispatcher = nullptr;
    // Expires with the store: a failure queued on the dispatcher holds it weakly.
    std::shared_ptr<Preferences*> lifeToken = std::make_shared<Preferences*>(this);
    MainThreadCheck mainThread;
    // Last: it finishes its writes, which use the members above, before they go.
    std::unique_ptr<PreferencesWriter> writer;
};

}  // namespace Engine
