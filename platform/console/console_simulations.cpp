// Commands that steer the simulated services (ad network, game plug-in, review service, the
// file calls) and expectations on what the app asked of them.
#include "platform/console/console.h"

#include "platform/console/console_messages.h"
#include "platform/console/console_numbers.h"
#include "platform/console/wildcard.h"
#include "platform/files/file_fault_switch.h"
#include "platform/sim/game_plugin/desktop_game_plugin.h"
#include "platform/sim/sim_ad_network.h"
#include "platform/sim/sim_review_service.h"
#include "platform/sim/sim_sdk_calls.h"

namespace Larkspur::Platform::Console {
namespace {

using Kind = Command::Kind;

}  // namespace

// Judges the last request the app made, not what is on screen. An app that never asked fails both
// expectations, so expecting a hidden banner needs an actual request to hide it.
std::optional<Failure> Console::ExpectBanner(bool shown) const {
    if (world.ads == nullptr) {
        return Found("no ad network in this run");
    }
    switch (world.ads->LastBannerRequest()) {
        case BannerRequest::None:
            return Found("the app has not asked to show or hide the banner");
        case BannerRequest::Shown:
            return shown ? std::nullopt : Found("the last request was to show the banner");
        case BannerRequest::Hidden:
            return shown ? Found("the last request was to hide the banner") : std::nullopt;
    }
    // Each case above returns, so only a value outside the three enumerators gets here.
    return std::nullopt;
}

// An empty `format` means that no full-screen ad may be up.
std::optional<Failure> Console::ExpectAd(std::optional<Engine::AdFormat> format) const {
    if (world.ads == nullptr) {
        return Found("no ad network in this run");
    }
    const auto up = world.ads->AdUp();
    // Compares two optionals: they are equal when both are empty or both hold the same format.
    if (up == format) {
        return std::nullopt;
    }
    // Nothing is up although a format was expected. Past this check an ad is up, either of the
    // wrong format or where none was wanted.
    if (!up) {
        return Found("no full-screen ad is up");
    }
    return Found("an ad of format " + std::string(AdFormatWord(*up)) + " is up");
}

// Carries out the commands that set up or drive the ad network. A kind without a case here changes
// nothing and counts as success.
std::optional<Failure> Console::Ads(const Command& command) {
    if (world.ads == nullptr) {
        return Found("no ad network in this run");
    }
    SimAdNetwork& ads = *world.ads;
    switch (command.kind) {
        case Kind::AdsInit:
            ads.SetInitEnabled(command.flag);
            break;
        case Kind::AdsInitDelay:
            ads.SetInitDelay(command.seconds);
            break;
        case Kind::AdsLatency:
            ads.SetLoadLatency(command.seconds);
            break;
        case Kind::AdsFill:
            // One command can name several formats, and each gets the same flag.
            for (Engine::AdFormat format : command.formats) {
                ads.SetFill(format, command.flag);
            }
            break;
        case Kind::AdsDisplayFail:
            for (Engine::AdFormat format : command.formats) {
                ads.SetDisplayFail(format, command.flag);
            }
            break;
        case Kind::AdsClose:
            if (!ads.CloseAd()) {
                return Found("no full-screen ad is up");
            }
            break;
        case Kind::AdsReward:
            if (!ads.GrantReward()) {
                // The grant was refused, so look at what is up to tell an ad of another format
                // from no ad at all.
                const auto up = ads.AdUp();
                return Found(up ? "an ad of format " + std::string(AdFormatWord(*up)) +
                                      " is up, not a rewarded ad"
                                : "no full-screen ad is up");
            }
            break;
        default:
            break;
    }
    return std::nullopt;
}

// Same pattern as Ads: fail if the run has no plug-in, otherwise pass the command's values on.
std::optional<Failure> Console::Plugin(const Command& command) {
    if (world.plugin == nullptr) {
        return Found("no game plug-in in this run");
    }
    Sim::DesktopGamePlugin& plugin = *world.plugin;
    switch (command.kind) {
        case Kind::GameInstalled:
            plugin.SetGameInstalled(command.flag);
            break;
        case Kind::PluginHold:
            plugin.HoldNextReport();
            break;
        case Kind::PluginRelease:
            plugin.ReleaseReports();
            break;
        case Kind::PluginFail:
            plugin.FailNextReport(command.text);
            break;
        case Kind::PluginEarly:
            // An early report only makes sense before the app has registered its callbacks, so
            // afterwards the command fails instead of sending a report that is no longer early.
            if (plugin.HasCallbacks()) {
                return Found("the app has registered its callbacks already");
            }
            plugin.ReportUnasked(command.flag, command.text);
            break;
        default:
            break;
    }
    return std::nullopt;
}

std::optional<Failure> Console::Review(const Command& command) {
    if (world.review == nullptr) {
        return Found("no simulated review service in this run");
    }
    // Every kind other than ReviewInfoFail is taken as the launch switch, so callers must pass
    // only the two review kinds.
    if (command.kind == Kind::ReviewInfoFail) {
        world.review->SetInfoFails(command.flag);
    } else {
        world.review->SetLaunchFails(command.flag);
    }
    return std::nullopt;
}

std::optional<Failure> Console::ExpectSdkCalls(const Command& command) const {
    if (world.ads == nullptr) {
        return Found("no ad network in this run");
    }
    // The command must carry at least one format; only the first is used.
    const Engine::AdFormat format = command.formats.front();
    const auto call = SdkCallNamed(format, command.key);
    // A name that SdkCallNamed does not know for this format counts as zero calls, so expecting 0
    // of it holds.
    const std::int64_t calls = call ? world.ads->Calls(format, *call) : 0;
    if (calls == command.count) {
        return std::nullopt;
    }
    return Found(std::to_string(calls) + (calls == 1 ? " call" : " calls") + " of " + command.key +
                 " for the " + std::string(AdFormatWord(format)) + " reached the network");
}

// Expects three arguments: a pattern for the path, then the save name and the authority, which
// must match exactly.
std::optional<Failure> Console::ExpectApplyMod(const std::vector<std::string>& arguments) const {
    if (world.plugin == nullptr) {
        return Found("no game plug-in in this run");
    }
    const auto& calls = world.plugin->ApplyModCalls();
    if (calls.empty()) {
        return Found("the plug-in was never asked to \"ApplyMod\"");
    }
    // Only the most recent call is judged; earlier ones are ignored even if they would match.
    const auto& last = calls.back();
    // The path as the app passes it, absolute; the script names it inside the data folder.
    const auto relative = std::filesystem::path(last.path).lexically_normal().lexically_relative(
        world.dataFolder.lexically_normal());
    // With the data folder /data/app, the path /data/app/mods/a.zip gives "mods/a.zip" and counts
    // as inside, while /tmp/a.zip gives "../../tmp/a.zip" and does not. The work is purely
    // lexical: the file need not exist and links are not followed.
    const std::string rel = relative.generic_string();
    // The relative path is empty when none can be formed, for example between an absolute and a
    // relative path.
    const bool inside = !relative.empty() && !rel.starts_with("..");
    if (inside && PathMatch(arguments[0], rel) && last.saveName == arguments[1] &&
        last.authority == arguments[2]) {
        return std::nullopt;
    }
    // A path outside the data folder is shown in full, since its relative form would say little.
    return Found("the last \"ApplyMod\" was given " + Quoted(inside ? rel : last.path) + ", " +
                 Quoted(last.saveName) + " and " + Quoted(last.authority));
}

std::optional<Failure> Console::Fault(const Command& command) {
    if (world.fileFaults == nullptr) {
        return Found("no file calls to fail in this run");
    }
    using Operation = FileFaultSwitch::Operation;
    // Any key other than open, write or fsync selects Rename, so the key has to be valid before it
    // gets here.
    const Operation operation = command.key == "open"    ? Operation::Open
                                : command.key == "write" ? Operation::Write
                                : command.key == "fsync" ? Operation::Fsync
                                                         : Operation::Rename;
    world.fileFaults->Arm(operation, command.count, command.errorNumber);
    return std::nullopt;
}

}  // namespace Larkspur::Platform::Console
