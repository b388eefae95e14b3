#pragma once

#include <string_view>

namespace Engine {

// The language every rich text is shaped for: it picks the forms that differ by language,
// such as Japanese or Chinese Han characters. The UI defines it and the service that selects
// the language implements it (Localization, bound as this type too), so a text learns its
// language from below without reading the localization above it. Main thread only.
class TextLanguage {
public:
    // The locale code ("ja"); empty when no language is selected.
    [[nodiscard]] virtual std::string_view TextLanguageCode() const = 0;

protected:
    TextLanguage() = default;
    ~TextLanguage() = default;
    TextLanguage(const TextLanguage&) = default;
    TextLanguage& operator=(const TextLanguage&) = default;
};

}  // namespace Engine
