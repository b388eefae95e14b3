#include "app/mods/saved_file_text.h"

#include <gtest/gtest.h>

#include <string>

namespace Larkspur::Mods {
namespace {

struct SavedFileCase {
    std::string text;
    std::string savedPath;
    std::string expected;
};

class SavedFileTextTest : public testing::TestWithParam<SavedFileCase> {};

TEST_P(SavedFileTextTest, NamesTheFolderAsShownAndTheFileWritten) {
    EXPECT_EQ(SavedFileText(GetParam().text, GetParam().savedPath), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SavedFileTextTest,
    testing::Values(SavedFileCase{"{1} in {0}.", "/home/u/Herunterladen/garden_snail (2).mcaddon",
                                  "garden_snail (2).mcaddon in Herunterladen."},
                    // The folder's last component only, spaces and accents kept.
                    SavedFileCase{"«{0}»", "/home/u/Téléchargements récents/a.mcaddon",
                                  "«Téléchargements récents»"},
                    // Placeholders repeat and come in any order; a name that looks like one stays.
                    SavedFileCase{"{0}/{1} {0}", "/d/{1}/x.mcaddon", "{1}/x.mcaddon {1}"},
                    SavedFileCase{"no placeholder {2}", "/d/x.mcaddon", "no placeholder {2}"}));

}  // namespace
}  // namespace Larkspur::Mods
