/*
 * Translates errno values to their symbolic names and picks such names back out of free text, both
 * directions reading one table, so that a name ErrnoName gives is one LastErrnoNamedIn can find.
 */
#include "engine/files/errno_names.h"

#include <cerrno>

namespace Engine {
namespace {

struct Named {
    int number;
    std::string_view name;
};

// The causes a file operation of this app meets; others are reported by their text alone.
constexpr Named Names[] = {
    {EACCES, "EACCES"},
    {EPERM, "EPERM"},
    {EROFS, "EROFS"},
    {ENOSPC, "ENOSPC"},
    {EDQUOT, "EDQUOT"},
    {EFBIG, "EFBIG"},
    {ENOENT, "ENOENT"},
    {ENOTDIR, "ENOTDIR"},
    {EISDIR, "EISDIR"},
    {EEXIST, "EEXIST"},
    {ENAMETOOLONG, "ENAMETOOLONG"},
    {ELOOP, "ELOOP"},
    {EIO, "EIO"},
    {EINVAL, "EINVAL"},
    {EOVERFLOW, "EOVERFLOW"},
    {EXDEV, "EXDEV"},
    {EMFILE, "EMFILE"},
    {ENFILE, "ENFILE"},
    {EBUSY, "EBUSY"},
    {ETXTBSY, "ETXTBSY"},
};

bool IsWordCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::string_view ErrnoName(int errorNumber) {
    for (const Named& entry : Names) {
        if (entry.number == errorNumber) {
            return entry.name;
        }
    }
    return {};
}

int LastErrnoNamedIn(std::string_view text) {
    int found = 0;
    std::size_t foundAt = 0;
    for (const Named& entry : Names) {
        // A match at offset 0 ends the walk, since at - 1 would wrap to npos and search the whole
        // text again.
        for (std::size_t at = text.rfind(entry.name); at != std::string_view::npos;
             at = at == 0 ? std::string_view::npos : text.rfind(entry.name, at - 1)) {
            const std::size_t end = at + entry.name.size();
            // The EIO in "EIO_2" is rejected, as the underscore counts as part of the word.
            const bool alone = (at == 0 || !IsWordCharacter(text[at - 1])) &&
                               (end == text.size() || !IsWordCharacter(text[end]));
            if (alone) {
                // The test for 0 lets a first match at offset 0 count, where at > foundAt would be
                // false.
                if (found == 0 || at > foundAt) {
                    found = entry.number;
                    foundAt = at;
                }
                // The walk runs backwards, so earlier occurrences of this name cannot beat this
                // one.
                break;
            }
        }
    }
    return found;
}

}  // namespace Engine
