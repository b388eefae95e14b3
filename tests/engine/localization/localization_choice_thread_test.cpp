// A person's choice of language read on the localization's own thread: nothing changes until
// the new texts are in, then the selection, every listener and the choice's own callback
// follow in one dispatcher phase; a newer selection replaces a choice still being read.
#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/localization/language_files.h"
#include "engine/localization/localization.h"
#include "tests/support/runtime_fixture.h"

namespace Engine {
namespace {

const char* const Translations =
    "key,en,ru,pt\n"
    "file_saved,File saved,\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB,Arquivo salvo\n";
const char* const RussianSaved = "\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB";

// Joins a Localization that reads on its own thread with files whose "ru" entry can be held back.
// The tests steer two points separately: when the reading ends, by Release and WaitForReading, and
// when its outcome is applied, by Frames.
class LocalizationChoiceTest : public Testing::RuntimeFixture {
protected:
    // The order matters. The files must be there before AddTable, which reads the index and the
    // first language at once, and background reading is switched on afterwards, so the start
    // itself is not delayed. The files are filled without the lock because no other thread knows
    // them yet.
    LocalizationChoiceTest() {
        for (auto& [name, contents] : SplitByLanguage("Translations.csv", Translations)) {
            files["texts/" + name] = std::move(contents);
        }
        localization = std::make_unique<Localization>(runtime.GetLog());
        localization->AddTable(
            "Translations",
            LanguageFilesSource{"texts", [this](const std::string& path) { return Open(path); }});
        localization->ReadInBackground(runtime.Dispatcher());
        // The listener looks a text up while it is being told. An entry such as "changed pt:
        // Arquivo salvo" thus proves that the new texts were in place before the listeners ran.
        localization->SelectedLocaleChanged().AddListener([this](const Locale& l) {
            told.push_back("changed " + l.Code() + ": " +
                           localization->GetLocalizedString("file_saved"));
        });
    }
    // A test may end while "ru" is still held. Destroying the localization waits for its reading,
    // which would then never finish, so the hold is lifted before the members go.
    ~LocalizationChoiceTest() override { Release(); }

    const Locale* LocaleOf(const char* code) { return localization->GetLocale(code); }
    // Records the locale passed to the callback, which is the one selected in the end and not
    // always the one asked for.
    std::function<void(const Locale&)> Done() {
        return [this](const Locale& l) { told.push_back("done " + l.Code()); };
    }
    std::string Shown() {
        return localization->SelectedLocale()->Code() + ": " +
               localization->GetLocalizedString("file_saved");
    }

    // Reading "texts/ru.csv" waits until Release, so the test sees the time between.
    void HoldRussian() {
        // To be called before the choice; a reading that has already passed the check in Open is
        // not stopped any more.
        std::lock_guard lock(mutex);
        held = true;
    }
    void Release() {
        {
            // The flag changes under the mutex that the waiting thread holds while it checks it,
            // so the wake-up cannot fall between that check and the wait. The block ends before
            // the notification, so the woken thread can take the mutex at once.
            std::lock_guard lock(mutex);
            held = false;
        }
        released.notify_all();
    }

    std::unique_ptr<std::istream> Open(const std::string& path) {
        std::unique_lock lock(mutex);
        if (path == "texts/ru.csv") {
            // Waiting gives the mutex up, which lets Release set the flag. The condition is
            // checked again after each wake-up, and it lets the call straight through when nothing
            // is held.
            released.wait(lock, [this] { return !held; });
        }
        const auto file = files.find(path);
        if (file == files.end()) {
            throw std::runtime_error(path + ": no such file");
        }
        // The stream has its own copy of the text, so it can be read after the lock is gone and
        // the map may change meanwhile.
        return std::make_unique<std::istringstream>(file->second);
    }

    std::mutex mutex;
    std::condition_variable released;
    bool held = false;
    std::map<std::string, std::string> files;  // under `mutex` once the reading thread runs
    // Held by pointer so that a test can destroy it early, with an outcome still queued in the
    // dispatcher.
    std::unique_ptr<Localization> localization;
    std::vector<std::string> told;
};

TEST_F(LocalizationChoiceTest, NothingChangesUntilTheTextsAreInThenAllAtOnce) {
    HoldRussian();
    localization->ChooseLocale(LocaleOf("ru"), Done());
    // Runs the dispatcher while the reading is blocked, to show that frames alone do not apply a
    // choice.
    Frames(3);
    EXPECT_EQ(Shown(), "en: File saved");
    EXPECT_EQ(localization->TextLanguageCode(), "en");
    EXPECT_TRUE(told.empty());

    Release();
    // Waits for the reading only. Its outcome is queued and takes effect in the next frame, so the
    // check between the two must still find nothing told.
    localization->WaitForReading();
    EXPECT_TRUE(told.empty()) << "applied before the dispatcher ran";
    Frames(1);
    EXPECT_EQ(Shown(), std::string("ru: ") + RussianSaved);
    EXPECT_EQ(told,
              (std::vector<std::string>{std::string("changed ru: ") + RussianSaved, "done ru"}));
    // The first language's texts are held: going back needs no reading.
    localization->ChooseLocale(LocaleOf("en"), Done());
    EXPECT_EQ(Shown(), "en: File saved");
    EXPECT_EQ(told.back(), "done en");
}

TEST_F(LocalizationChoiceTest, ANewerSelectionReplacesAChoiceStillBeingRead) {
    HoldRussian();
    localization->ChooseLocale(LocaleOf("ru"), Done());
    localization->ChooseLocale(LocaleOf("pt"), Done());
    Release();
    localization->WaitForReading();
    Frames(1);
    EXPECT_EQ(Shown(), "pt: Arquivo salvo");
    // The first choice leaves no trace: neither its change nor its callback is told, although its
    // file was released and could be read.
    EXPECT_EQ(told, (std::vector<std::string>{"changed pt: Arquivo salvo", "done pt"}));

    // A selection of the language shown replaces a choice too.
    told.clear();
    HoldRussian();
    localization->ChooseLocale(LocaleOf("ru"), Done());
    // "pt" is already shown, so this causes no change event, yet it still withdraws the choice of
    // "ru". That is why nothing at all is told afterwards.
    localization->SetSelectedLocale(LocaleOf("pt"));
    Release();
    localization->WaitForReading();
    Frames(1);
    EXPECT_EQ(Shown(), "pt: Arquivo salvo");
    EXPECT_TRUE(told.empty());
}

TEST_F(LocalizationChoiceTest, AFileThatCannotBeReadKeepsTheLanguageShownAndSaysWhy) {
    {
        std::lock_guard lock(mutex);
        files.erase("texts/ru.csv");
    }
    localization->ChooseLocale(LocaleOf("ru"), Done());
    localization->WaitForReading();
    Frames(1);
    EXPECT_EQ(Shown(), "en: File saved");
    // The callback comes even after a failure and gets the locale that stays. The selection did
    // not change, so there is no "changed" entry.
    EXPECT_EQ(told, (std::vector<std::string>{"done en"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Error,
                                 "Cannot load the texts of \"ru\": texts/ru.csv: no such file; "
                                 "keeping \"en\""));
}

TEST_F(LocalizationChoiceTest, AReadingThatOutlivesTheLocalizationReachesNothing) {
    HoldRussian();
    localization->ChooseLocale(LocaleOf("ru"), Done());
    // Has to come before the reset, which would otherwise wait forever for a reading that is still
    // held.
    Release();
    localization.reset();  // waits for the reading, whose outcome is still queued
    // Runs the queued outcome after the localization is gone; it must neither touch the destroyed
    // object nor call the choice's callback.
    Frames(1);
    EXPECT_TRUE(told.empty());
}

}  // namespace
}  // namespace Engine
