#pragma once

#include <string>
#include <string_view>

#include "app/core/saving_result.h"
#include "app/core/saving_screens.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"

namespace Engine {
class Localization;
class Preferences;
}  // namespace Engine

namespace Larkspur {
class SoundsManager;
namespace Mods {
class ModDescriptionsSO;
struct ModDescription;
}  // namespace Mods
}  // namespace Larkspur

namespace Larkspur::Core {

// The core component. At start it restores the sound level ("soundLv", 1.0 when absent or not
// a number from 0 to 1) and the language ("locale", left alone when absent); half a second
// later it registers its two saving callbacks with the game bridge, once per run. It
// forwards catalogue lookups to the catalogue asset and turns the end of a saving into
// screens. Main thread only.
class AppCore : public Engine::Component {
public:
    static constexpr std::string_view SoundLevelKey = "soundLv";
    static constexpr std::string_view LocaleKey = "locale";
    // The message shown after a failed saving.
    static constexpr std::string_view SavingFailedMessageKey = "msg_saving_failed";

    // Both throw std::out_of_range for an id outside the list (see ModDescriptionsSO).
    [[nodiscard]] const Mods::ModDescription& GetModDescription(int id) const;
    [[nodiscard]] const Mods::ModDescription& GetSubModDescription(int id) const;

    // Ends the wait for a saving. Successful: the window manager hides the saving popup and
    // shows the install result and "file_saved". Unsuccessful: the saving popup goes, the
    // screen below stays, and the message "msg_saving_failed" goes on top. None: nothing.
    void SetSavingResult(SavingResult status);
    // The game bridge's success callback.
    void SavingSucceful();
    // The game bridge's error callback: the plug-in's text is written as an error line
    // after the saving popup is hidden and before the message is shown.
    void SavingUnssucceful(const std::string& error);
    // Ends a saving that failed on the app's side (the add-on could not be copied, so the
    // plug-in never got it): the saving popup goes, `error` is written as an error line, and
    // the universal message `messageKey` goes on top of the screen below.
    void SavingFailed(std::string_view messageKey, const std::string& error);

    Mods::ModDescriptionsSO* modDescriptions = nullptr;

    void Reflect(Engine::Reflector& reflector) override;
    void Inject(Engine::Container& container) override;

protected:
    void Start() override;

private:
    Engine::Routine StartSteps();
    void EndSaving(SavingResult status, const std::string& error);
    [[nodiscard]] const Mods::ModDescriptionsSO& Catalogue() const;

    SavingScreens* savingScreens = nullptr;
    SoundsManager* soundsManager = nullptr;
    Engine::Preferences* preferences = nullptr;
    Engine::Localization* localization = nullptr;
};

}  // namespace Larkspur::Core
