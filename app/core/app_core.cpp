#include "app/core/app_core.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "app/core/sounds_manager.h"
#include "app/mods/install_failure_message.h"
#include "app/mods/installed_marks.h"
#include "app/mods/minecraft_plugin.h"
#include "app/mods/mod_descriptions_so.h"
#include "engine/files/file_error.h"
#include "engine/injection/container.h"
#include "engine/localization/localization.h"
#include "engine/prefs/preferences.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/reflect.h"

namespace Larkspur::Core {

const Mods::ModDescriptionsSO& AppCore::Catalogue() const {
    if (modDescriptions == nullptr) {
        throw std::logic_error("AppCore on " + Object().Path() + " has no catalogue asset");
    }
    return *modDescriptions;
}

int AppCore::ModCount() const {
    return static_cast<int>(Catalogue().Data().size());
}

const Mods::ModDescription& AppCore::GetModDescription(int id) const {
    return Catalogue().GetByID(id);
}

const Mods::ModDescription& AppCore::GetSubModDescription(int id) const {
    return Catalogue().GetSubModByID(id);
}

void AppCore::Start() {
    Component::Start();
    StartRoutine(StartSteps(), "AppCore.Start");
}

void AppCore::OnDestroy() {
    Component::OnDestroy();
    preferences->SetSaveFailedHandler(nullptr);
}

// Told once per run: a language swipe or a slider writes again and again, and the cause does
// not change by repeating it. The running app keeps the user's choice either way.
void AppCore::OnPreferencesSaveFailed(const Engine::FileError& failure) {
    if (toldSettingsNotSaved) {
        return;
    }
    toldSettingsNotSaved = true;
    screens->ShowUniversalMessage(std::string(SettingsNotSavedMessageKey(failure.Fault())));
}

std::string_view AppCore::SettingsNotSavedMessageKey(Engine::FileFault fault) {
    switch (fault) {
        case Engine::FileFault::NoSpace:
            return "msg_settings_no_space";
        case Engine::FileFault::NoPermission:
            return "msg_settings_no_permission";
        case Engine::FileFault::Missing:
        case Engine::FileFault::NotAFolder:
        case Engine::FileFault::NameTooLong:
        case Engine::FileFault::Other:
            break;
    }
    return "msg_settings_failed";
}

Engine::Routine AppCore::StartSteps() {
    // A level that is not a finite number from 0 to 1 (a file edited by hand or by another
    // tool) is no level at all: it counts as missing, and the default is stored over it.
    const float stored = preferences->GetFloat(SoundLevelKey, 1.0f);
    const float level = std::isfinite(stored) && stored >= 0.0f && stored <= 1.0f ? stored : 1.0f;
    soundsManager->SetSoundLevel(level);
    // From here on a failed save loses a choice of the user's. The write-back above stores
    // what was there already (or the default), so its failure is only logged; it would also
    // come while the start hides the pages, message popup included.
    preferences->SetSaveFailedHandler(
        [this](const Engine::FileError& failure) { OnPreferencesSaveFailed(failure); });

    if (preferences->HasKey(LocaleKey)) {
        const std::string code = preferences->GetString(LocaleKey);
        // Matched as the system language is ("DE" or "de_DE" written by hand or by an older
        // version still mean "de"). A code that names no available locale finds none; the
        // localization keeps its selection (what it does with "no locale" is its own rule).
        localization->SetSelectedLocale(localization->MatchLocale(code));
    }

    co_await Engine::WaitSeconds{0.5};

    Mods::MinecraftPlugin::Instance(GetRuntime())
        .SetCallbacks([this] { SavingSucceful(); },
                      [this](std::string error) { SavingUnssucceful(error); },
                      [this](std::string path) { savedPath = std::move(path); });
}

void AppCore::SetSavingResult(SavingResult status) {
    EndSaving(status, {});
}

void AppCore::SavingSucceful() {
    installedMarks->ManualSaveSucceeded();
    SetSavingResult(SavingResult::Successful);
}

void AppCore::SavingUnssucceful(const std::string& error) {
    EndSaving(SavingResult::Unsuccessful, error);
}

void AppCore::EndSaving(SavingResult status, const std::string& error) {
    switch (status) {
        case SavingResult::Successful:
            screens->HideSavingPopup(std::exchange(savedPath, {}));
            break;
        case SavingResult::Unsuccessful:
            SavingFailed(Mods::SavingFailureMessageKey(error), error);
            break;
        case SavingResult::None:
            // No caller reports "none"; there is nothing to end.
            break;
    }
}

void AppCore::SavingFailed(std::string_view messageKey, const std::string& error) {
    // The result screen and "file_saved" belong to a success only.
    screens->HideSavingPopupAlone();
    if (!error.empty()) {
        GetRuntime().GetLog().Error(error);
    }
    screens->ShowUniversalMessage(std::string(messageKey));
}

void AppCore::Reflect(Engine::Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("modDescriptions", modDescriptions);
    reflector.Op("SavingSucceful", [this] { SavingSucceful(); });
}

void AppCore::Inject(Engine::Container& container) {
    Component::Inject(container);
    screens = &container.Resolve<CoreScreens>();
    soundsManager = &container.Resolve<SoundsManager>();
    preferences = &container.Resolve<Engine::Preferences>();
    installedMarks = &container.Resolve<Mods::InstalledMarks>();
    localization = &container.Resolve<Engine::Localization>();
}

}  // namespace Larkspur::Core
