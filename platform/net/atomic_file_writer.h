#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "platform/net/file_io.h"

namespace Larkspur::Platform {

// Writes a file so that its target only ever holds a complete file: the bytes go to a
// temporary file in the target's folder, and Commit() renames it over the target once every
// write, the flush to disk and the close have succeeded. Until then the target, an earlier
// copy included, is untouched; Abort() or destruction without a commit removes the temporary
// file again.
//
// Where the file system allows it the temporary file is unnamed (O_TMPFILE), so even a
// process that is killed mid-write leaves nothing behind; it is named only for the moment
// before the rename. Elsewhere it is a hidden name beside the target.
//
// One thread at a time; every failure is kept as a clear text in Error().
class AtomicFileWriter {
public:
    // Flush: the data reaches the disk before the rename, so even a power cut leaves either
    // the earlier copy or the whole new one. NoFlush skips that wait (it costs about as much
    // as the copy itself); the rename still makes the new file appear only when complete, and
    // only a power cut in the next seconds could leave it shorter.
    enum class Durability { Flush, NoFlush };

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

    // Flushes (unless NoFlush), closes and renames the temporary file over the target; the
    // close is checked too, as some file systems report a failed write only there.
    [[nodiscard]] bool Commit();
    // Drops the temporary file; the target stays as it was. Safe to repeat.
    void Abort();

    [[nodiscard]] const std::string& Error() const { return error; }
    [[nodiscard]] const std::filesystem::path& Target() const { return target; }

private:
    bool Fail(const std::string& what, int errorNumber);
    bool WriteAll(const std::byte* bytes, std::size_t size);
    [[nodiscard]] std::filesystem::path TemporaryName() const;

    const FileIo& io;
    std::filesystem::path target;
    Durability durability;
    std::filesystem::path namedTemporary;  // empty while the file is unnamed
    int fd = -1;
    bool unnamed = false;
    bool kernelCopy = true;
    std::unique_ptr<std::byte[]> buffer;
    std::string error;
};

}  // namespace Larkspur::Platform
