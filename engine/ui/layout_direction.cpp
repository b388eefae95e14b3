#include "engine/ui/layout_direction.h"

#include "engine/localization/localization.h"
#include "engine/localization/writing_direction.h"

namespace Engine {

void LayoutDirection::SetRightToLeft(bool value) {
    if (value == rightToLeft) {
        return;
    }
    rightToLeft = value;
    ++revision;
}

void LayoutDirection::Follow(Localization& localization) {
    if (const Locale* selected = localization.SelectedLocale()) {
        SetRightToLeft(IsRightToLeftLanguage(selected->Code()));
    }
    (void)localization.SelectedLocaleChanged().AddListener(
        [this](const Locale& locale) { SetRightToLeft(IsRightToLeftLanguage(locale.Code())); });
}

}  // namespace Engine
