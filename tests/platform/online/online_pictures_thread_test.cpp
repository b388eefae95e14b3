// Online mods' pictures end to end against a real nginx: each is downloaded on the HTTP
// client's worker and polled from the main thread, so this runs under ThreadSanitizer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/online/online_server_fixture.h"

namespace Larkspur::Testing {
namespace {

namespace fs = std::filesystem;
using Engine::Testing::TempFolder;

// A demo picture has about 200 bytes, and nginx counts the headers against the rate too:
// "late" pictures take a second or two, "slow" ones far longer than any test waits.
constexpr std::string_view Locations = R"(
    location ^~ /late/pictures/ { limit_rate 200; }
    location ^~ /slow/pictures/ { limit_rate 10; }
)";

const std::string Placeholder = "art/online_placeholder.png";
const std::string Cached = "cache/pictures/*.png";
const std::string FirstItem = "ModSelectScrollViewItem[8].picture";
const std::string FirstPage =
    "/Canvas/Screens/Descriptions/Description8/Body/Viewport/Content/Picture";

// One nginx for the suite, serving the publishing tool's demo mods (catalogue positions 8 on)
// from catalogues whose pictures come at once ("good"), in a second or two ("late"), hardly at
// all ("slow", eight mods), or whose first picture is not the one the index states: other
// bytes of the same size ("mismatch") or more bytes than stated ("oversize").
class OnlinePicturesTest : public OnlineServerFixture {
protected:
    static void SetUpTestSuite() {
        OnlineServerFixture::SetUpTestSuite();
        server = std::make_unique<NginxServer>(Locations);
        MakeDemo("three", 3);
        MakeDemo("eight", 8);
        for (const char* name : {"good", "late", "mismatch", "oversize"}) {
            Publish(name, "three");
        }
        Publish("slow", "eight");
        const fs::path first = fs::path("pictures") / "demo_0001.png";
        std::string bytes = TempFolder::Read(Site("mismatch") / first);
        bytes.back() = static_cast<char>(bytes.back() ^ 1);
        TempFolder::Write(Site("mismatch") / first, bytes);
        TempFolder::Write(Site("oversize") / first,
                          TempFolder::Read(Site("oversize") / first) + "and more");
    }

    // One start of the app on `data` with the catalogue at `url`, walked to the end of the mod
    // list (the online items in view), then `lines`.
    static std::string AtTheOnlineItems(const TempFolder& data, const std::string& url,
                                        const std::vector<std::string>& lines) {
        return Start(data, url,
                     Joined({"catalogue wait", "wait 8", "click MainMenuView.modsButton",
                             "frames 2", "scroll /Canvas/Screens/Mods/List 30"},
                            lines));
    }

    // The pictures the cache folder holds, temporary files included.
    static std::vector<std::string> CachedPictures(const TempFolder& data) {
        return TempFolder::Names(data / "cache/pictures");
    }
};

TEST_F(OnlinePicturesTest, APictureReplacesThePlaceholderOnItsItemAndItsOpenPage) {
    TempFolder data;
    EXPECT_EQ(
        AtTheOnlineItems(data, IndexUrl("late"),
                         {"expect picture " + FirstItem + " " + Placeholder,
                          "expect picture ModSelectScrollViewItem[7].picture "
                          "art/mods/*.png",
                          "random 1", "click ModSelectScrollViewItem[8].descriptionButton",
                          "frames 2", "expect picture " + FirstPage + " " + Placeholder,
                          "pictures wait", "expect picture " + FirstPage + " " + Cached,
                          "key escape", "frames 2", "expect picture " + FirstItem + " " + Cached,
                          "expect picture ModSelectScrollViewItem[10].picture " + Cached}),
        "");
    EXPECT_EQ(CachedPictures(data).size(), 3u);
}

TEST_F(OnlinePicturesTest, AtMostFourDownloadAtATime) {
    TempFolder data;
    // Rows 8 to 15 are online mods; the list keeps items for the rows in view and three
    // above them, so eight pictures are wanted at once.
    EXPECT_EQ(AtTheOnlineItems(data, IndexUrl("slow"),
                               {"frames 2", "expect pictures 4 4", "wait 1", "expect pictures 4 4",
                                "expect picture " + FirstItem + " " + Placeholder}),
              "");
    EXPECT_TRUE(CachedPictures(data).empty());
}

TEST_F(OnlinePicturesTest, TheCachedPictureShowsAtTheNextStartWithTheServerDown) {
    TempFolder data;
    ASSERT_EQ(AtTheOnlineItems(data, IndexUrl("good"),
                               {"pictures wait", "expect picture " + FirstItem + " " + Cached}),
              "");
    EXPECT_EQ(AtTheOnlineItems(data, DownUrl("/good/index.json"),
                               {"expect log cannot fetch the index", "expect pictures 0 0",
                                "expect picture " + FirstItem + " " + Cached,
                                "expect picture ModSelectScrollViewItem[10].picture " + Cached}),
              "");
}

struct BadPicture {
    const char* name;
    const char* catalogue;
    const char* logged;
};

class BadPictureTest : public OnlinePicturesTest, public testing::WithParamInterface<BadPicture> {};

// The bad picture's mod keeps the placeholder, its file never reaches the cache, and the list
// does not ask for it again when its item comes back into view; the good ones arrive.
TEST_P(BadPictureTest, KeepsThePlaceholderAndWritesNothing) {
    TempFolder data;
    EXPECT_EQ(
        AtTheOnlineItems(data, IndexUrl(GetParam().catalogue),
                         {"pictures wait", "expect logcount 1 cannot be shown",
                          std::string("expect logcount 1 /demo_0001.png: ") + GetParam().logged,
                          "expect log the picture of demo-0001 cannot be shown",
                          "expect picture " + FirstItem + " " + Placeholder,
                          "expect picture ModSelectScrollViewItem[9].picture " + Cached,
                          // A search that shows one packaged mod frees every online row.
                          "type ModFinder.searchField snail", "frames 2",
                          "expect count "
                          "/Canvas/Screens/Mods/List 1",
                          "key escape", "frames 2", "scroll /Canvas/Screens/Mods/List 30", "wait 1",
                          "expect pictures 0 0", "expect logcount 0 cannot be shown",
                          "expect picture " + FirstItem + " " + Placeholder}),
        "");
    EXPECT_EQ(CachedPictures(data).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadPictureTest,
    testing::Values(BadPicture{"HashMismatch", "mismatch", "its SHA-256 is not the one expected"},
                    BadPicture{"Oversize", "oversize", "the body is larger than"}),
    [](const testing::TestParamInfo<BadPicture>& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace Larkspur::Testing
