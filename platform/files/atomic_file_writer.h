#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/files/file_error.h"
#include "platform/files/file_io.h"

namespace Larkspur::Platform {

// Writes a file so that its target only ever holds a complete file: the bytes go to a
// temporary file in the target's folder, and a commit gives it the target's name once every
// write and the flush to disk have succeeded, then flushes the folder. Until then the target,
// an earlier copy included, is untouched; Abort() or destruction without a commit removes the
// temporary file again.
//
// The temporary file cannot be hijacked: where the file system allows it, it is unnamed
// (O_TMPFILE) until the commit, so even a process killed mid-write leaves nothing behind;
// elsewhere it gets a fresh random name, made with O_EXCL and O_NOFOLLOW, so a link planted
// beside the target can never redirect the write. Either way its name is TemporaryPrefix and
// 16 hex digits, and the writer holds a lock on it, so that RemoveLeftoverFiles can tell a
// crashed run's file from one that another instance is still writing. A named file is visible
// a moment before it is locked; a clean-up that takes it in that moment is noticed (the lock
// is held elsewhere or the name is gone) and the writer makes another, so no clean-up ever
// removes a file a writer goes on with.
//
// Commit keeps the permissions of the file it replaces.
//
// One thread at a time; every failure is kept as an Engine::FileError (the step, the path
// and the cause).
class AtomicFileWriter {
public:
    // Flush: the data reaches the disk before the rename, so even a power cut leaves either
    // the earlier copy or the whole new one. NoFlush skips that wait (it costs about as much
    // as the copy itself); the rename still makes the new file appear only when complete, and
    // only a power cut in the next seconds could leave it shorter. Benchmarks compare the two.
    enum class Durability { Flush, NoFlush };

    static constexpr std::string_view TemporaryPrefix = ".larkspur-part-";
    static constexpr std::size_t TemporarySuffixLength = 16;

    // Whether `name` is one of the temporary names this writer makes: TemporaryPrefix and
    // exactly 16 lowercase hex digits (a user's ".larkspur-part-notes.txt" is not).
    [[nodiscard]] static bool IsTemporaryName(std::string_view name);

    AtomicFileWriter(const FileIo& io, std::filesystem::path target,
                     Durability durability = Durability::Flush);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the temporary file. The target's folder must exist.
    [[nodiscard]] bool Open();
    // Writes all of `bytes`, retrying short writes and interruptions.
    [[nodiscard]] bool Write(std::span<const std::byte> bytes);

    enum class CopyStatus { Copied, EndOfSource, ReadFailed, WriteFailed };
    // Copies up to `maxBytes` from the current offset of `source` through the kernel
    // (copy_file_range), falling back to a 1 MiB read/write buffer where the kernel cannot
    // copy between the two files. `copied` receives the bytes copied by this call.
    [[nodiscard]] CopyStatus CopyFrom(int source, const std::string& sourceName,
                                      std::size_t maxBytes, std::size_t& copied);

    // Flushes (unless NoFlush) and renames the temporary file over the target, then closes it
    // and flushes the folder. A failure before the rename leaves the target as it was; once
    // the file has the target's name the commit has succeeded, and a close or folder flush
    // that fails after it is kept as Unconfirmed() (flushed files only: an unflushed one
    // whose close fails may be short, so that is a failure).
    [[nodiscard]] bool Commit();
    // As Commit, but never replaces anything: the file gets the target's name if that is
    // free, else the first free one of "name (2).ext", "name (3).ext" and so on, taken in one
    // step (a name that appears meanwhile is skipped, never overwritten). SavedAs() then
    // names it.
    [[nodiscard]] bool CommitAsNew();
    // Drops the temporary file; the target stays as it was. Safe to repeat.
    void Abort();

    // The last failure's one-line text; empty while there is none.
    [[nodiscard]] std::string Error() const;
    [[nodiscard]] const std::optional<Engine::FileError>& Failure() const { return failure; }
    // After a successful commit: why the disk did not confirm that the file and its name
    // survive a power cut, if it did not. The file is whole and in place.
    [[nodiscard]] const std::optional<Engine::FileError>& Unconfirmed() const {
        return unconfirmed;
    }
    [[nodiscard]] const std::filesystem::path& Target() const { return target; }
    [[nodiscard]] const std::filesystem::path& SavedAs() const { return savedAs; }

private:
    bool Fail(std::string_view action, const std::filesystem::path& path, int errorNumber);
    bool WriteAll(const std::byte* bytes, std::size_t size);
    bool Flush();
    bool Finish();
    bool KeepModeOfTarget();
    [[nodiscard]] std::filesystem::path Folder() const;
    [[nodiscard]] std::filesystem::path TemporaryName() const;

    const FileIo& io;
    std::filesystem::path target;
    Durability durability;
    std::filesystem::path namedTemporary;  // empty while the file is unnamed
    std::filesystem::path savedAs;
    int fd = -1;
    bool unnamed = false;
    bool kernelCopy = true;
    std::unique_ptr<std::byte[]> buffer;
    std::optional<Engine::FileError> failure;
    std::optional<Engine::FileError> unconfirmed;
};

// "name (n).ext" for the target "name.ext" (the number goes before the last dot; a name
// without one, or with only a leading one, gets it at the end).
[[nodiscard]] std::filesystem::path NumberedName(const std::filesystem::path& target, int number);

}  // namespace Larkspur::Platform
