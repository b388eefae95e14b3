/*
 * Turns UTF-8 text into a byte string whose plain comparison follows a locale's collation order.
 * SortKey gets a collator from CollatorFor, which opens one per locale tag and keeps it, then
 * converts the text to UTF-16 and asks ICU for the key. Keys are comparable only when made for the
 * same locale.
 */
#include "platform/text/icu_text_collation.h"

#include <unicode/ucol.h>
#include <unicode/uloc.h>
#include <unicode/ustring.h>

#include <vector>

namespace Larkspur::Platform::Text {

void IcuTextCollation::CloseCollator::operator()(UCollator* collator) const {
    ucol_close(collator);
}

IcuTextCollation::IcuTextCollation() = default;
IcuTextCollation::~IcuTextCollation() = default;

UCollator* IcuTextCollation::CollatorFor(std::string_view locale) const {
    if (const auto found = collators.find(locale); found != collators.end()) {
        return found->second.get();
    }
    // The app's codes are language tags ("zh-Hans"); ICU opens its own ids ("zh_Hans").
    UErrorCode status = U_ZERO_ERROR;
    char id[ULOC_FULLNAME_CAPACITY] = {};
    const std::string tag(locale);
    uloc_forLanguageTag(tag.c_str(), id, sizeof id, nullptr, &status);
    if (U_FAILURE(status)) {
        id[0] = '\0';  // the root order
    }
    // ICU calls return at once when handed a failed status, so a tag error must be cleared before
    // opening.
    status = U_ZERO_ERROR;
    UCollator* opened = ucol_open(id, &status);
    if (U_FAILURE(status)) {
        opened = nullptr;
    }
    // A failed open is cached as null too, so it is not retried.
    collators.emplace(tag, std::unique_ptr<UCollator, CloseCollator>(opened));
    return opened;
}

std::string IcuTextCollation::SortKey(std::string_view text, std::string_view locale) const {
    UCollator* collator = CollatorFor(locale);
    UErrorCode status = U_ZERO_ERROR;
    // UTF-16 never needs more units than UTF-8 has bytes; the extra one leaves room for the
    // terminator.
    std::vector<UChar> wide(text.size() + 1);
    int32_t wideLength = 0;
    u_strFromUTF8WithSub(wide.data(), static_cast<int32_t>(wide.size()), &wideLength, text.data(),
                         static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    if (collator == nullptr || U_FAILURE(status)) {
        return std::string(text);  // no collator at all: code point order
    }
    // A first guess: 3 units give 28 bytes.
    std::string key(static_cast<std::size_t>(wideLength) * 4 + 16, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int32_t needed = ucol_getSortKey(collator, wide.data(), wideLength,
                                               reinterpret_cast<uint8_t*>(key.data()),
                                               static_cast<int32_t>(key.size()));
        // ICU returns the full size needed, terminator included, even when the buffer is too
        // small. If 40 is needed and 28 were given, the second pass gets exactly 40.
        if (needed <= static_cast<int32_t>(key.size())) {
            key.resize(static_cast<std::size_t>(needed > 0 ? needed - 1 : 0));  // without the 0
            return key;
        }
        key.assign(static_cast<std::size_t>(needed), '\0');
    }
    return key;
}

}  // namespace Larkspur::Platform::Text
