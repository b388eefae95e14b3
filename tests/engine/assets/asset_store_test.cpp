/*
 * Reads files back through the store from a temporary folder, as a whole and as a stream, and
 * checks that a missing file raises an error naming it.
 */
#include "engine/assets/asset_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/temp_folder.h"

namespace Engine {
namespace {

class AssetStoreTextTest : public ::testing::Test {
protected:
    void Write(const std::string& name, const std::string& text) {
        // Binary mode keeps line ends as given, and the temporary stream closes with the
        // statement, so the store finds the complete file.
        std::ofstream(folder / name, std::ios::binary) << text;
    }

    Testing::TempFolder folder;
    AssetStore store{folder.Path()};
};

TEST_F(AssetStoreTextTest, ReadsAFileWholeOrOpensItForReading) {
    // The length is passed because of the zero byte, at which the string would otherwise end after
    // 7 characters.
    const std::string text("key,en\n\0x,\xC3\xA9\r\n", 14);
    Write("t.csv", text);
    Write("empty.txt", "");
    EXPECT_EQ(store.ReadText("t.csv"), text);
    EXPECT_EQ(store.ReadText("empty.txt"), "");
    const auto in = store.OpenText("t.csv");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*in), {}), text);
}

TEST_F(AssetStoreTextTest, AMissingFileIsNamed) {
    // The unary plus turns each lambda into a function pointer, giving the list one element type.
    for (const auto& read : {+[](const AssetStore& s) { (void)s.ReadText("gone.csv"); },
                             +[](const AssetStore& s) { (void)s.OpenText("gone.csv"); }}) {
        try {
            read(store);
            ADD_FAILURE() << "read";
        } catch (const AssetError& e) {
            EXPECT_STREQ(e.what(), "gone.csv: no such asset file");
        }
    }
}

}  // namespace
}  // namespace Engine
