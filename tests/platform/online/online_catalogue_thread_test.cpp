// The online catalogue end to end against a real nginx: its fetch, the worker that verifies
// it and the dispatcher that brings it back cross threads, so this runs under ThreadSanitizer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/online/online_server_fixture.h"

namespace Larkspur::Testing {
namespace {

namespace fs = std::filesystem;
using Engine::Testing::TempFolder;

// The places the server answers with something other than a good index.
constexpr std::string_view Locations = R"(
    location ^~ /moved/ { rewrite ^/moved/(.*)$ https://127.0.0.1:$PORT/good/$1 permanent; }
    location = /tohttp/index.json { return 302 http://127.0.0.1:$PORT/good/index.json; }
    location = /e404/index.json { return 404; }
    location = /e500/index.json { return 500; }
)";

// One nginx for the suite, serving catalogues the publishing tool made: "good" (serial 5, three
// demo mods), "older" (serial 4, validly signed), "badsig", "truncated", "version2" (format 2),
// "nosig" (no signature beside it) and "packaged" (one of whose ids is a packaged mod's).
class OnlineCatalogueTest : public OnlineServerFixture {
protected:
    static void SetUpTestSuite() {
        OnlineServerFixture::SetUpTestSuite();
        server = std::make_unique<NginxServer>(Locations);
        MakeDemo("demo", 3);
        Publish("good", "demo", 5);
        Publish("older", "demo", 4);
        Publish("version2", "demo", 6, " --format-version 2");
        Publish("badsig", "demo", 7);
        std::string signature = TempFolder::Read(Site("badsig") / "index.json.sig");
        signature[0] = static_cast<char>(signature[0] ^ 1);
        TempFolder::Write(Site("badsig") / "index.json.sig", signature);
        Publish("truncated", "demo", 8);
        const std::string index = TempFolder::Read(Site("truncated") / "index.json");
        TempFolder::Write(Site("truncated") / "index.json", index.substr(0, index.size() / 2));
        Publish("nosig", "demo", 9);
        fs::remove(Site("nosig") / "index.json.sig");
        // One id a packaged mod has (its file name without the extension), one new.
        const fs::path packaged = work->Path() / "packaged";
        fs::create_directories(packaged / "addons");
        fs::create_directories(packaged / "pictures");
        for (const char* name : {"larkspur_garden_snail.mcaddon", "demo_new_one.mcaddon"}) {
            fs::copy_file(work->Path() / "demo/addons" / ServedAddonName,
                          packaged / "addons" / name);
        }
        fs::copy_file(work->Path() / "demo/pictures/demo_0001.png", packaged / "pictures/p.png");
        TempFolder::Write(packaged / "texts.csv",
                          "id,fileName,picture,added,language,name,description,versions\n"
                          "larkspur_garden_snail,larkspur_garden_snail.mcaddon,p.png,2026-01-02,"
                          "en,Impostor Snail,x,y\n"
                          "new-one,demo_new_one.mcaddon,p.png,2026-01-03,en,New One,x,y\n");
        Publish("packaged", "packaged", 10);
    }

    // A first start that fetched the good index, so that the cache holds it.
    static void StartWithTheGoodIndex(const TempFolder& data) {
        ASSERT_EQ(Start(data, IndexUrl("good"), {"catalogue wait", "expect mods 11"}), "");
    }
};

TEST_F(OnlineCatalogueTest, TheFirstFetchAppendsTheOnlineModsAfterThePackagedOnes) {
    TempFolder data;
    EXPECT_EQ(
        Start(data, IndexUrl("good"),
              {"catalogue wait", "expect mods 11",
               "expect log Online catalogue: serial 5 from https://127.0.0.1:", "wait 8",
               "click MainMenuView.modsButton", "frames 2", "scroll /Canvas/Screens/Mods/List 30",
               "wait 1", "expect text ModSelectScrollViewItem[8].titleText Sky Island 1",
               "expect text ModSelectScrollViewItem[10].titleText Sky Island 3",
               "expect active ModSelectScrollViewItem[8].onlineMark",
               "expect inactive ModSelectScrollViewItem[7].onlineMark", "random 1",
               "click ModSelectScrollViewItem[9].descriptionButton", "frames 2",
               "expect active AppDescriptionScreenView[9]",
               "expect text /Canvas/Screens/Descriptions/Description9/Body/Viewport/Content/"
               "Summary A floating island to start on."}),
        "");
    for (const char* name : {"index.json", "index.json.sig", "index.meta.json"}) {
        EXPECT_TRUE(fs::is_regular_file(data / "cache" / name)) << name;
    }
}

TEST_F(OnlineCatalogueTest, TheNextStartShowsTheCachedModsAndGetsANotModified) {
    TempFolder data;
    StartWithTheGoodIndex(data);
    EXPECT_EQ(Start(data, IndexUrl("good"),
                    {"catalogue wait", "expect mods 11",
                     "expect logcount 1 serial 5 from the cache, 3 mods, 3 new",
                     "expect log the index has not changed since it was cached"}),
              "");
}

TEST_F(OnlineCatalogueTest, ACatalogueLaterInTheRunAddsOnlyItsNewMods) {
    TempFolder data;
    StartWithTheGoodIndex(data);
    // The cache (serial 5) merges first; the fetched packaged-id catalogue (serial 10) adds
    // its one new mod, and the snail stays the packaged one.
    EXPECT_EQ(Start(data, IndexUrl("packaged"),
                    {"catalogue wait", "expect mods 12",
                     "expect log serial 10 from https://127.0.0.1:", "wait 8",
                     "click MainMenuView.modsButton", "frames 2",
                     "expect text ModSelectScrollViewItem[11].titleText New One"}),
              "");
}

TEST_F(OnlineCatalogueTest, ServerDownShowsTheCachedIndex) {
    TempFolder data;
    StartWithTheGoodIndex(data);
    EXPECT_EQ(Start(data, DownUrl("/good/index.json"),
                    {"catalogue wait", "expect mods 11",
                     "expect log Online catalogue: cannot fetch the index"}),
              "");
}

TEST_F(OnlineCatalogueTest, ARedirectToHttpsIsFollowed) {
    TempFolder data;
    EXPECT_EQ(Start(data, IndexUrl("moved"), {"catalogue wait", "expect mods 11"}), "");
}

struct Refusal {
    const char* name;
    const char* path;
    const char* logged;
};

class RefusedIndexTest : public OnlineCatalogueTest, public testing::WithParamInterface<Refusal> {};

// Whatever goes wrong, the app keeps the index it had (the cached one, 3 online mods).
TEST_P(RefusedIndexTest, KeepsThePreviousIndex) {
    TempFolder data;
    StartWithTheGoodIndex(data);
    EXPECT_EQ(
        Start(data, server->Url(GetParam().path),
              {"catalogue wait", "expect mods 11", std::string("expect log ") + GetParam().logged,
               "expect logcount 0 from https://"}),
        "");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RefusedIndexTest,
    testing::Values(Refusal{"OlderSerial", "/older/index.json", "refused (from https://127.0.0.1:"},
                    Refusal{
                        "BadSignature", "/badsig/index.json",
                        "its signature does not match the catalogue's key; keeping what it had"},
                    Refusal{"Truncated", "/truncated/index.json", "its signature does not match"},
                    Refusal{"UnknownVersion", "/version2/index.json", "unknown format version"},
                    Refusal{"NoSignature", "/nosig/index.json", "cannot fetch the signature"},
                    Refusal{"NotFound", "/e404/index.json", "cannot fetch the index"},
                    Refusal{"ServerError", "/e500/index.json", "500"},
                    Refusal{"RedirectToHttp", "/tohttp/index.json", "cannot fetch the index"}),
    [](const testing::TestParamInfo<Refusal>& each) { return std::string(each.param.name); });

TEST_F(OnlineCatalogueTest, AnOlderIndexIsRefusedAsAReplay) {
    TempFolder data;
    StartWithTheGoodIndex(data);
    EXPECT_EQ(
        Start(data, IndexUrl("older"),
              {"catalogue wait", "expect log its serial 4 is older than the trusted 5 (a replay)"}),
        "");
}

TEST_F(OnlineCatalogueTest, HeldTheCatalogueMergesNothingUntilReleased) {
    TempFolder data;
    StartWithTheGoodIndex(data);
    EXPECT_EQ(Start(data, IndexUrl("good"),
                    {"catalogue hold", "frames 30", "expect mods 8", "catalogue release",
                     "catalogue wait", "expect mods 11"}),
              "");
}

}  // namespace
}  // namespace Larkspur::Testing
