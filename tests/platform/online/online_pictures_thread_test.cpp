// Online mods' pictures end to end against a real nginx: each is downloaded on the HTTP
// client's worker and polled from the main thread, so this runs under ThreadSanitizer.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/headless_session.h"
#include "tests/support/nginx_server.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Testing {
namespace {

namespace fs = std::filesystem;
using Engine::Testing::TempFolder;

const std::string Tool =
    "/usr/bin/python3 '" + std::string(LARKSPUR_SOURCE_DIR) + "/tools/publish_catalogue.py'";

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
class OnlinePicturesTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        server = std::make_unique<NginxServer>(Locations);
        work = std::make_unique<TempFolder>();
        const std::string dir = work->Path().string();
        RunTool(Tool + " keygen --out '" + dir + "/keys'");
        RunTool(Tool + " demo --mods 3 --out '" + dir + "/three'");
        RunTool(Tool + " demo --mods 8 --out '" + dir + "/eight'");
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
    static void TearDownTestSuite() {
        server.reset();
        work.reset();
    }

    static fs::path Site(const std::string& name) { return server->Site() / name; }

    static void Publish(const std::string& name, const std::string& source) {
        const std::string dir = work->Path().string();
        RunTool(Tool + " build --source '" + dir + "/" + source + "' --base-url '" +
                server->Url("/" + name + "/") + "' --key '" + dir + "/keys/catalogue.key' --out '" +
                Site(name).string() + "' --serial 1");
    }

    // One start of the app on `data` with the catalogue at `url`, walked to the end of the mod
    // list (the online items in view), then `lines`.
    static std::string AtTheOnlineItems(const TempFolder& data, const std::string& url,
                                        const std::vector<std::string>& lines) {
        Platform::AppOptions options;
        options.dataDir = data.Path().string();
        options.catalogueUrl = url;
        options.caFile = server->CaFile().string();
        options.catalogueKey = (work->Path() / "keys/catalogue.pub").string();
        options.adsInit = false;
        std::vector<std::string> all = {"catalogue wait", "wait 8", "click MainMenuView.modsButton",
                                        "frames 2", "scroll /Canvas/Screens/Mods/List 30"};
        all.insert(all.end(), lines.begin(), lines.end());
        return RunHeadlessSession(options, all);
    }

    // The pictures the cache folder holds, temporary files included.
    static std::vector<std::string> CachedPictures(const TempFolder& data) {
        std::vector<std::string> names;
        const fs::path folder = data.Path() / "cache" / "pictures";
        if (fs::is_directory(folder)) {
            for (const auto& entry : fs::directory_iterator(folder)) {
                names.push_back(entry.path().filename().string());
            }
        }
        return names;
    }

    static inline std::unique_ptr<NginxServer> server;
    static inline std::unique_ptr<TempFolder> work;
};

TEST_F(OnlinePicturesTest, APictureReplacesThePlaceholderOnItsItemAndItsOpenPage) {
    TempFolder data;
    EXPECT_EQ(
        AtTheOnlineItems(data, server->Url("/late/index.json"),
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
    EXPECT_EQ(AtTheOnlineItems(data, server->Url("/slow/index.json"),
                               {"frames 2", "expect pictures 4 4", "wait 1", "expect pictures 4 4",
                                "expect picture " + FirstItem + " " + Placeholder}),
              "");
    EXPECT_TRUE(CachedPictures(data).empty());
}

TEST_F(OnlinePicturesTest, TheCachedPictureShowsAtTheNextStartWithTheServerDown) {
    TempFolder data;
    ASSERT_EQ(AtTheOnlineItems(data, server->Url("/good/index.json"),
                               {"pictures wait", "expect picture " + FirstItem + " " + Cached}),
              "");
    const std::string down =
        "https://127.0.0.1:" + std::to_string(NginxServer::FreePort()) + "/good/index.json";
    EXPECT_EQ(AtTheOnlineItems(data, down,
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
        AtTheOnlineItems(data, server->Url(std::string("/") + GetParam().catalogue + "/index.json"),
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
