#include "platform/sim/game_plugin/atomic_file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <system_error>
#include <vector>

namespace Larkspur::Platform::Sim {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t BufferBytes = std::size_t{1} << 20;

std::string Cause(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// Closes the descriptor it owns.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    [[nodiscard]] int Get() const { return fd; }
    [[nodiscard]] bool Valid() const { return fd >= 0; }
    // Returns the errno of a failed close, 0 on success.
    int Close() {
        if (fd < 0) {
            return 0;
        }
        const int result = ::close(fd);
        fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd;
};

// Removes the temporary file unless the copy was committed.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string path) : path(std::move(path)) {}
    ~TemporaryFile() {
        if (!committed) {
            ::unlink(path.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    [[nodiscard]] const std::string& Path() const { return path; }
    void Commit() { committed = true; }

private:
    std::string path;
    bool committed = false;
};

// Writes all of `size` bytes, retrying short writes and interruptions. `writeCount` counts
// the write calls so that a fault can hit the Nth one. Returns 0 or the errno.
int WriteAll(int fd, const char* data, std::size_t size, int& writeCount, const CopyFault& fault) {
    while (size > 0) {
        ++writeCount;
        if (fault.step == CopyFault::Step::Write && writeCount == fault.writeNumber) {
            return fault.error;
        }
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

}  // namespace

std::optional<std::string> CopyFileAtomically(const fs::path& source, const fs::path& target,
                                              const CopyFault& fault) {
    FileDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.Valid()) {
        const int error = errno;
        if (error == ENOENT) {
            return "source file not found: " + source.string();
        }
        return "cannot read " + source.string() + ": " + Cause(error);
    }
    struct stat info {};
    if (::fstat(in.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return "source is not a regular file: " + source.string();
    }

    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code folderError;
    fs::create_directories(folder, folderError);
    if (folderError) {
        return "cannot create folder " + folder.string() + ": " + folderError.message();
    }

    // A hidden name of fixed length, so that a long target name cannot make it too long.
    std::string pattern = (folder / ".larkspur-save-XXXXXX.part").string();
    FileDescriptor out(::mkostemps(pattern.data(), 5, O_CLOEXEC));
    if (!out.Valid()) {
        return "cannot write in " + folder.string() + ": " + Cause(errno);
    }
    TemporaryFile temporary(pattern);
    const std::string what = "cannot save " + target.string() + ": ";
    // mkostemps makes the file private to the owner; a saved download is readable by all.
    (void)::fchmod(out.Get(), 0644);

    std::vector<char> buffer(BufferBytes);
    int writeCount = 0;
    for (;;) {
        const ssize_t got = ::read(in.Get(), buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return "cannot read " + source.string() + ": " + Cause(errno);
        }
        if (got == 0) {
            break;
        }
        if (const int error = WriteAll(out.Get(), buffer.data(), static_cast<std::size_t>(got),
                                       writeCount, fault);
            error != 0) {
            return what + Cause(error);
        }
    }

    if (fault.step == CopyFault::Step::Sync) {
        return what + Cause(fault.error);
    }
    if (::fsync(out.Get()) != 0) {
        return what + Cause(errno);
    }
    if (const int error = out.Close(); error != 0) {
        return what + Cause(error);
    }
    if (fault.step == CopyFault::Step::Rename) {
        return what + Cause(fault.error);
    }
    if (::rename(temporary.Path().c_str(), target.c_str()) != 0) {
        return what + Cause(errno);
    }
    temporary.Commit();
    // Make the rename itself durable; the copy is complete either way, so a folder that
    // cannot be synced is not an error.
    if (FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        dir.Valid()) {
        (void)::fsync(dir.Get());
    }
    return std::nullopt;
}

}  // namespace Larkspur::Platform::Sim
