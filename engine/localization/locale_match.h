#pragma once

#include <string_view>
#include <vector>

#include "engine/localization/locale.h"

namespace Engine {

// The locale of `locales` that a language code means, or null. Codes arrive as people and
// systems write them: "de", "DE", "de_DE", "de-DE", "de_DE.UTF-8", "sr_RS@latin", "zh_CN",
// "zh-Hans-CN". Matching ignores case, '_' and '-' are the same separator, and the charset
// (".UTF-8") and modifier ("@latin") are dropped. The language part must be equal; among the
// locales of that language the best one wins, the first in list order on a tie:
//   1. the whole code is equal ("pt-BR" for a "pt_BR" column);
//   2. the script is equal ("zh-Hans" for "zh_CN");
//   3. any locale of the language ("pt" for "pt_BR", "zh-Hans" for "zh_TW" when no
//      Traditional Chinese column exists: a Chinese reader gets Chinese, not English).
// Chinese is the one offered language whose region decides the script when a code names
// none: Taiwan, Hong Kong and Macao write Traditional ("hant"), everyone else Simplified.
// Any thread.
[[nodiscard]] const Locale* MatchLocale(const std::vector<const Locale*>& locales,
                                        std::string_view code);

// The first locale of `locales` that one of the codes of a priority list means ("gsw:de:en",
// the form of the LANGUAGE variable; a single code is a list of one), or null.
[[nodiscard]] const Locale* MatchFirstLocale(const std::vector<const Locale*>& locales,
                                             std::string_view codeList);

}  // namespace Engine
