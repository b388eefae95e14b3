#include "platform/console/console.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <variant>

#include "engine/prefs/preferences.h"
#include "platform/console/console_numbers.h"
#include "platform/console/dump.h"
#include "platform/console/recording_openers.h"
#include "platform/console/wildcard.h"
#include "platform/sim/game_plugin/desktop_game_plugin.h"
#include "platform/sim/sim_ad_network.h"
#include "platform/sim/sim_review_service.h"

namespace Larkspur::Platform::Console {
namespace {

using Kind = Command::Kind;

std::optional<Failure> Found(std::string text) {
    return Failure{std::move(text)};
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Why an object is not active in the hierarchy: the topmost inactive object on its way up.
std::string InactiveReason(const Engine::SceneObject& object) {
    const Engine::SceneObject* topmost = nullptr;
    for (const Engine::SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        if (!o->ActiveSelf()) {
            topmost = o;
        }
    }
    if (topmost == &object || topmost == nullptr) {
        return Describe(object) + " is inactive";
    }
    return Describe(object) + " is inactive in the hierarchy: " + Describe(*topmost) +
           " is inactive";
}

std::string List(const std::vector<std::string>& items) {
    std::string joined;
    for (const std::string& item : items) {
        joined += (joined.empty() ? "" : ", ") + item;
    }
    return joined;
}

// Floats are written with their shortest exact form, so a value read back may differ from
// the script's decimal in the last bit at most; both sides are compared as floats.
bool SameFloat(double expected, float stored) {
    const float wanted = static_cast<float>(expected);
    const float scale = std::max({1.0f, std::fabs(wanted), std::fabs(stored)});
    return std::fabs(wanted - stored) <= scale * 1e-6f;
}

// Whether `object` is `ancestor` or lies below it.
bool IsWithin(const Engine::SceneObject* object, const Engine::SceneObject& ancestor) {
    for (; object != nullptr; object = object->Parent()) {
        if (object == &ancestor) {
            return true;
        }
    }
    return false;
}

std::string PointText(Engine::Vector2 point) {
    return "(" + std::to_string(static_cast<int>(std::lround(point.x))) + ", " +
           std::to_string(static_cast<int>(std::lround(point.y))) + ")";
}

}  // namespace

Console::Console(ConsoleWorld consoleWorld, std::ostream& output)
    : world(std::move(consoleWorld)), out(output), capture(world.log) {
    if (capture == nullptr) {
        ownCapture = std::make_unique<Engine::LogCapture>(world.runtime->GetLog());
        capture = ownCapture.get();
    }
}

void Console::RunFrames(std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        world.runtime->RunFrame();
    }
}

std::optional<Failure> Console::Execute(const Command& command) {
    switch (command.kind) {
        case Kind::Frames:
        case Kind::Wait:
            RunFrames(command.count);
            return std::nullopt;
        case Kind::Click:
            return Click(*command.target);
        case Kind::ClickLink:
            return ClickLink(*command.target, static_cast<std::size_t>(command.count));
        case Kind::Scroll:
            return Scroll(*command.target, command.count);
        case Kind::Key:
            world.runtime->GetInput().PressKey(static_cast<Engine::Key>(command.count));
            RunFrames(1);
            return std::nullopt;
        case Kind::Type:
            return Type(*command.target, command.text, command.flag);
        case Kind::Pause:
        case Kind::Resume:
            world.runtime->GetInput().QueuePause(command.kind == Kind::Pause);
            RunFrames(1);
            return std::nullopt;
        case Kind::Clock:
            world.clock->ShiftWall(command.seconds);
            return std::nullopt;
        case Kind::Random:
            world.runtime->GetRandom().Queue(command.values);
            return std::nullopt;
        case Kind::ExpectActive:
            return ExpectActive(*command.target, command.flag);
        case Kind::ExpectText:
            return ExpectText(*command.target, command.text);
        case Kind::ExpectInteractable:
            return ExpectInteractable(*command.target, command.flag);
        case Kind::ExpectToggle:
            return ExpectToggle(*command.target, command.flag);
        case Kind::ExpectScroll:
            return ExpectScroll(*command.target, command.place);
        case Kind::ExpectCount:
            return ExpectCount(*command.target, command.count);
        case Kind::ExpectFocus:
            return ExpectFocus(*command.target);
        case Kind::ExpectLog:
            return ExpectLog(command.text, command.flag);
        case Kind::ExpectLogCount:
            return ExpectLogCount(command.text, command.count);
        case Kind::ExpectBanner:
            return ExpectBanner(command.flag);
        case Kind::ExpectAd:
            return ExpectAd(command.formats.front());
        case Kind::ExpectNoAd:
            return ExpectAd(std::nullopt);
        case Kind::ExpectFile:
            return ExpectFile(command.text, command.flag);
        case Kind::ExpectPref:
            return ExpectPref(command.key, command.text);
        case Kind::ExpectNoPref:
            return ExpectPref(command.key, std::nullopt);
        case Kind::ExpectOpened:
            return ExpectOpened(command.text, command.flag);
        case Kind::ExpectUrl:
            return ExpectUrl(command.text);
        case Kind::ExpectNoUrl:
            return ExpectUrl(std::nullopt);
        case Kind::AdsInit:
        case Kind::AdsInitDelay:
        case Kind::AdsLatency:
        case Kind::AdsFill:
        case Kind::AdsDisplayFail:
        case Kind::AdsClose:
        case Kind::AdsReward:
            return Ads(command);
        case Kind::GameInstalled:
        case Kind::PluginHold:
        case Kind::PluginRelease:
        case Kind::PluginFail:
            return Plugin(command);
        case Kind::ReviewInfoFail:
        case Kind::ReviewLaunchFail:
            return Review(command);
        case Kind::Screenshot:
            return Screenshot(command.text);
        case Kind::Dump:
            Dump();
            return std::nullopt;
    }
    return Found("a command this console does not know");
}

std::optional<Failure> Console::Resolve(const Target& target, Resolved& resolved) const {
    // `Type[i]` counts every instance in load order, the deferred ones too.
    world.runtime->CompletePendingBuilds();
    std::string error;
    const auto found = ResolveTarget(world.runtime->Root(), target, error);
    if (!found) {
        return Found(error);
    }
    resolved = *found;
    return std::nullopt;
}

std::optional<Failure> Console::Click(const Target& target) {
    Resolved at;
    if (auto failure = ResolveActive(target, at)) {
        return failure;
    }
    auto control = world.controls->FindClickable(*at.object);
    if (!control) {
        return Found("no button or toggle on " + Describe(*at.object));
    }
    if (!control->enabled) {
        return Found("the " + control->kind + " on " + Describe(*at.object) + " is disabled");
    }
    if (!control->interactable) {
        return Found("the " + control->kind + " on " + Describe(*at.object) +
                     " is not interactable");
    }
    world.runtime->GetInput().QueueAction(std::move(control->click));
    RunFrames(1);
    return std::nullopt;
}

std::optional<Failure> Console::ResolveControl(const Target& target, Resolved& at) const {
    if (auto failure = Resolve(target, at)) {
        return failure;
    }
    if (world.controls == nullptr) {
        return Found("no UI controls in this run");
    }
    return std::nullopt;
}

std::optional<Failure> Console::ResolveActive(const Target& target, Resolved& at) const {
    if (auto failure = ResolveControl(target, at)) {
        return failure;
    }
    if (!at.object->ActiveInHierarchy()) {
        return Found(InactiveReason(*at.object));
    }
    return std::nullopt;
}

std::optional<Failure> Console::CheckUncovered(const Engine::SceneObject& object,
                                               Engine::Vector2 point) const {
    const auto hit = world.controls->HitAt(world.runtime->Root(), point);
    if (hit.object == nullptr) {
        return Found("nothing that takes pointer input lies at " + PointText(point) + " over " +
                     Describe(object));
    }
    if (!IsWithin(hit.object, object)) {
        return Found(Describe(*hit.object) + " lies on top of " + Describe(object) + " at " +
                     PointText(point));
    }
    return std::nullopt;
}

std::optional<Failure> Console::ClickLink(const Target& target, std::size_t index) {
    Resolved at;
    if (auto failure = ResolveActive(target, at)) {
        return failure;
    }
    std::string error;
    const auto point = world.controls->LinkPoint(*at.object, index, error);
    if (!point) {
        return Found(error);
    }
    if (auto failure = CheckUncovered(*at.object, *point)) {
        return failure;
    }
    // A press and its release at the same place: the click a finger makes on the link.
    Engine::Input& input = world.runtime->GetInput();
    input.QueuePointer({Engine::PointerEvent::Kind::Down, *point, {}});
    input.QueuePointer({Engine::PointerEvent::Kind::Up, *point, {}});
    RunFrames(1);
    return std::nullopt;
}

std::optional<Failure> Console::Scroll(const Target& target, std::int64_t notches) {
    Resolved at;
    if (auto failure = ResolveActive(target, at)) {
        return failure;
    }
    const auto point = world.controls->Middle(*at.object);
    if (!point) {
        return Found("no rectangle on " + Describe(*at.object) + " to scroll over");
    }
    if (auto failure = CheckUncovered(*at.object, *point)) {
        return failure;
    }
    if (world.controls->HitAt(world.runtime->Root(), *point).wheelTaker == nullptr) {
        return Found("no scroll view takes the wheel over " + Describe(*at.object));
    }
    // One event per notch, as a wheel sends them.
    const float step = notches < 0 ? -1.0f : 1.0f;
    Engine::Input& input = world.runtime->GetInput();
    for (std::int64_t i = 0; i < std::abs(notches); ++i) {
        input.QueuePointer({Engine::PointerEvent::Kind::Wheel, *point, {0, step}});
    }
    RunFrames(1);
    return std::nullopt;
}

std::optional<Failure> Console::ExpectToggle(const Target& target, bool on) const {
    Resolved at;
    if (auto failure = ResolveControl(target, at)) {
        return failure;
    }
    const auto isOn = world.controls->ToggleIsOn(*at.object);
    if (!isOn) {
        return Found("no toggle on " + Describe(*at.object));
    }
    if (*isOn == on) {
        return std::nullopt;
    }
    return Found("the toggle on " + Describe(*at.object) + (*isOn ? " is on" : " is off"));
}

std::optional<Failure> Console::ExpectScroll(const Target& target, Command::Place place) const {
    Resolved at;
    if (auto failure = ResolveControl(target, at)) {
        return failure;
    }
    const auto standing = world.controls->ScrollPosition(*at.object);
    if (!standing) {
        return Found("no scroll view on " + Describe(*at.object));
    }
    // Within a canvas unit of an end counts as there: less than a pixel on any screen, and
    // more than a float's error in the layout.
    constexpr float Slack = 1;
    const bool top = standing->fromStart <= Slack;
    const bool bottom = standing->toEnd <= Slack;
    const bool holds = place == Command::Place::Top      ? top
                       : place == Command::Place::Bottom ? bottom
                                                         : !top && !bottom;
    if (holds) {
        return std::nullopt;
    }
    const std::string where = top && bottom ? "at the top and the bottom (its content fits)"
                              : top         ? "at the top"
                              : bottom      ? "at the bottom"
                                            : "between the top and the bottom";
    return Found("the scroll view on " + Describe(*at.object) + " stands " + where + " (" +
                 std::to_string(static_cast<int>(std::lround(standing->fromStart))) +
                 " units from the top, " +
                 std::to_string(static_cast<int>(std::lround(standing->toEnd))) +
                 " from the bottom)");
}

std::optional<Failure> Console::ExpectActive(const Target& target, bool active) const {
    Resolved at;
    if (auto failure = Resolve(target, at)) {
        return failure;
    }
    const bool isActive = at.object->ActiveInHierarchy();
    if (isActive == active) {
        return std::nullopt;
    }
    return Found(isActive ? Describe(*at.object) + " is active" : InactiveReason(*at.object));
}

std::optional<Failure> Console::ExpectText(const Target& target, const std::string& text) const {
    Resolved at;
    if (auto failure = ResolveControl(target, at)) {
        return failure;
    }
    const auto actual = world.controls->Text(*at.object);
    if (!actual) {
        return Found("no text component on " + Describe(*at.object));
    }
    if (*actual == text) {
        return std::nullopt;
    }
    // A script may write a text as it shows, without its markup.
    const auto visible = world.controls->VisibleText(*at.object);
    if (visible && *visible == text) {
        return std::nullopt;
    }
    std::string found = "the text of " + Describe(*at.object) + " is " + Quoted(*actual);
    if (visible && *visible != *actual) {
        found += ", shown as " + Quoted(*visible);
    }
    return Found(found);
}

std::optional<Failure> Console::ExpectInteractable(const Target& target, bool interactable) const {
    Resolved at;
    if (auto failure = ResolveControl(target, at)) {
        return failure;
    }
    const auto actual = world.controls->Interactable(*at.object);
    if (!actual) {
        return Found("no selectable control on " + Describe(*at.object));
    }
    if (*actual == interactable) {
        return std::nullopt;
    }
    return Found(Describe(*at.object) + (*actual ? " is interactable" : " is not interactable"));
}

std::optional<Failure> Console::ExpectLog(const std::string& text, bool present) {
    // Lines written while the scene loads count, the deferred instances' included.
    world.runtime->CompletePendingBuilds();
    const auto lines = capture->Lines();
    const std::size_t from = std::min(logMark, lines.size());
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (lines[i].text.find(text) == std::string::npos) {
            continue;
        }
        if (!present) {
            return Found("the " + std::string(Engine::LogLevelName(lines[i].level)) + " line " +
                         Quoted(lines[i].text) + " contains it");
        }
        logMark = lines.size();
        return std::nullopt;
    }
    if (!present) {
        return std::nullopt;
    }
    const std::size_t seen = lines.size() - from;
    return Found("none of the " + std::to_string(seen) + " line" + (seen == 1 ? "" : "s") +
                 " written since the last expect log contains it");
}

std::optional<Failure> Console::ExpectLogCount(const std::string& text, std::int64_t count) const {
    world.runtime->CompletePendingBuilds();
    const auto lines = capture->Lines();
    std::vector<std::string> matching;
    for (std::size_t i = std::min(logMark, lines.size()); i < lines.size(); ++i) {
        if (lines[i].text.find(text) != std::string::npos) {
            matching.push_back(Quoted(lines[i].text));
        }
    }
    if (static_cast<std::int64_t>(matching.size()) == count) {
        return std::nullopt;
    }
    if (matching.empty()) {
        return Found("no line written since the last expect log contains it");
    }
    // The first few are enough to see which lines those are.
    constexpr std::size_t Shown = 5;
    const std::size_t more = matching.size() > Shown ? matching.size() - Shown : 0;
    const std::size_t found = matching.size();
    matching.resize(found - more);
    return Found(std::to_string(found) + (found == 1 ? " line" : " lines") +
                 " written since the last expect log contain it: " + List(matching) +
                 (more > 0 ? " and " + std::to_string(more) + " more" : ""));
}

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
    return std::nullopt;
}

std::optional<Failure> Console::ExpectAd(std::optional<Engine::AdFormat> format) const {
    if (world.ads == nullptr) {
        return Found("no ad network in this run");
    }
    const auto up = world.ads->AdUp();
    if (up == format) {
        return std::nullopt;
    }
    if (!up) {
        return Found("no full-screen ad is up");
    }
    return Found("an ad of format " + std::string(AdFormatWord(*up)) + " is up");
}

std::optional<Failure> Console::ExpectFile(const std::string& pattern, bool exists) const {
    const auto matches = FindMatches(world.dataFolder, pattern);
    if (exists && matches.empty()) {
        return Found("nothing in the data folder " + world.dataFolder.string() + " matches it");
    }
    if (!exists && !matches.empty()) {
        return Found("the data folder holds " + List(matches));
    }
    return std::nullopt;
}

std::optional<Failure> Console::ExpectPref(const std::string& key,
                                           const std::optional<std::string>& value) const {
    std::error_code ignored;
    if (!std::filesystem::exists(world.preferencesFile, ignored)) {
        if (!value) {
            return std::nullopt;
        }
        return Found("there is no preference file yet (" + world.preferencesFile.string() + ")");
    }
    std::string error;
    const auto entries = Engine::Preferences::ReadFile(world.preferencesFile, error);
    if (!entries) {
        return Found("the preference file cannot be read: " + error);
    }
    const auto it = entries->find(key);
    if (!value) {
        return it == entries->end() ? std::nullopt
                                    : Found("the preference file holds " + Quoted(key));
    }
    if (it == entries->end()) {
        std::vector<std::string> keys;
        for (const auto& [name, stored] : *entries) {
            keys.push_back(name);
        }
        return Found("the preference file has no key " + Quoted(key) +
                     (keys.empty() ? " (it is empty)" : " (its keys: " + List(keys) + ")"));
    }
    const Engine::Preferences::Value& stored = it->second;
    if (const auto* text = std::get_if<std::string>(&stored)) {
        return *text == *value ? std::nullopt : Found(key + " holds the string " + Quoted(*text));
    }
    const auto number = ParseSigned(*value, false);
    if (const auto* f = std::get_if<float>(&stored)) {
        if (number && SameFloat(*number, *f)) {
            return std::nullopt;
        }
        return Found(key + " holds the float " + std::to_string(*f));
    }
    const int i = std::get<int>(stored);
    if (number && *number == static_cast<double>(i)) {
        return std::nullopt;
    }
    return Found(key + " holds the int " + std::to_string(i));
}

std::optional<Failure> Console::ExpectOpened(const std::string& pattern, bool opened) const {
    if (world.fileOpener == nullptr) {
        return Found("no recording file opener in this run");
    }
    const auto base = world.dataFolder.lexically_normal();
    std::vector<std::string> seen;
    for (const std::string& path : world.fileOpener->Opened()) {
        const auto relative =
            std::filesystem::path(path).lexically_normal().lexically_relative(base);
        const std::string rel = relative.generic_string();
        const bool inside = !relative.empty() && !rel.starts_with("..");
        if (inside && PathMatch(pattern, rel)) {
            return opened ? std::nullopt
                          : Found("the file opener was asked to open " + Quoted(rel));
        }
        seen.push_back(inside ? rel : path);
    }
    if (!opened) {
        return std::nullopt;
    }
    return Found(seen.empty() ? "the file opener was asked to open nothing"
                              : "the file opener was asked to open " + List(seen));
}

std::optional<Failure> Console::ExpectUrl(const std::optional<std::string>& url) const {
    if (world.urlOpener == nullptr) {
        return Found("no recording URL opener in this run");
    }
    // URLs are compared exactly: '?' and '*' are ordinary characters of a URL.
    const auto opened = world.urlOpener->Opened();
    const bool holds =
        url ? std::find(opened.begin(), opened.end(), *url) != opened.end() : opened.empty();
    if (holds) {
        return std::nullopt;
    }
    std::vector<std::string> quoted;
    for (const std::string& each : opened) {
        quoted.push_back(Quoted(each));
    }
    return Found(opened.empty() ? "the URL opener was asked to open nothing"
                                : "the URL opener was asked to open " + List(quoted));
}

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
        default:
            break;
    }
    return std::nullopt;
}

std::optional<Failure> Console::Review(const Command& command) {
    if (world.review == nullptr) {
        return Found("no simulated review service in this run");
    }
    if (command.kind == Kind::ReviewInfoFail) {
        world.review->SetInfoFails(command.flag);
    } else {
        world.review->SetLaunchFails(command.flag);
    }
    return std::nullopt;
}

std::optional<Failure> Console::Screenshot(const std::string& file) {
    if (world.capture == nullptr) {
        return Found("no renderer for screenshots in this run");
    }
    std::string error;
    if (!world.capture->SavePng(file, error)) {
        return Found("the screenshot could not be saved: " + error);
    }
    return std::nullopt;
}

void Console::PrintRecentLog(std::ostream& to, std::size_t count) const {
    const auto lines = capture->Lines();
    const std::size_t from = lines.size() > count ? lines.size() - count : 0;
    if (from == lines.size()) {
        to << "  (none)\n";
    }
    for (std::size_t i = from; i < lines.size(); ++i) {
        to << "  [" << Engine::LogLevelName(lines[i].level) << "] " << lines[i].text << "\n";
    }
}

void Console::Dump() {
    world.runtime->CompletePendingBuilds();
    WriteDump(out, world);
    out << "last log lines:\n";
    PrintRecentLog(out, 15);
    out.flush();
}

}  // namespace Larkspur::Platform::Console
