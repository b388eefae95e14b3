#pragma once

#include <string>
#include <vector>

#include "engine/core/listener_list.h"
#include "engine/localization/localization.h"
#include "engine/scene/component.h"

namespace Engine {

class RichText;

// Shows the text of one key of a string table in the rich text on the same object, and shows
// it again whenever the selected language changes. Labels in the scene use it, so a screen's
// static texts need no code of their own. With `keys` set instead, it shows the texts of all
// of them as paragraphs, a blank line between (a mod's description). With `bold` set the text
// is shown bold, whatever the translation. Main thread only.
class LocalizedText : public Component {
public:
    [[nodiscard]] const std::string& Key() const { return key; }
    void SetKey(std::string value);
    void SetKeys(std::vector<std::string> value);
    void SetBold(bool value) {
        bold = value;
        if (IsActiveAndEnabled()) {
            Refresh();
        }
    }

    void Reflect(Reflector& reflector) override;
    void Inject(Container& container) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();

    std::string table = std::string(Localization::DefaultTable);
    std::string key;
    std::vector<std::string> keys;
    bool bold = false;
    Localization* localization = nullptr;
    ListenerId subscription = 0;
};

}  // namespace Engine
