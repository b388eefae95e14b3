/*
 * Runs the core component inside a whole scene and checks what reaches the sounds, the locale, the
 * screens and the Java plug-in. Stored preferences are read in the first frame, so a test writes
 * them before the scene starts. The plug-in's callbacks are registered half a second later, and a
 * saving then ends through that proxy or by a direct call to the core, with the same screens as a
 * result. Screen texts are recorded as plain strings in screenCalls, which the tests compare
 * whole, so a message shown twice or out of turn fails them.
 */
#include "app/core/app_core.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <limits>
#include <string>
#include <vector>

#include "tests/support/app_scene_fixture.h"

namespace Larkspur::Core {
namespace {

class AppCoreTest : public Testing::AppSceneFixture {
protected:
    [[nodiscard]] std::size_t SetCallbacksCalls() const {
        return java.CallsOf("SetCallbacks").size();
    }
    // Compares the whole recorded text, message included: "SetMessage File saved" does not match
    // an entry that holds another message.
    [[nodiscard]] int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : screenCalls.calls) {
            n += c == call ? 1 : 0;
        }
        return n;
    }
    // The manual install's state: the install screen is up with the saving popup over it.
    void ShowInstallWithSavingPopup() {
        // The popup is shown last, so it lies over the install screen. The record is cleared after
        // that, which leaves in it just what the tested step adds.
        Start();
        windows->ShowMainScreen();
        windows->ShowInstallModScreen(1);
        windows->ShowSavingPopup();
        screenCalls.calls.clear();
    }
};

TEST_F(AppCoreTest, AFirstRunTurnsSoundOnAtFullLevelAndStoresIt) {
    const Engine::Locale* startup = localization.SelectedLocale();
    runtime.StartScene();
    // Starting the scene runs no Start yet, so the sound is still off here; the frame below
    // switches it on.
    EXPECT_FALSE(SoundsManager::IsSoundOn());
    Frames(1);
    EXPECT_FLOAT_EQ(sounds->SoundLevel(), 1.0f);
    EXPECT_TRUE(SoundsManager::IsSoundOn());
    EXPECT_TRUE(preferences.HasKey("soundLv"));
    EXPECT_FLOAT_EQ(preferences.GetFloat("soundLv"), 1.0f);
    // With no locale stored, the one selected at startup stays.
    EXPECT_EQ(localization.SelectedLocale(), startup);
}

TEST_F(AppCoreTest, AStoredLevelOfZeroLeavesClicksSilent) {
    // Zero is a valid stored level and differs from a missing key, which would give the default of
    // 1.0.
    preferences.SetFloat("soundLv", 0.0f);
    Start(1);
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
    EXPECT_FALSE(SoundsManager::IsSoundOn());
    sounds->PlayClick();
    // The click is not played at all, rather than played at volume zero.
    EXPECT_TRUE(audio.History().empty());
}

TEST_F(AppCoreTest, AStoredLocaleIsSelectedInTheFirstFrame) {
    preferences.SetString("locale", "ru");
    runtime.StartScene();
    EXPECT_EQ(localization.SelectedLocale()->Code(), "en");
    Frames(1);
    EXPECT_EQ(localization.SelectedLocale()->Code(), "ru");
}

TEST_F(AppCoreTest, AStoredLocaleWrittenAsASystemCodeSelectsItsLanguage) {
    // The language is found in spite of the upper case, the region and the encoding suffix:
    // "RU_ru.UTF-8" comes down to "ru".
    preferences.SetString("locale", "RU_ru.UTF-8");
    Start(1);
    EXPECT_EQ(localization.SelectedLocale()->Code(), "ru");
}

TEST_F(AppCoreTest, AStoredLocaleThatNamesNoLocaleLeavesTheSelection) {
    preferences.SetString("locale", "xx");
    Start(1);
    EXPECT_EQ(localization.SelectedLocale()->Code(), "en");
}

TEST_F(AppCoreTest, RegistersTheSavingCallbacksOnceHalfASecondAfterStart) {
    runtime.StartScene();
    // Start runs in frame 1 (t = 1/60 s); 0.5 s later is frame 31.
    Frames(30);
    EXPECT_EQ(SetCallbacksCalls(), 0u);
    Frames(1);
    ASSERT_EQ(SetCallbacksCalls(), 1u);
    EXPECT_EQ(java.CallsOf("SetCallbacks")[0].arguments,
              std::vector<std::string>{"<proxy com.mcpe.revevuzi.ReVevuziCallback>"});
    // Two more seconds of frames would show a registration that repeats.
    Frames(120);
    EXPECT_EQ(SetCallbacksCalls(), 1u);
}

TEST_F(AppCoreTest, ThePluginsSuccessReportEndsTheSavingThroughTheRegisteredCallback) {
    ShowInstallWithSavingPopup();
    // By frame 31 the callbacks are registered; before that there is no proxy to invoke.
    Frames(31);
    ASSERT_NE(java.lastProxy, nullptr);
    java.lastProxy->Invoke("onSuccess", {});
    EXPECT_FALSE(Shown(*saving));
    EXPECT_TRUE(Shown(*result));
    EXPECT_EQ(Count("SetMessage File saved"), 1);
}

TEST_F(AppCoreTest, ASuccessfulSavingShowsTheResultAndTheSavedMessageOnceEach) {
    ShowInstallWithSavingPopup();
    appCore->SavingSucceful();
    EXPECT_FALSE(Shown(*saving));
    EXPECT_FALSE(Shown(*install));
    EXPECT_TRUE(Shown(*result));
    EXPECT_EQ(PageOf(*result)->HidePage(), PageOf(*install)) << "the result replaced the install";
    EXPECT_TRUE(Shown(*message)) << "the message is on top";
    EXPECT_EQ(screenCalls.calls, std::vector<std::string>{"SetMessage File saved"});
    // The message was shown after the result, yet the result is the last page in the record, so
    // showing a message must not add a page there.
    EXPECT_EQ(Record().Showed().back(), PageOf(*result));
}

TEST_F(AppCoreTest, AFailedSavingHidesThePopupLogsTheErrorAndShowsItsOwnMessage) {
    ShowInstallWithSavingPopup();
    appCore->SavingUnssucceful("disk full");
    EXPECT_FALSE(Shown(*saving));
    EXPECT_TRUE(Shown(*install)) << "the install screen stays";
    EXPECT_FALSE(Shown(*result));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "disk full"));
    EXPECT_EQ(screenCalls.calls, std::vector<std::string>{"SetMessage Not saved"});
    EXPECT_TRUE(Shown(*message));
    EXPECT_EQ(Record().Showed().back(), PageOf(*install));
}

// The plug-in's report names its cause by the errno's name, as a phone's IOException text
// does; the message says that cause, and a report that names none gets the general one.
TEST_F(AppCoreTest, AFailedSavingsMessageSaysTheCauseThePluginsReportNames) {
    // Each pair is a report and the message expected for it. EACCES and EROFS share one text, and
    // the errno's name may stand in brackets or in the open. EIO is a real errno without a text of
    // its own, so it gets the general one. "ENOSPCE" begins with ENOSPC, so the name has to match
    // as a whole word and not as a part of one.
    const std::pair<std::string, std::string> cases[] = {
        {"ApplyMod: Cannot write /d/x: No space left on device (ENOSPC)", "Save: full"},
        {"ApplyMod: Cannot create a file in /d: Permission denied (EACCES)", "Save: refused"},
        {"open failed: EROFS (Read-only file system)", "Save: refused"},
        {"ApplyMod: Cannot create the folder /d: it is a link to a folder that does not exist "
         "(ENOENT)",
         "Save: missing"},
        {"ApplyMod: Cannot create the folder /d: Not a directory (ENOTDIR)", "Save: not a folder"},
        {"ApplyMod: Cannot save /d/x: File name too long (ENAMETOOLONG)", "Save: too long"},
        {"ApplyMod: Cannot write /d/x: Input/output error (EIO)", "Not saved"},
        {"the game said no", "Not saved"},
        {"ENOSPCE is no errno", "Not saved"},
    };
    ShowInstallWithSavingPopup();
    for (const auto& [report, text] : cases) {
        // The failure hides the popup, so each round has to show it again; the record is cleared
        // afterwards to hold one round's message.
        windows->ShowSavingPopup();
        screenCalls.calls.clear();
        appCore->SavingUnssucceful(report);
        EXPECT_EQ(screenCalls.calls, std::vector<std::string>{"SetMessage " + text}) << report;
        windows->HideUniversalMessage();
    }
}

// On a full or read-only disk a setting cannot be stored: the user learns it once, with its
// cause, and the running app keeps the choice.
struct SettingsFault {
    // Becomes the last part of the test's name, where GoogleTest accepts letters, digits and
    // underscores.
    const char* name;
    // The errno with which the fake file layer fails a replace.
    int error;
    const char* message;
};

class AppCoreSettingsFaultTest : public AppCoreTest,
                                 public ::testing::WithParamInterface<SettingsFault> {};

TEST_P(AppCoreSettingsFaultTest, APreferenceThatCannotBeSavedIsToldOnceWithItsCause) {
    // Set before the start, so that the write-back of the level during the start already meets the
    // fault.
    durableFiles.failReplaceWith = GetParam().error;
    Start();  // the start's write-back of the stored level fails too, and is only logged
    windows->ShowMainScreen();
    // The failure during the start reaches no screen and must not use up the one message the user
    // gets.
    EXPECT_TRUE(screenCalls.calls.empty());
    // The first change after the start is the one that brings the message.
    sounds->SetSoundLevel(0.5f);
    EXPECT_EQ(screenCalls.calls,
              std::vector<std::string>{std::string("SetMessage ") + GetParam().message});
    EXPECT_TRUE(Shown(*message));
    // A second failing store, under another key. With the level set to zero below, three stores
    // fail after the start, and the message still counts one.
    EXPECT_FALSE(preferences.SetString("locale", "ru"));
    sounds->SetSoundLevel(0.0f);
    EXPECT_EQ(Count(std::string("SetMessage ") + GetParam().message), 1) << "told once";
    EXPECT_FLOAT_EQ(sounds->SoundLevel(), 0.0f) << "the running app keeps the choice";
    EXPECT_FALSE(SoundsManager::IsSoundOn());
}

// ENOSPC and EROFS have messages of their own, while EIO falls back to the general one.
INSTANTIATE_TEST_SUITE_P(Faults, AppCoreSettingsFaultTest,
                         ::testing::Values(SettingsFault{"DiskFull", ENOSPC, "Settings: full"},
                                           SettingsFault{"ReadOnly", EROFS, "Settings: refused"},
                                           SettingsFault{"DeviceError", EIO,
                                                         "Settings: not saved"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AppCoreTest, ThePluginsErrorReportTakesTheFailurePath) {
    ShowInstallWithSavingPopup();
    Frames(31);
    ASSERT_NE(java.lastProxy, nullptr);
    // The text holds no errno name, so the general message is shown although the words describe a
    // full disk.
    java.lastProxy->Invoke("onError", {"no space left"});
    EXPECT_FALSE(Shown(*saving));
    EXPECT_FALSE(Shown(*result));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "no space left"));
    EXPECT_EQ(screenCalls.calls, std::vector<std::string>{"SetMessage Not saved"});
}

TEST_F(AppCoreTest, CatalogueLookupsForwardToTheirLists) {
    Start(1);
    EXPECT_EQ(appCore->GetModDescription(2).GetFileName(), "m_two.mcaddon");
    EXPECT_EQ(appCore->GetSubModDescription(0).GetFileName(), "s_sub.mcpack");
    // The scene holds three mods and one sub-mod, so 3 and 1 are the first indexes past the ends.
    // Both lookups throw instead of returning an empty description.
    EXPECT_THROW((void)appCore->GetModDescription(3), std::out_of_range);
    EXPECT_THROW((void)appCore->GetSubModDescription(1), std::out_of_range);
}

// What another tool or a hand edit can leave under "soundLv": none of it is a level, so it
// counts as missing and the default replaces it.
class StoredLevelTest : public AppCoreTest, public ::testing::WithParamInterface<float> {};

TEST_P(StoredLevelTest, ThatIsNotANumberFromZeroToOneCountsAsMissing) {
    preferences.SetFloat("soundLv", GetParam());
    Start(1);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    EXPECT_TRUE(SoundsManager::IsSoundOn());
    // The default is also written back, so the bad value is gone from the store and not just
    // ignored for this run.
    EXPECT_FLOAT_EQ(preferences.GetFloat("soundLv"), 1.0f);
}

// NaN compares false with everything, so a check of the form "below 0 or above 1" would let it
// through. Infinity and 1.5 lie above the range, -0.5 below it.
INSTANTIATE_TEST_SUITE_P(Levels, StoredLevelTest,
                         ::testing::Values(std::numeric_limits<float>::quiet_NaN(),
                                           std::numeric_limits<float>::infinity(), -0.5f, 1.5f));

}  // namespace
}  // namespace Larkspur::Core
