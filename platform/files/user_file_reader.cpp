/*
 * Reads one regular file whole into memory, within a size limit. The path is opened once and the
 * type, the size and the bytes all come from that descriptor, so a rename meanwhile cannot swap in
 * another file. A missing name gives no value, while every other failure is thrown.
 */
#include "platform/files/user_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>

#include "engine/files/file_error.h"

namespace Larkspur::Platform {

std::optional<std::string> ReadUserFile(const FileIo& io, const std::filesystem::path& path,
                                        std::size_t maxBytes) {
    OwnedDescriptor in{io, io.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0)};
    if (in.fd < 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        throw Engine::FileError("Cannot read", path, errno);
    }
    struct stat info {};
    if (::fstat(in.fd, &info) != 0) {
        throw Engine::FileError("Cannot read", path, errno);
    }
    if (!S_ISREG(info.st_mode)) {
        throw Engine::FileError(
            "Cannot read", path, S_ISDIR(info.st_mode) ? EISDIR : EINVAL,
            S_ISDIR(info.st_mode) ? "it is a folder, not a file" : "it is not a regular file");
    }
    const auto tooLarge = [&] {
        return Engine::FileError("Cannot read", path, EOVERFLOW,
                                 "it is larger than " + std::to_string(maxBytes) + " bytes");
    };
    // Refused before the buffer is made, so a huge file costs no memory.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        throw tooLarge();
    }
    // Read to the end rather than to the size seen: a file that grows meanwhile is still
    // bounded, one byte past the limit is enough to know.
    std::string text(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == text.size()) {
            if (text.size() > maxBytes) {
                throw tooLarge();
            }
            // With maxBytes 10 and a size seen of 3, the buffer grows 4, 8, 11; filling all 11
            // proves the file too large.
            text.resize(std::min(text.size() * 2, maxBytes + 1));
        }
        const ssize_t n = io.read(in.fd, text.data() + filled, text.size() - filled);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw Engine::FileError("Cannot read", path, errno);
        }
        // The spare byte lets an unchanged file reach its end here without growing the buffer.
        if (n == 0) {
            break;
        }
        filled += static_cast<std::size_t>(n);
    }
    // Drops the unused zero bytes; an empty file gives an empty string, not nullopt.
    text.resize(filled);
    return text;
}

}  // namespace Larkspur::Platform
