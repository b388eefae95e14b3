#pragma once

#include <string>
#include <string_view>

namespace Engine {

// The form texts are compared in when a user searches: case and accents do not count, so
// "cafe" finds "Café" and "ДЕРЕВО" finds "дерево". The platform's folding follows Unicode
// (utf8proc: compatibility normalization, case folding, combining marks removed); the
// engine's fallback folds ASCII letters only. Any thread: a folding keeps no state.
class TextFolding {
public:
    virtual ~TextFolding() = default;

    // `text` (UTF-8) in its folded form, as code points. Invalid UTF-8 folds as U+FFFD.
    [[nodiscard]] virtual std::u32string Fold(std::string_view text) const = 0;
};

class AsciiTextFolding final : public TextFolding {
public:
    [[nodiscard]] std::u32string Fold(std::string_view text) const override;
};

}  // namespace Engine
