/*
 * Accepts or rejects a file name and renders a name as printable text, both working byte by byte
 * without decoding UTF-8.
 */
#include "engine/services/plain_file_name.h"

#include <algorithm>
#include <array>

namespace Engine {

namespace {

constexpr std::size_t MaxFileNameBytes = 255;

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > MaxFileNameBytes) {
        return false;
    }
    return std::ranges::none_of(name, [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c == '/' || c == '\\' || IsControl(c);
    });
}

std::string PrintableFileName(std::string_view name) {
    static constexpr std::array<char, 16> hex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                 '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    std::string out;
    // Enough when nothing is escaped; each escaped byte takes four.
    out.reserve(name.size());
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        // Escaping the backslash keeps the output unambiguous: a newline becomes \x0a, while a
        // name that literally contains the text \x0a becomes \x5cx0a.
        if (IsControl(c) || c == '\\') {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xf];
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace Engine
