#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/text/text_collation.h"

struct UCollator;

namespace Larkspur::Platform::Text {

// Sort keys from ICU's collator for the locale (CLDR's rules for each of the app's
// languages). ICU rather than the C library's strcoll: strcoll needs the locale generated on
// the machine (most desktops have only their own, and C.UTF-8 sorts by code point), while
// ICU carries every language's order with it, so the order is the same on every machine.
// Collators are opened once per locale and kept. One thread at a time.
class IcuTextCollation final : public Engine::TextCollation {
public:
    IcuTextCollation();
    ~IcuTextCollation() override;

    [[nodiscard]] std::string SortKey(std::string_view text,
                                      std::string_view locale) const override;

private:
    struct CloseCollator {
        void operator()(UCollator* collator) const;
    };
    UCollator* CollatorFor(std::string_view locale) const;

    mutable std::map<std::string, std::unique_ptr<UCollator, CloseCollator>, std::less<>> collators;
};

}  // namespace Larkspur::Platform::Text
