/*
 * Checks how a mod's save name is cut out of its file name, how the catalogue hands out mods and
 * sub-mods by position, and how it is read from JSON. Good input is compared with the fields it
 * yields; bad input has to raise a ParseError that tells the JSON path and the line. FromJsonText
 * works from the text alone, while FromJson also takes a folder in which the named files must
 * exist. Temporary folders stand in for it in the last tests.
 */
#include "app/mods/mod_description.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/mods/mod_descriptions_so.h"
#include "tests/support/param_names.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Mods {
namespace {

struct SaveNameCase {
    std::string fileName;
    std::string saveName;
};

class SaveName : public ::testing::TestWithParam<SaveNameCase> {};

// Two different searches meet here: the first underscore starts the save name, the last dot gets
// the space. For "123_Name.old.ext" the text after the underscore is "Name.old.ext", and its last
// dot gives "Name.old .ext". Later underscores stay, as in "garden_snail .mcaddon", and either
// part around the dot may be empty.
TEST_P(SaveName, IsTheTextAfterTheFirstUnderscoreWithASpaceBeforeTheLastDot) {
    const ModDescription mod(GetParam().fileName);
    EXPECT_EQ(mod.GetSaveName(), GetParam().saveName);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SaveName,
    ::testing::Values(SaveNameCase{"ab_Name.ext", "Name .ext"},
                      SaveNameCase{"7_Name.ext", "Name .ext"},
                      SaveNameCase{"123_Name.old.ext", "Name.old .ext"},
                      SaveNameCase{"larkspur_garden_snail.mcaddon", "garden_snail .mcaddon"},
                      SaveNameCase{"a_.x", " .x"}, SaveNameCase{"ab_c.", "c ."}),
    [](const ::testing::TestParamInfo<SaveNameCase>& testCase) {
        return Engine::Testing::ParamName(testCase.param.fileName);
    });

class BrokenSaveName : public ::testing::TestWithParam<std::string> {};

// Building a ModDescription from a bad name must not throw: the failure waits until the save name
// is asked for, and the full file name stays readable after it.
TEST_P(BrokenSaveName, FailsOutOfRangeWhileTheFileNameStillReads) {
    const ModDescription mod(GetParam());
    EXPECT_THROW((void)mod.GetSaveName(), std::out_of_range);
    EXPECT_EQ(mod.GetFileName(), GetParam());
}

// The cases lack an underscore, start with one, or have no dot after it. In "ab.c_NoDotAfter" the
// one dot stands before the underscore, so it does not count. "_Leading.ext" shows that something
// must precede the underscore.
INSTANTIATE_TEST_SUITE_P(Names, BrokenSaveName,
                         ::testing::Values("NoUnderscore.ext", "_Leading.ext", "ab_NoDot",
                                           "ab.c_NoDotAfter", "", "a"),
                         [](const ::testing::TestParamInfo<std::string>& testCase) {
                             return Engine::Testing::ParamName(testCase.param);
                         });

// The two lists differ in length and in names, so a lookup in the wrong one shows up: id 1 exists
// among the mods but not among the sub-mods.
ModDescriptionsSO TwoAndOne() {
    return ModDescriptionsSO(
        {ModDescription("a_first.mcaddon"), ModDescription("a_second.mcaddon")},
        {ModDescription("s_sub.mcpack")});
}

TEST(Catalogue, LooksModsUpByPosition) {
    const ModDescriptionsSO catalogue = TwoAndOne();
    EXPECT_EQ(catalogue.GetByID(0).GetFileName(), "a_first.mcaddon");
    EXPECT_EQ(catalogue.GetByID(1).GetFileName(), "a_second.mcaddon");
}

TEST(Catalogue, SubModsComeFromTheirOwnList) {
    const ModDescriptionsSO catalogue = TwoAndOne();
    EXPECT_EQ(catalogue.GetSubModByID(0).GetFileName(), "s_sub.mcpack");
    EXPECT_THROW((void)catalogue.GetSubModByID(1), std::out_of_range)
        << "never falls through to the mods";
}

TEST(Catalogue, IdsOutsideTheListFail) {
    const ModDescriptionsSO catalogue = TwoAndOne();
    // With two mods the valid ids are 0 and 1. The loop tries the value just below, the one just
    // past the end, and one far away; a negative id must fail like the others.
    for (int id : {-1, 2, 100}) {
        EXPECT_THROW((void)catalogue.GetByID(id), std::out_of_range) << id;
    }
}

TEST(CatalogueData, ReadsEntriesInOrderWithTheirKeys) {
    const ModDescriptionsSO catalogue = ModDescriptionsSO::FromJsonText(R"({
      "data": [
        {"fileName": "p_one.mcaddon", "titleKey": "t1", "summaryKey": "s1",
         "paragraphKeys": ["p1", "p2"], "picture": "art/one.png"},
        {"fileName": "p_two.mcpack"}
      ],
      "subMods": [{"fileName": "q_sub.mcaddon"}]
    })");
    // An assertion that stops the test, because the lookups below need both entries to exist.
    ASSERT_EQ(catalogue.Data().size(), 2u);
    EXPECT_EQ(catalogue.GetByID(0).titleKey, "t1");
    EXPECT_EQ(catalogue.GetByID(0).paragraphKeys, (std::vector<std::string>{"p1", "p2"}));
    EXPECT_EQ(catalogue.GetByID(0).picture, "art/one.png");
    // This entry gives a file name and nothing else, so the keys, the paragraphs and the picture
    // are optional.
    EXPECT_EQ(catalogue.GetByID(1).GetFileName(), "p_two.mcpack");
    EXPECT_EQ(catalogue.GetSubModByID(0).GetFileName(), "q_sub.mcaddon");
}

// Leaving out "subMods" gives an empty list, whereas leaving out "data" is a fault, as the broken
// cases below show.
TEST(CatalogueData, SubModsMayBeLeftOut) {
    const ModDescriptionsSO catalogue =
        ModDescriptionsSO::FromJsonText(R"({"data": [{"fileName": "p_one.mcaddon"}]})");
    EXPECT_TRUE(catalogue.SubMods().empty());
}

// One faulty text with what the error must tell. The path may stand anywhere in the message and
// can carry the wording after it; the line counts from 1.
struct BadData {
    const char* text;
    const char* pathInMessage;
    int line;
};

class BrokenCatalogue : public ::testing::TestWithParam<BadData> {};

TEST_P(BrokenCatalogue, NamesThePathAndLineOfTheFault) {
    try {
        (void)ModDescriptionsSO::FromJsonText(GetParam().text);
        // Reached when the faulty text was read without an error. An exception of another type is
        // not caught here and fails the test as well.
        FAIL() << "accepted";
    } catch (const Engine::Json::ParseError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().pathInMessage), std::string::npos)
            << e.what();
        EXPECT_EQ(e.Where().line, GetParam().line) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenCatalogue,
    ::testing::Values(BadData{"[]", "$", 1}, BadData{"{\"subMods\": []}", "$.data", 1},
                      BadData{"{\"data\": {}}", "$.data", 1},
                      BadData{"{\"data\": [\n{\"fileName\": 3}]}", "$.data[0].fileName", 2},
                      BadData{"{\"data\": [\n{\"titleKey\": \"t\"}]}", "$.data[0].fileName", 2},
                      BadData{"{\"data\": [{\"fileName\": \"a_b.c\",\n \"fileNmae\": \"x\"}]}",
                              "$.data[0].fileNmae", 2},
                      BadData{"{\"data\": [{\"fileName\": \"a_b.c\", \"paragraphKeys\": [\n1]}]}",
                              "$.data[0].paragraphKeys[0]", 2},
                      BadData{"{\"data\": [], \"extra\": 1}", "$.extra", 1},
                      BadData{"{\"data\": [\n{\"fileName\": \"../a_b.c\"}]}",
                              "$.data[0].fileName: \"../a_b.c\" is not a plain file name", 2},
                      BadData{"{\"data\": [{\"fileName\": \"a_b.c\"},\n{\"fileName\": \"ab.c\"}]}",
                              "$.data[1].fileName: \"ab.c\" gives no save name", 2},
                      BadData{"{\"data\": [], \"subMods\": [{\"fileName\": \"_b.c\"}]}",
                              "$.subMods[0].fileName: \"_b.c\" gives no save name", 1},
                      BadData{"{\"data\": [{\"fileName\": \"a_bc\"}]}",
                              "$.data[0].fileName: \"a_bc\" gives no save name", 1}),
    // Some cases share a path: the index keeps them apart.
    [](const ::testing::TestParamInfo<BadData>& testCase) {
        return Engine::Testing::ParamName(testCase.param.pathInMessage) + "_" +
               std::to_string(testCase.index);
    });

TEST(CatalogueData, EveryFileNameMustBeAPackagedAddOn) {
    Engine::Testing::TempFolder addons;
    Engine::Testing::TempFolder::Write(addons / "a_Here.mcaddon", "packaged");
    const auto root = Engine::Json::Parse(
        R"({"data": [{"fileName": "a_Here.mcaddon"},
                     {"fileName": "b_Gone.mcaddon"}]})");
    try {
        (void)ModDescriptionsSO::FromJson(root, addons.Path());
        FAIL() << "accepted";
    } catch (const Engine::Json::ParseError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "$.data[1].fileName: \"b_Gone.mcaddon\" is not a packaged add-on (no such file "
                  "in addons/)");
        EXPECT_EQ(e.Where().line, 2);
    }
    // The same folder accepts a catalogue that names just the existing file, which shows that the
    // missing one caused the error above.
    EXPECT_EQ(
        ModDescriptionsSO::FromJson(
            Engine::Json::Parse(R"({"data": [{"fileName": "a_Here.mcaddon"}]})"), addons.Path())
            .Data()
            .size(),
        1u);
}

// The folder is listed once: what counts is still what opening the file would find.
TEST(CatalogueData, APackagedAddOnIsARegularFileOrALinkToOne) {
    Engine::Testing::TempFolder addons;
    Engine::Testing::TempFolder::Write(addons / "a_File.mcaddon", "packaged");
    std::filesystem::create_symlink(addons / "a_File.mcaddon", addons / "b_Link.mcaddon");
    std::filesystem::create_directory(addons / "c_Folder.mcaddon");
    // The target "gone" is never created, so this link has a fitting name but leads to no file.
    std::filesystem::create_symlink(addons / "gone", addons / "d_Dangling.mcaddon");
    // Reads a one-entry catalogue and turns a ParseError into false; other exceptions still fail
    // the test. The name goes into the JSON unescaped, so it must hold no quote or backslash. The
    // names used below all give a save name, which leaves the folder check to decide.
    const auto accepts = [&](const std::string& name) {
        try {
            (void)ModDescriptionsSO::FromJson(
                Engine::Json::Parse(R"({"data": [{"fileName": ")" + name + R"("}]})"),
                addons.Path());
            return true;
        } catch (const Engine::Json::ParseError&) {
            return false;
        }
    };
    EXPECT_TRUE(accepts("a_File.mcaddon"));
    EXPECT_TRUE(accepts("b_Link.mcaddon"));
    EXPECT_FALSE(accepts("c_Folder.mcaddon"));
    EXPECT_FALSE(accepts("d_Dangling.mcaddon"));
    EXPECT_FALSE(accepts("a_file.mcaddon"));  // names are matched exactly
}

}  // namespace
}  // namespace Larkspur::Mods
