#include "engine/core/utf8.h"

#include <cstdint>

namespace Engine {

namespace {
constexpr char32_t Replacement = 0xFFFD;
}

Utf8Sequence ReadUtf8(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        return {1, lead};
    }
    std::size_t length = 0;
    char32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return {};
    }
    if (pos + length > text.size()) {
        return {};
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[pos + k]);
        if ((next & 0xC0) != 0x80) {
            return {};
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < Smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return {};
    }
    return {length, cp};
}

namespace {

// UTF-8 validation as a state machine whose states are bit offsets into one 64-bit row per
// byte: the row holds, at each state's offset, the offset of the state that byte leads to.
// A step is a load and a shift, with no branch on the byte, which is what keeps checking the
// megabytes of the string table at every start fast (half of its bytes are not ASCII).
// Error is 0, so that every transition not listed below leads to it, and it leads nowhere.
enum Utf8State : unsigned {
    Error = 0,
    Accept = 6,
    Need1 = 12,    // one continuation byte to come
    Need2 = 18,    // two
    Need3 = 24,    // three
    AfterE0 = 30,  // then A0..BF (no overlong three-byte form)
    AfterED = 36,  // then 80..9F (no surrogate)
    AfterF0 = 42,  // then 90..BF (no overlong four-byte form)
    AfterF4 = 48,  // then 80..8F (nothing above U+10FFFF)
};

struct Utf8Transitions {
    std::uint64_t rows[256] = {};

    constexpr void Add(Utf8State from, unsigned first, unsigned last, Utf8State to) {
        for (unsigned byte = first; byte <= last; ++byte) {
            rows[byte] |= static_cast<std::uint64_t>(to) << from;
        }
    }
};

constexpr Utf8Transitions MakeTransitions() {
    Utf8Transitions t;
    t.Add(Accept, 0x00, 0x7F, Accept);
    t.Add(Accept, 0xC2, 0xDF, Need1);
    t.Add(Accept, 0xE0, 0xE0, AfterE0);
    t.Add(Accept, 0xE1, 0xEC, Need2);
    t.Add(Accept, 0xED, 0xED, AfterED);
    t.Add(Accept, 0xEE, 0xEF, Need2);
    t.Add(Accept, 0xF0, 0xF0, AfterF0);
    t.Add(Accept, 0xF1, 0xF3, Need3);
    t.Add(Accept, 0xF4, 0xF4, AfterF4);
    t.Add(Need1, 0x80, 0xBF, Accept);
    t.Add(Need2, 0x80, 0xBF, Need1);
    t.Add(Need3, 0x80, 0xBF, Need2);
    t.Add(AfterE0, 0xA0, 0xBF, Need1);
    t.Add(AfterED, 0x80, 0x9F, Need1);
    t.Add(AfterF0, 0x90, 0xBF, Need2);
    t.Add(AfterF4, 0x80, 0x8F, Need2);
    return t;
}

constexpr Utf8Transitions Transitions = MakeTransitions();

}  // namespace

static_assert(Accept == 6, "Utf8Checker starts in Accept");

bool Utf8Checker::Check(std::string_view piece) {
    // One step per byte without a branch on it, plain text included: measured on the string
    // table, skipping plain runs a word at a time or running two halves side by side was
    // slower, the branches costing more than the steps they saved.
    for (const char c : piece) {
        state = Transitions.rows[static_cast<unsigned char>(c)] >> (state & 63);
    }
    return (state & 63) != Error;
}

bool Utf8Checker::Valid(bool ended) const {
    return ended ? (state & 63) == Accept : (state & 63) != Error;
}

bool IsValidUtf8(std::string_view text, std::size_t* badOffset) {
    Utf8Checker checker;
    if (checker.Check(text) && checker.Valid(true)) {
        return true;
    }
    // Broken text is rare: find where its first bad sequence starts one sequence at a time.
    if (badOffset != nullptr) {
        std::size_t i = 0;
        while (i < text.size()) {
            const std::size_t length = ReadUtf8(text, i).length;
            if (length == 0) {
                break;
            }
            i += length;
        }
        *badOffset = i;
    }
    return false;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Sequence sequence = ReadUtf8(text, i);
        out.push_back(sequence.length == 0 ? Replacement : sequence.codePoint);
        i += sequence.length == 0 ? 1 : sequence.length;
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        cp = Replacement;
    }
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) {
        AppendUtf8(out, cp);
    }
    return out;
}

}  // namespace Engine
