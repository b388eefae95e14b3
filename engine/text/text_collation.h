#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Alphabetical order as a language sorts (German "Ä" beside "A", Swedish after "Z"; Japanese
// kana in gojūon order). The platform's collation is ICU's; the engine's fallback orders by
// code point. One thread at a time (the mod list makes its keys on a worker).
class TextCollation {
public:
    virtual ~TextCollation() = default;

    // A key whose byte order (std::string's <) is the order of the texts in `locale` (a
    // locale code such as "de" or "zh-Hans"; unknown or empty: the root order). Keys made for
    // one locale compare only with keys of the same locale.
    [[nodiscard]] virtual std::string SortKey(std::string_view text,
                                              std::string_view locale) const = 0;
};

class CodePointCollation final : public TextCollation {
public:
    // UTF-8's byte order is code point order.
    [[nodiscard]] std::string SortKey(std::string_view text,
                                      std::string_view locale) const override {
        (void)locale;
        return std::string(text);
    }
};

}  // namespace Engine
