#pragma once

#include <string_view>

namespace Engine {

class LayoutDirection;
class Localization;

// Whether a language code ("ar", "fa_IR", "ur-PK", "pa-Arab", "az_AZ.UTF-8") names a language
// written from right to left: one of the languages whose usual script runs that way (Arabic,
// Persian, Hebrew, Urdu, Pashto, Sindhi, Uyghur, Yiddish, Dhivehi, Central Kurdish, Syriac),
// or any language whose script subtag is such a script (Arab, Hebr, Thaa, Syrc, Nkoo, Adlm,
// Rohg). A Latin or Cyrillic script subtag wins over the language ("ku-Latn", "uz-Cyrl").
// Case and the separator ('_' or '-') do not matter. A fixed table rather than ICU because
// the engine uses the standard library only and the list of such scripts does not move.
// Any thread.
[[nodiscard]] bool IsRightToLeftLanguage(std::string_view code);

// Sets the UI's reading direction from the selected locale's language, now and after every
// change of the selection: the localization hands the direction down to the UI. The
// localization must outlive the direction or never change its selection after it is gone
// (both live as long as the app). Main thread only.
void FollowWritingDirection(LayoutDirection& direction, Localization& localization);

}  // namespace Engine
