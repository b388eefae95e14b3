/*
 * Finds a path's MIME type by comparing its ending with each extension in the table.
 */
#include "platform/desktop/addon_file_types.h"

#include <algorithm>
#include <cctype>

namespace Larkspur::Platform::Desktop {

std::optional<std::string_view> AddonMimeType(std::string_view path) {
    for (const AddonFileType& type : AddonFileTypes) {
        const std::string_view ext = type.extension;
        // The strict comparison rejects a bare ".mcpack" and keeps the iterator inside the path.
        // Only the path is lowered, so table extensions must be lower case.
        if (path.size() > ext.size() &&
            std::equal(
                ext.begin(), ext.end(), path.end() - static_cast<std::ptrdiff_t>(ext.size()),
                [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); })) {
            return type.mimeType;
        }
    }
    return std::nullopt;
}

}  // namespace Larkspur::Platform::Desktop
