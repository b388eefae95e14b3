#pragma once

#include <string>
#include <string_view>

#include "app/core/core_screens.h"
#include "app/core/saving_result.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"

namespace Engine {
class FileError;
enum class FileFault;
class Localization;
class Preferences;
}  // namespace Engine

namespace Larkspur {
class SoundsManager;
namespace Mods {
class InstalledMarks;
class ModDescriptionsSO;
struct ModDescription;
}  // namespace Mods
}  // namespace Larkspur

namespace Larkspur::Core {

// The core component. At start it restores the sound level ("soundLv", 1.0 when absent or not
// a number from 0 to 1) and the language ("locale", left alone when absent); half a second
// later it registers its two saving callbacks with the game bridge, once per run. It
// forwards catalogue lookups to the catalogue asset and turns the end of a saving into
// screens. The first preference save of a run that fails (a full or read-only disk) is told
// to the user with its cause ("msg_settings_no_space", "msg_settings_no_permission",
// "msg_settings_failed"); the running app keeps the choice. Main thread only.
class AppCore : public Engine::Component {
public:
    static constexpr std::string_view SoundLevelKey = "soundLv";
    static constexpr std::string_view LocaleKey = "locale";

    // Both throw std::out_of_range for an id outside the list (see ModDescriptionsSO).
    [[nodiscard]] const Mods::ModDescription& GetModDescription(int id) const;
    [[nodiscard]] const Mods::ModDescription& GetSubModDescription(int id) const;
    // How many mods the catalogue lists (ids 0 to ModCount() - 1).
    [[nodiscard]] int ModCount() const;

    // Ends the wait for a saving. Successful: the window manager hides the saving popup and
    // shows the install result and the message naming where the file was saved. Unsuccessful: the
    // saving popup goes, the screen below stays, and the message for the cause the plug-in's text
    // names goes on top (Mods::SavingFailureMessageKey; "msg_saving_failed" without one). None:
    // nothing.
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

    [[nodiscard]] static std::string_view SettingsNotSavedMessageKey(Engine::FileFault fault);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnPreferencesSaveFailed(const Engine::FileError& failure);
    Engine::Routine StartSteps();
    void EndSaving(SavingResult status, const std::string& error);
    [[nodiscard]] const Mods::ModDescriptionsSO& Catalogue() const;

    CoreScreens* screens = nullptr;
    SoundsManager* soundsManager = nullptr;
    Engine::Preferences* preferences = nullptr;
    Mods::InstalledMarks* installedMarks = nullptr;
    Engine::Localization* localization = nullptr;
    bool toldSettingsNotSaved = false;
    // Where the plug-in says it saved the file it reports next ("" when it does not say).
    std::string savedPath;
};

}  // namespace Larkspur::Core
