/*
 * Replaces a file as a whole through a chain of system calls, each reporting 0 or its errno. The
 * data goes to a temporary file that is written, flushed and closed before it is renamed over the
 * target; the folder is flushed last, so that the new name lasts too. Once the temporary file is
 * open, a failure up to the rename closes and removes it before std::system_error is thrown.
 */
#include "engine/files/file_ops.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace Engine {
namespace {

class PosixFileOps final : public FileOps {
public:
    int Open(const std::filesystem::path& path, int& fd) override {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        return fd < 0 ? errno : 0;
    }
    int Write(int fd, const char* data, std::size_t size, std::size_t& written) override {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            written = 0;
            return errno;
        }
        written = static_cast<std::size_t>(n);
        return 0;
    }
    int Sync(int fd) override { return ::fsync(fd) == 0 ? 0 : errno; }
    int Close(int fd) override { return ::close(fd) == 0 ? 0 : errno; }
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    }
    int SyncDirectory(const std::filesystem::path& directory) override {
        // A bare file name such as "a.txt" has an empty parent path, which stands for the current
        // folder.
        const int fd =
            ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            return errno;
        }
        // Takes errno before the close, which may overwrite it.
        const int result = ::fsync(fd) == 0 ? 0 : errno;
        ::close(fd);
        return result;
    }
    int Remove(const std::filesystem::path& path) override {
        return ::unlink(path.c_str()) == 0 ? 0 : errno;
    }
};

[[noreturn]] void Fail(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

}  // namespace

FileOps& SystemFileOps() {
    static PosixFileOps ops;  // stateless
    return ops;
}

void WriteFileAtomically(FileOps& ops, const std::filesystem::path& path,
                         std::string_view contents) {
    const std::filesystem::path temp = path.string() + ".tmp";
    int fd = -1;
    if (const int e = ops.Open(temp, fd)) {
        Fail(e, "cannot create " + temp.string());
    }
    auto abandon = [&](int error, const std::string& what) {
        if (fd >= 0) {
            ops.Close(fd);
        }
        ops.Remove(temp);
        Fail(error, what);
    };
    std::size_t done = 0;
    while (done < contents.size()) {
        std::size_t written = 0;
        const int e = ops.Write(fd, contents.data() + done, contents.size() - done, written);
        if (e == EINTR) {
            continue;
        }
        // Zero bytes without an error could repeat this loop forever, so that counts as EIO.
        if (e != 0 || written == 0) {
            abandon(e != 0 ? e : EIO, "cannot write " + temp.string());
        }
        // A write may take less than asked: with 4 of 10 bytes taken, the next one starts at byte
        // 4 and asks for 6.
        done += written;
    }
    if (const int e = ops.Sync(fd)) {
        abandon(e, "cannot flush " + temp.string());
    }
    const int closeError = ops.Close(fd);
    // The descriptor is given up even when the close failed; -1 keeps `abandon` from closing it
    // again.
    fd = -1;
    if (closeError != 0) {
        abandon(closeError, "cannot close " + temp.string());
    }
    if (const int e = ops.Rename(temp, path)) {
        abandon(e, "cannot replace " + path.string());
    }
    // The rename is done; a failed folder flush only weakens crash safety, but we still say so.
    if (const int e = ops.SyncDirectory(path.parent_path())) {
        // No `abandon` here: the temporary file has already become the target.
        Fail(e, "cannot flush the folder of " + path.string());
    }
}

}  // namespace Engine
