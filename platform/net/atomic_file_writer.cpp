/*
 * Builds a file in its target's folder and puts it in place with a rename. The calls run Open,
 * then Write or CopyFrom as often as needed, then Commit; an `fd` of -1 means not open, and all
 * but Open refuse it. The temporary file is either unnamed, reachable only through `fd`, or listed
 * in `namedTemporary`, and Commit turns the first kind into the second before the rename. Abort
 * clears up both kinds, for the destructor and for a Commit that fails after it has begun.
 */
#include "platform/net/atomic_file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

namespace Larkspur::Platform {

namespace {

constexpr std::size_t FallbackBufferSize = std::size_t{1} << 20;
// Limits the tries for a free name in both Open and Commit; only EEXIST leads to another try.
constexpr int TemporaryNameAttempts = 32;
constexpr mode_t NewFileMode = 0666;  // narrowed by the umask, as for any new file

// These errors mean that this pair of files needs the read/write path; CopyFrom reports any other
// error, except an interruption, as a failure.
bool KernelCannotCopy(int errorNumber) {
    // Cross-device copies on older kernels, file systems without support, special files.
    return errorNumber == EXDEV || errorNumber == ENOSYS || errorNumber == EOPNOTSUPP ||
           errorNumber == EINVAL || errorNumber == EBADF;
}

}  // namespace

// `io` is kept as a reference, so the FileIo must outlive the writer, whose destructor may still
// call it.
AtomicFileWriter::AtomicFileWriter(const FileIo& io, std::filesystem::path target,
                                   Durability durability)
    : io(io), target(std::move(target)), durability(durability) {}

AtomicFileWriter::~AtomicFileWriter() {
    Abort();
}

// Returns false so that callers can return its result directly. They save errno first, because
// building the message may change it.
bool AtomicFileWriter::Fail(const std::string& what, int errorNumber) {
    error = what + ": " + std::strerror(errorNumber);
    return false;
}

// The name stays in the target's folder, since a rename cannot cross file systems. "data.zip"
// becomes ".data.zip.part-" followed by random digits.
std::filesystem::path AtomicFileWriter::TemporaryName() const {
    std::random_device random;
    const auto suffix = std::to_string(random()) + std::to_string(random());
    auto name = target;
    name.replace_filename("." + target.filename().string() + ".part-" + suffix);
    return name;
}

bool AtomicFileWriter::Open() {
    if (target.filename().empty()) {
        error = "Cannot write " + target.string() + ": not a file name";
        return false;
    }
    // A bare name such as "a.txt" has no parent path, so the current folder is used.
    const auto folder = target.has_parent_path() ? target.parent_path() : ".";
    // An unnamed file is given its name through /proc at the commit; without /proc it could
    // not be named, so it is not used.
    if (::access("/proc/self/fd", X_OK) == 0) {
        fd = io.open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, NewFileMode);
        if (fd >= 0) {
            unnamed = true;
            return true;
        }
    }
    // EOPNOTSUPP/EISDIR/EINVAL: no O_TMPFILE here; anything else is a real failure of the
    // folder, which the named file below reports in the same words.
    for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
        auto name = TemporaryName();
        // O_EXCL makes a name already in use fail with EEXIST instead of opening somebody else's
        // file.
        fd = io.open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, NewFileMode);
        if (fd >= 0) {
            namedTemporary = std::move(name);
            return true;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    const int failure = errno;
    return Fail("Cannot create a file in " + folder.string(), failure);
}

bool AtomicFileWriter::WriteAll(const std::byte* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = io.write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int failure = errno;
            return Fail("Cannot write " + target.string(), failure);
        }
        if (written == 0) {
            // A write of zero bytes would leave `size` unchanged and the loop running forever, so
            // it counts as an I/O error.
            return Fail("Cannot write " + target.string(), EIO);
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// After a failure part of `bytes` may already be in the temporary file, so the caller must not go
// on to Commit.
bool AtomicFileWriter::Write(std::span<const std::byte> bytes) {
    if (fd < 0) {
        error = "Cannot write " + target.string() + ": the file is not open";
        return false;
    }
    return WriteAll(bytes.data(), bytes.size());
}

// Moves at most one chunk per call, so callers repeat it until EndOfSource and count by `copied`,
// which stays 0 on failure. `maxBytes` must be above zero, as a copy of zero bytes reads as the
// end of the source.
AtomicFileWriter::CopyStatus AtomicFileWriter::CopyFrom(int source, const std::string& sourceName,
                                                        std::size_t maxBytes, std::size_t& copied) {
    copied = 0;
    if (fd < 0) {
        error = "Cannot write " + target.string() + ": the file is not open";
        return CopyStatus::WriteFailed;
    }
    while (kernelCopy) {
        const ssize_t n = io.copyRange(source, fd, maxBytes);
        if (n > 0) {
            copied = static_cast<std::size_t>(n);
            return CopyStatus::Copied;
        }
        if (n == 0) {
            return CopyStatus::EndOfSource;
        }
        if (errno == EINTR) {
            continue;
        }
        if (KernelCannotCopy(errno)) {
            // The flag is a member, so later calls go straight to the buffer. Both paths use the
            // descriptors' own offsets, so the copy continues where the kernel stopped.
            kernelCopy = false;  // nothing was copied by the failed call; go on by hand
            break;
        }
        // The kernel does not say which side failed; a full disk or quota is the target's.
        const int failure = errno;
        if (failure == ENOSPC || failure == EDQUOT || failure == EFBIG) {
            Fail("Cannot write " + target.string(), failure);
        } else {
            Fail("Cannot copy " + sourceName + " to " + target.string(), failure);
        }
        return CopyStatus::WriteFailed;
    }
    if (!buffer) {
        buffer = std::make_unique<std::byte[]>(FallbackBufferSize);
    }
    // A request for 4 MiB moves at most 1 MiB here; the caller asks again for the rest.
    const std::size_t want = std::min(maxBytes, FallbackBufferSize);
    ssize_t n;
    do {
        n = io.read(source, buffer.get(), want);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        const int failure = errno;
        Fail("Cannot read " + sourceName, failure);
        return CopyStatus::ReadFailed;
    }
    if (n == 0) {
        return CopyStatus::EndOfSource;
    }
    if (!WriteAll(buffer.get(), static_cast<std::size_t>(n))) {
        return CopyStatus::WriteFailed;
    }
    copied = static_cast<std::size_t>(n);
    return CopyStatus::Copied;
}

bool AtomicFileWriter::Commit() {
    if (fd < 0) {
        error = "Cannot write " + target.string() + ": the file is not open";
        return false;
    }
    // The flush and the close are where a full disk or a lost device often shows first; the
    // file is renamed only after both have succeeded.
    if (durability == Durability::Flush && io.fsync(fd) != 0) {
        const int failure = errno;
        Fail("Cannot write " + target.string(), failure);
        Abort();
        return false;
    }
    if (unnamed) {
        for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
            auto name = TemporaryName();
            // Linking needs the descriptor, so it comes before the close. A link cannot replace an
            // existing file, which is why the file gets a temporary name first and is then renamed
            // over the target.
            if (io.linkUnnamed(fd, name.c_str()) == 0) {
                namedTemporary = std::move(name);
                break;
            }
            if (errno != EEXIST) {
                break;
            }
        }
        // Still empty means that no try succeeded; errno is from the last one.
        if (namedTemporary.empty()) {
            const int failure = errno;
            Fail("Cannot replace " + target.string(), failure);
            Abort();
            return false;
        }
        unnamed = false;
    }
    // `fd` is cleared before the close so that Abort cannot close the same number twice, by which
    // time another file might have it.
    const int closing = std::exchange(fd, -1);
    // On Linux an interrupted close has already released the descriptor, so EINTR is not treated
    // as a failure.
    if (io.close(closing) != 0 && errno != EINTR) {
        const int failure = errno;
        Fail("Cannot write " + target.string(), failure);
        Abort();
        return false;
    }
    if (io.rename(namedTemporary.c_str(), target.c_str()) != 0) {
        const int failure = errno;
        Fail("Cannot replace " + target.string(), failure);
        Abort();
        return false;
    }
    // Nothing is left for the destructor's Abort to remove.
    namedTemporary.clear();
    return true;
}

// Closing is enough to make an unnamed file vanish; a named one must also be unlinked. `error` is
// left alone, so a message set before the call survives.
void AtomicFileWriter::Abort() {
    if (fd >= 0) {
        (void)io.close(std::exchange(fd, -1));
    }
    unnamed = false;
    if (!namedTemporary.empty()) {
        (void)io.unlink(namedTemporary.c_str());
        namedTemporary.clear();
    }
}

}  // namespace Larkspur::Platform
