#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/headless_session.h"
#include "tests/support/nginx_server.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Testing {

// What every end-to-end test of the online catalogue stands on: Debian's nginx with the test
// CA (`server`), a key pair of the publishing tool and the sources it publishes from
// (`work`), and starts of the app against a catalogue published onto the server. A suite's
// SetUpTestSuite calls this one (the keys) and starts its nginx with the locations it needs;
// a suite whose tests stop the server starts one in each test's SetUp instead.
class OnlineServerFixture : public testing::Test {
protected:
    static void SetUpTestSuite() {
        work = std::make_unique<Engine::Testing::TempFolder>();
        RunTool(Tool() + " keygen --out '" + (work->Path() / "keys").string() + "'");
    }
    static void TearDownTestSuite() {
        server.reset();
        work.reset();
    }

    // The publishing tool's demo source `name` under `work`: `mods` mods whose add-ons have
    // `addonBytes` bytes each.
    static void MakeDemo(const std::string& name, int mods, int addonBytes = 2048) {
        RunTool(Tool() + " demo --mods " + std::to_string(mods) + " --addon-bytes " +
                std::to_string(addonBytes) + " --out '" + (work->Path() / name).string() + "'");
    }

    // Catalogue `name`, served at /name/ (its URLs carry the server's port), built from the
    // source folder `source` under `work` and signed with the suite's key; `extra` is more
    // of the tool's options.
    static void Publish(const std::string& name, const std::string& source, int serial = 1,
                        const std::string& extra = {}) {
        RunTool(Tool() + " build --source '" + (work->Path() / source).string() + "' --base-url '" +
                server->Url("/" + name + "/") + "' --key '" +
                (work->Path() / "keys/catalogue.key").string() + "' --out '" + Site(name).string() +
                "' --serial " + std::to_string(serial) + extra);
    }

    static std::filesystem::path Site(const std::string& name) { return server->Site() / name; }
    static std::string IndexUrl(const std::string& name) {
        return server->Url("/" + name + "/index.json");
    }
    // `path` on a loopback port that nothing listens on: a server that is down.
    static std::string DownUrl(const std::string& path) {
        return "https://127.0.0.1:" + std::to_string(NginxServer::FreePort()) + path;
    }

    // A start of the app on the data folder `data` with the catalogue at `url`, trusting the
    // test CA and the suite's key. Without an ad network: no ad comes over the screens these
    // tests walk.
    static Platform::AppOptions Options(const Engine::Testing::TempFolder& data,
                                        const std::string& url) {
        Platform::AppOptions options;
        options.dataDir = data.Path().string();
        options.catalogueUrl = url;
        options.caFile = server->CaFile().string();
        options.catalogueKey = (work->Path() / "keys/catalogue.pub").string();
        options.adsInit = false;
        return options;
    }
    // One such start, running the console `lines`: "" when every line held (see
    // HeadlessSession::Run).
    static std::string Start(const Engine::Testing::TempFolder& data, const std::string& url,
                             const std::vector<std::string>& lines) {
        return RunHeadlessSession(Options(data, url), lines);
    }

    static inline std::unique_ptr<NginxServer> server;
    static inline std::unique_ptr<Engine::Testing::TempFolder> work;

private:
    static std::string Tool() {
        return "/usr/bin/python3 '" + std::string(LARKSPUR_SOURCE_DIR) +
               "/tools/publish_catalogue.py'";
    }
};

// `first`, then `then`.
inline std::vector<std::string> Joined(std::vector<std::string> first,
                                       const std::vector<std::string>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// From the start to the install screen of the first online mod (catalogue position 8, after
// the eight packaged ones) of a one-mod demo catalogue, through the watch-ad popup's yes (no
// ad network): its download starts there.
inline const std::vector<std::string> ToTheInstallScreen = {
    "catalogue wait",
    "expect mods 9",
    "wait 8",
    "random 0.9",
    "click MainMenuView.modsButton",
    "frames 1",
    "scroll /Canvas/Screens/Mods/List 30",
    "wait 1",
    "random 0.9",
    "click ModSelectScrollViewItem[8].descriptionButton",
    "frames 2",
    "click AppDescriptionScreenView[8].installButton",
    "frames 1",
    "random 0.5",
    "click WatchAdScreenView.yesButton",
    "wait 1"};

// Where that mod's add-on lands in the data folder, and the file's name on the server.
inline const std::string OnlineAddonPath = "addons/online-demo_skyblock_0001.mcaddon";
inline const std::string ServedAddonName = "demo_skyblock_0001.mcaddon";

}  // namespace Larkspur::Testing
