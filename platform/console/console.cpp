// The console's frame: carrying out a command, finding its target, the log and the dump.
#include "platform/console/console.h"

#include "platform/console/catalogue_commands.h"
#include "platform/console/console_messages.h"
#include "platform/console/dump.h"

namespace Larkspur::Platform::Console {
namespace {

using Kind = Command::Kind;

// The commands that give the app input and run the frame it lands in.
bool GivesInput(Kind kind) {
    // A kind not listed counts as no input, so a new input command is refused between together and
    // end until it is added here.
    switch (kind) {
        case Kind::Click:
        case Kind::ClickLink:
        case Kind::ClickAt:
        case Kind::Scroll:
        case Kind::Key:
        case Kind::Type:
        case Kind::Pause:
        case Kind::Resume:
            return true;
        default:
            return false;
    }
}

}  // namespace

// `capture` reads world.log, not the parameter, which has been moved from by then. This relies on
// `world` being declared before `capture` in the class, as members are initialised in declaration
// order.
Console::Console(ConsoleWorld consoleWorld, std::ostream& output)
    : world(std::move(consoleWorld)), out(output), capture(world.log) {
    // Without a capture from outside the console makes and owns one, so later code can use
    // `capture` without a null check.
    if (capture == nullptr) {
        ownCapture = std::make_unique<Engine::LogCapture>(world.runtime->GetLog());
        capture = ownCapture.get();
    }
}

// The worker wait comes after each single frame, not once at the end, so a run of many frames
// gives workers the same chance between frames as separate runs would. A count of zero or less
// runs nothing.
void Console::RunFrames(std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        world.runtime->RunFrame();
        if (world.waitForWorkers) {
            world.waitForWorkers();
        }
    }
}

// Called after input has been queued. Outside a together block the input lands in a frame of its
// own; inside one it stays queued, so two clicks between together and end share the one frame that
// end runs.
void Console::Deliver() {
    if (!together) {
        RunFrames(1);
    }
}

// Handles both the opening and the closing word. Blocks do not nest: a second together is a
// failure and leaves the first one open.
std::optional<Failure> Console::Together(const Command& command) {
    if (command.kind == Kind::Together) {
        if (together) {
            return Found("together is already open (end closes it)");
        }
        together = true;
        return std::nullopt;
    }
    if (!together) {
        return Found("end without together");
    }
    together = false;
    // The one frame in which everything queued since together lands.
    RunFrames(1);
    return std::nullopt;
}

// Meant for the end of a script: a block still open then holds input that no frame has taken,
// which would otherwise pass unnoticed.
std::optional<Failure> Console::Finish() const {
    if (together) {
        return Found("the script ends inside together: its input never landed (end?)");
    }
    return std::nullopt;
}

// Carries out one command and returns nullopt when it held, or a Failure saying what was found
// instead. Which fields of the command are read depends on its kind, so a kind that uses `target`
// must come with one, as it is dereferenced unchecked.
std::optional<Failure> Console::Execute(const Command& command) {
    // Two fingers at once see the same screen: a check or a frame in between would not.
    if (together && !GivesInput(command.kind) && command.kind != Kind::End &&
        command.kind != Kind::Together) {
        return Found(
            "only click, scroll, key, pause and resume may stand between together and end");
    }
    switch (command.kind) {
        case Kind::Frames:
        case Kind::Wait:
            RunFrames(command.count);
            return std::nullopt;
        case Kind::Frame:
            // Must come before the frame, since it is the next frame that is lengthened.
            world.clock->LengthenNextFrame(Engine::SecondsToTicks(command.seconds));
            RunFrames(1);
            return std::nullopt;
        case Kind::Together:
        case Kind::End:
            return Together(command);
        case Kind::Click:
            return Click(*command.target, command.flag);
        case Kind::ClickLink:
            return ClickLink(*command.target, static_cast<std::size_t>(command.count));
        case Kind::ClickAt:
            return ClickAt(*command.target, {command.values[0], command.values[1]});
        case Kind::Scroll:
            return Scroll(*command.target, command.count);
        case Kind::Key:
            // For this kind `count` carries the key's code, not a number of presses.
            world.runtime->GetInput().PressKey(static_cast<Engine::Key>(command.count));
            Deliver();
            return std::nullopt;
        case Kind::Type:
            return Type(*command.target, command.text, command.flag);
        case Kind::Pause:
        case Kind::Resume:
            world.runtime->GetInput().QueuePause(command.kind == Kind::Pause);
            Deliver();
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
        case Kind::ExpectColor:
            return ExpectColor(*command.target, command.values);
        case Kind::ExpectRect:
            return ExpectRect(*command.target, command.values);
        case Kind::ExpectPicture:
            return ExpectPicture(*command.target, command.text);
        case Kind::ExpectFits:
            return ExpectFits(*command.target);
        case Kind::ExpectSound:
            return ExpectSound(command.flag);
        case Kind::ExpectPages:
            return ExpectPages(command.words);
        case Kind::ExpectSdkCalls:
            return ExpectSdkCalls(command);
        case Kind::ExpectApplyMod:
            return ExpectApplyMod(command.words);
        case Kind::ExpectNotOpenedUrl:
            return ExpectNotOpenedUrl(command.text);
        case Kind::Fault:
            return Fault(command);
        case Kind::ExpectLog:
            return ExpectLog(command.text, command.flag);
        case Kind::ExpectLogCount:
            return ExpectLogCount(command.text, command.count);
        case Kind::ExpectBanner:
            return ExpectBanner(command.flag);
        case Kind::ExpectAd:
            // Reads the first format, so the command must hold at least one.
            return ExpectAd(command.formats.front());
        case Kind::ExpectNoAd:
            // An empty optional asks for the absence of an ad, so both checks share one method.
            // ExpectNoPref and ExpectNoUrl below work the same way.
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
        case Kind::PluginEarly:
            return Plugin(command);
        case Kind::ReviewInfoFail:
        case Kind::ReviewLaunchFail:
            return Review(command);
        case Kind::CatalogueHold:
        case Kind::CatalogueRelease:
        case Kind::CatalogueWait:
        case Kind::DownloadWait:
        case Kind::DownloadReach:
        case Kind::ExpectMods:
        case Kind::PicturesWait:
        case Kind::ExpectPictures:
            // Waiting commands run their frames through RunFrames, so the worker wait applies
            // there too. The text that comes back says what was found and becomes the Failure.
            if (auto found =
                    RunCatalogueCommand(command, *world.runtime, [this] { RunFrames(1); })) {
                return Found(std::move(*found));
            }
            return std::nullopt;
        case Kind::Screenshot:
            return Screenshot(command.text);
        case Kind::Dump:
            Dump();
            return std::nullopt;
    }
    // Reached only by a kind without a case. The switch has no default, which lets a compiler that
    // checks enum switches point out a kind left out.
    return Found("a command this console does not know");
}

// Writes `resolved` only on success; after a failure it still holds what the caller put there.
std::optional<Failure> Console::Resolve(const Target& target, Resolved& resolved) const {
    std::string error;
    const auto found = ResolveTarget(world.runtime->Root(), target, error, world.runtime);
    if (!found) {
        return Found(error);
    }
    resolved = *found;
    return std::nullopt;
}

// Adds to Resolve the demand that this run has UI controls. The target is looked up first, so a
// wrong name is reported as such even in a run without controls.
std::optional<Failure> Console::ResolveControl(const Target& target, Resolved& at) const {
    if (auto failure = Resolve(target, at)) {
        return failure;
    }
    if (world.controls == nullptr) {
        return Found("no UI controls in this run");
    }
    return std::nullopt;
}

// The strictest of the three lookups: the object must exist, the run must have controls, and the
// object must be active together with its parents. The failure names the reason it is inactive.
std::optional<Failure> Console::ResolveActive(const Target& target, Resolved& at) const {
    if (auto failure = ResolveControl(target, at)) {
        return failure;
    }
    if (!at.object->ActiveInHierarchy()) {
        return Found(InactiveReason(*at.object));
    }
    return std::nullopt;
}

std::optional<Failure> Console::Screenshot(const std::string& file) {
    // This is the world's picture capture, not the console's own `capture` member, which holds log
    // lines.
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
    // Compared before subtracting, because the sizes are unsigned and would wrap. With 40 lines
    // and a count of 15 it starts at 25 and prints 25 to 39; with 10 lines it starts at 0 and
    // prints them all.
    const std::size_t from = lines.size() > count ? lines.size() - count : 0;
    // True when nothing was logged, and also when a count of 0 was asked for.
    if (from == lines.size()) {
        to << "  (none)\n";
    }
    for (std::size_t i = from; i < lines.size(); ++i) {
        to << "  [" << Engine::LogLevelName(lines[i].level) << "] " << lines[i].text << "\n";
    }
}

void Console::Dump() {
    WriteDump(out, world);
    out << "last log lines:\n";
    PrintRecentLog(out, 15);
    // Flushed so that the whole dump is handed on before the next command runs.
    out.flush();
}

}  // namespace Larkspur::Platform::Console
