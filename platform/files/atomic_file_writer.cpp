#include "platform/files/atomic_file_writer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <utility>

namespace Larkspur::Platform {

namespace {

constexpr std::size_t FallbackBufferSize = std::size_t{1} << 20;
constexpr int TemporaryNameAttempts = 32;
// Far more copies of one name than anyone keeps; beyond it a save is refused, not looped.
constexpr int MaxNumberedNames = 9999;
constexpr mode_t NewFileMode = 0666;  // narrowed by the umask, as for any new file

bool KernelCannotCopy(int errorNumber) {
    // Cross-device copies on older kernels, file systems without support, special files.
    return errorNumber == EXDEV || errorNumber == ENOSYS || errorNumber == EOPNOTSUPP ||
           errorNumber == EINVAL || errorNumber == EBADF;
}

// Marks the temporary file as being written, for RemoveLeftoverFiles in another run. A file
// system without locks only loses that mark, so a failure here does not stop the write.
void MarkLive(int fd) {
    (void)::flock(fd, LOCK_EX | LOCK_NB);
}

// As MarkLive, for a file that had a name before it had the lock: another instance's clean-up
// may have found it unlocked in between. False when that clean-up has it (it holds the lock,
// or has already removed the name), so the caller makes another; once the lock is ours and
// the file still has its name, no clean-up can take it any more.
bool ClaimNamed(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        return errno != EWOULDBLOCK;
    }
    struct stat info {};
    return ::fstat(fd, &info) != 0 || info.st_nlink > 0;
}

bool IsLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

}  // namespace

bool AtomicFileWriter::IsTemporaryName(std::string_view name) {
    if (!name.starts_with(TemporaryPrefix) ||
        name.size() != TemporaryPrefix.size() + TemporarySuffixLength) {
        return false;
    }
    name.remove_prefix(TemporaryPrefix.size());
    return std::all_of(name.begin(), name.end(), IsLowerHex);
}

std::filesystem::path NumberedName(const std::filesystem::path& target, int number) {
    const std::string name = target.filename().string();
    const std::size_t dot = name.rfind('.');
    const std::string suffix = " (" + std::to_string(number) + ")";
    std::string numbered = dot == std::string::npos || dot == 0
                               ? name + suffix
                               : name.substr(0, dot) + suffix + name.substr(dot);
    auto path = target;
    path.replace_filename(numbered);
    return path;
}

AtomicFileWriter::AtomicFileWriter(const FileIo& io, std::filesystem::path target,
                                   Durability durability)
    : io(io), target(std::move(target)), durability(durability) {}

AtomicFileWriter::~AtomicFileWriter() {
    Abort();
}

std::string AtomicFileWriter::Error() const {
    return failure ? std::string(failure->what()) : std::string();
}

bool AtomicFileWriter::Fail(std::string_view action, const std::filesystem::path& path,
                            int errorNumber) {
    failure.emplace(action, path, errorNumber);
    return false;
}

std::filesystem::path AtomicFileWriter::Folder() const {
    return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

std::filesystem::path AtomicFileWriter::TemporaryName() const {
    // Fixed length whatever the target's name, so a long name cannot make it too long.
    std::random_device random;
    const std::uint64_t value = (std::uint64_t{random()} << 32) ^ random();
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(value));
    return Folder() / (std::string(TemporaryPrefix) + suffix);
}

bool AtomicFileWriter::Open() {
    failure.reset();
    if (target.filename().empty()) {
        return Fail("Cannot write", target, EISDIR);
    }
    const auto folder = Folder();
    // An unnamed file is given its name through /proc at the commit; without /proc it could
    // not be named, so it is not used.
    if (::access("/proc/self/fd", X_OK) == 0) {
        fd = io.open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, NewFileMode);
        if (fd >= 0) {
            unnamed = true;
            MarkLive(fd);
            return true;
        }
    }
    // EOPNOTSUPP/EISDIR/EINVAL: no O_TMPFILE here; anything else is a real failure of the
    // folder, which the named file below reports in the same words.
    for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
        auto name = TemporaryName();
        fd = io.open(name.c_str(), O_CREAT | O_EXCL | O_NOFOLLOW | O_WRONLY | O_CLOEXEC,
                     NewFileMode);
        if (fd >= 0) {
            if (!ClaimNamed(fd)) {
                (void)io.close(std::exchange(fd, -1));
                continue;
            }
            namedTemporary = std::move(name);
            return true;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    const int error = errno;
    return Fail("Cannot create a file in", folder, error);
}

bool AtomicFileWriter::WriteAll(const std::byte* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = io.write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            return Fail("Cannot write", target, error);
        }
        if (written == 0) {
            return Fail("Cannot write", target, EIO);
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool AtomicFileWriter::Write(std::span<const std::byte> bytes) {
    if (fd < 0) {
        return Fail("Cannot write", target, EBADF);
    }
    return WriteAll(bytes.data(), bytes.size());
}

AtomicFileWriter::CopyStatus AtomicFileWriter::CopyFrom(int source, const std::string& sourceName,
                                                        std::size_t maxBytes, std::size_t& copied) {
    copied = 0;
    if (fd < 0) {
        Fail("Cannot write", target, EBADF);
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
            kernelCopy = false;  // nothing was copied by the failed call; go on by hand
            break;
        }
        // The kernel does not say which side failed; a full disk or quota is the target's.
        const int error = errno;
        if (Engine::FileFaultOf(error) == Engine::FileFault::NoSpace) {
            Fail("Cannot write", target, error);
        } else {
            Fail("Cannot copy " + sourceName + " to", target, error);
        }
        return CopyStatus::WriteFailed;
    }
    if (!buffer) {
        buffer = std::make_unique<std::byte[]>(FallbackBufferSize);
    }
    const std::size_t want = std::min(maxBytes, FallbackBufferSize);
    ssize_t n;
    do {
        n = io.read(source, buffer.get(), want);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        const int error = errno;
        Fail("Cannot read", sourceName, error);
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

// The flush is where a full disk or a lost device often shows first; nothing is named before
// it has succeeded.
bool AtomicFileWriter::Flush() {
    if (fd < 0) {
        return Fail("Cannot write", target, EBADF);
    }
    if (durability == Durability::Flush && io.fsync(fd) != 0) {
        const int error = errno;
        Fail("Cannot write", target, error);
        Abort();
        return false;
    }
    return true;
}

// After the file has its final name: the close (some file systems report a failed write
// only there) and the folder flush, which makes the new name itself survive a power cut.
// The whole file is under its name by now, so what fails here does not undo the save: it is
// kept as Unconfirmed() for a warning. Only an unflushed file whose close fails may be short,
// and that stays a failure.
bool AtomicFileWriter::Finish() {
    const int closing = std::exchange(fd, -1);
    if (io.close(closing) != 0 && errno != EINTR) {
        const int error = errno;
        if (durability == Durability::NoFlush) {
            return Fail("Cannot write", savedAs, error);
        }
        unconfirmed.emplace("Cannot confirm the write of", savedAs, error);
    }
    if (io.syncFolder(Folder().c_str()) != 0) {
        const int error = errno;
        // Some file systems cannot flush a folder at all; their names are as safe as they get.
        if (error != EINVAL && error != EOPNOTSUPP && !unconfirmed) {
            unconfirmed.emplace("Cannot flush the folder of", savedAs, error);
        }
    }
    return true;
}

// A replaced file keeps the permissions its owner gave it (a private 0600 stays private),
// rather than the umask's default for a new file.
bool AtomicFileWriter::KeepModeOfTarget() {
    struct stat info {};
    if (fd < 0 || ::lstat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return true;  // nothing to keep (a missing descriptor is the flush's to report)
    }
    if (::fchmod(fd, info.st_mode & 07777) != 0) {
        const int error = errno;
        Fail("Cannot replace", target, error);
        Abort();
        return false;
    }
    return true;
}

bool AtomicFileWriter::Commit() {
    unconfirmed.reset();
    if (!KeepModeOfTarget() || !Flush()) {
        return false;
    }
    if (unnamed) {
        for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
            auto name = TemporaryName();
            if (io.linkUnnamed(fd, name.c_str()) == 0) {
                namedTemporary = std::move(name);
                break;
            }
            if (errno != EEXIST) {
                break;
            }
        }
        if (namedTemporary.empty()) {
            const int error = errno;
            Fail("Cannot replace", target, error);
            Abort();
            return false;
        }
        unnamed = false;
    }
    // Renamed while still open and locked, so no cleaner of another run takes it meanwhile.
    if (io.rename(namedTemporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        Fail("Cannot replace", target, error);
        Abort();
        return false;
    }
    namedTemporary.clear();
    savedAs = target;
    return Finish();
}

bool AtomicFileWriter::CommitAsNew() {
    unconfirmed.reset();
    if (!Flush()) {
        return false;
    }
    for (int number = 1; number <= MaxNumberedNames; ++number) {
        const auto candidate = number == 1 ? target : NumberedName(target, number);
        const int result = unnamed ? io.linkUnnamed(fd, candidate.c_str())
                                   : io.renameNoReplace(namedTemporary.c_str(), candidate.c_str());
        if (result == 0) {
            savedAs = candidate;
            unnamed = false;
            // An unnamed file's descriptor still holds it; the name is all it ever had.
            namedTemporary.clear();
            return Finish();
        }
        if (errno != EEXIST) {
            const int error = errno;
            Fail("Cannot save", candidate, error);
            Abort();
            return false;
        }
    }
    failure.emplace("Cannot save", target, EEXIST,
                    "every numbered name up to " + std::to_string(MaxNumberedNames) + " is taken");
    Abort();
    return false;
}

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
