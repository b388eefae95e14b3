/*
 * Keeps the RichText on the same object filled with localized text. Refresh does all the work: it
 * looks the texts up, joins them and hands over the result. It runs on enabling, on a locale
 * change and when a setter is called while the component is active. Inject has to come before
 * OnEnable, which uses the service pointer.
 */
#include "engine/localization/localized_text.h"

#include <stdexcept>

#include "engine/injection/container.h"
#include "engine/scene/reflect.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rich_text.h"

namespace Engine {

void LocalizedText::Reflect(Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("table", table);
    reflector.Field("key", key);
    reflector.Field("keys", keys);
    reflector.Field("bold", bold);
}

void LocalizedText::Inject(Container& container) {
    Component::Inject(container);
    localization = &container.Resolve<Localization>();
}

void LocalizedText::SetKey(std::string value) {
    key = std::move(value);
    // While inactive the value is only stored; OnEnable refreshes later.
    if (IsActiveAndEnabled()) {
        Refresh();
    }
}

void LocalizedText::SetKeys(std::vector<std::string> value) {
    keys = std::move(value);
    if (IsActiveAndEnabled()) {
        Refresh();
    }
}

void LocalizedText::OnEnable() {
    Component::OnEnable();
    // Subscribed only while shown: a hidden label catches up when it is shown again.
    subscription =
        localization->SelectedLocaleChanged().AddListener([this](const Locale&) { Refresh(); });
    Refresh();
}

void LocalizedText::OnDisable() {
    Component::OnDisable();
    // The listener captures `this`, so it must not stay registered beyond the enabled period.
    localization->SelectedLocaleChanged().RemoveListener(subscription);
}

void LocalizedText::Refresh() {
    auto* text = Object().GetComponent<RichText>();
    if (text == nullptr) {
        throw std::logic_error("LocalizedText on " + Object().Path() +
                               " has no RichText beside it");
    }
    std::string shown;
    // `key` is ignored as soon as `keys` has an entry.
    if (keys.empty()) {
        shown = localization->GetLocalizedString(table, key);
    }
    for (const std::string& each : keys) {
        if (!shown.empty()) {
            shown += "\n\n";
        }
        shown += localization->GetLocalizedString(table, each);
    }
    // One pair of tags encloses all the paragraphs.
    text->SetText(bold ? "<b>" + shown + "</b>" : std::move(shown));
}

}  // namespace Engine
