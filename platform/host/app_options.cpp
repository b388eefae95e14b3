/*
 * Turns the command line into an AppOptions, and writes the help and version texts. ParseOptions
 * looks each argument up first among the flags that take no value, then in a table from option
 * name to a setter, which checks the value, stores it and says whether it was accepted. The first
 * refusal ends the parse with a message in error. WriteHelp prints fixed text around a table
 * generated from the console parser's command forms, so a new option needs its help written by
 * hand.
 */
#include "platform/host/app_options.h"

#include <charconv>
#include <functional>
#include <map>
#include <string_view>

#include "platform/console/console_parser.h"
#include "platform/sim/sim_ad_settings.h"

namespace Larkspur::Platform {
namespace {

// Exact and case-sensitive: "On", "1" and the empty string give nullopt, which the callers turn
// into an error, so a mistyped value is never read as off.
std::optional<bool> OnOff(std::string_view word) {
    if (word == "on") {
        return true;
    }
    if (word == "off") {
        return false;
    }
    return std::nullopt;
}

}  // namespace

// Options apply in the order given, so --seed 1 --seed 2 leaves 2. A refusal discards everything
// stored so far, so setters need not undo a partial write. --help does not stop the parse: an
// unknown option after it still fails.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions options;
    using Setter = std::function<bool(AppOptions&, const std::string&)>;
    // Makes a setter bound to one field. It ignores its AppOptions parameter because target
    // already refers into the local options, the same object the loop below passes. The name is
    // kept as a view, so it must be a literal or otherwise outlive the table.
    const auto onOff = [&error](std::optional<bool>& target, std::string_view name) {
        return [&target, &error, name](AppOptions&, const std::string& value) {
            target = OnOff(value);
            if (!target) {
                error = std::string(name) + " takes on or off, not '" + value + "'";
            }
            return target.has_value();
        };
    };
    // Accepts any value without looking whether a file or folder exists. An empty value is stored
    // too, unlike an option left out, which stays nullopt.
    const auto text = [](std::optional<std::string>& target) {
        return [&target](AppOptions&, const std::string& value) {
            target = value;
            return true;
        };
    };
    const std::map<std::string, Setter, std::less<>> withValue = {
        {"--script", text(options.script)},
        {"--ads-init", onOff(options.adsInit, "--ads-init")},
        {"--game-installed",
         [&error](AppOptions& o, const std::string& value) {
             // Both fields are set on each use, so the last use wins whole: auto followed by off
             // ends with detectGame false and gameInstalled false.
             o.detectGame = value == "auto";
             o.gameInstalled = o.detectGame ? std::nullopt : OnOff(value);
             if (!o.detectGame && !o.gameInstalled) {
                 error = "--game-installed takes on, off or auto, not '" + value + "'";
                 return false;
             }
             return true;
         }},
        {"--data-dir", text(options.dataDir)},
        {"--downloads-dir", text(options.downloadsDir)},
        {"--assets", text(options.assetsDir)},
        {"--locale", text(options.locale)},
        {"--catalogue-url", text(options.catalogueUrl)},
        {"--ca-file", text(options.caFile)},
        {"--catalogue-key", text(options.catalogueKey)},
        {"--scale",
         [&error](AppOptions& o, const std::string& value) {
             double scale = 0;
             // from_chars stops at the first character it cannot use: "2x" reads as 2 with end
             // short of the value's end, which the test below refuses. The range tests are negated
             // because NaN, which from_chars can parse, fails every comparison and would slip
             // through a plain scale < 0.25 || scale > 8.
             const auto [end, ec] =
                 std::from_chars(value.data(), value.data() + value.size(), scale);
             // Beyond 8 the phone no longer fits any display; below 0.25 no text is legible.
             if (ec != std::errc{} || end != value.data() + value.size() || !(scale >= 0.25) ||
                 !(scale <= 8)) {
                 error = "--scale takes a number from 0.25 to 8, not '" + value + "'";
                 return false;
             }
             o.scale = scale;
             return true;
         }},
        {"--seed",
         [&error](AppOptions& o, const std::string& value) {
             // Parses straight into the unsigned 64-bit seed, so a minus sign, a leading space or
             // a number too large is refused. "12a" does store 12 first, but the options are then
             // discarded.
             const auto [end, ec] =
                 std::from_chars(value.data(), value.data() + value.size(), o.seed);
             if (ec != std::errc{} || end != value.data() + value.size()) {
                 error = "--seed takes a whole number, not '" + value + "'";
                 return false;
             }
             return true;
         }},
        {"--ads-fill",
         [&error](AppOptions& o, const std::string& value) {
             // "on", "off", or FORMAT=on|off (FORMAT as in the console, "all" included).
             const std::size_t eq = value.find('=');
             // Without an equals sign the whole value is the flag and applies to all formats;
             // banner=off gives the format banner and the flag off.
             const std::string formatWord = eq == std::string::npos ? "all" : value.substr(0, eq);
             const auto flag = OnOff(eq == std::string::npos ? value : value.substr(eq + 1));
             const auto formats = ParseAdFormats(formatWord);
             if (!flag || !formats) {
                 error =
                     "--ads-fill takes on, off or FORMAT=on|off (banner, interstitial, "
                     "rewarded, appopen, all), not '" +
                     value + "'";
                 return false;
             }
             // Only the named formats are written, so order matters: off and then banner=on leaves
             // banner alone filling, while the reverse order turns banner off again.
             for (Engine::AdFormat format : *formats) {
                 o.adsFill[static_cast<std::size_t>(Engine::AdFormatIndex(format))] = flag;
             }
             return true;
         }},
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Splits at the first equals sign only, so --ads-fill=banner=off gives the value
        // banner=off. With --seed= the value is empty rather than absent, and the next argument is
        // not taken for it. Without two dashes nothing is split: -h=x is looked up whole.
        if (const std::size_t eq = name.find('=');
            name.starts_with("--") && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.erase(eq);
        }
        const std::map<std::string_view, bool*> flags = {
            {"--help", &options.help},       {"-h", &options.help},
            {"--version", &options.version}, {"--headless", &options.headless},
            {"--log", &options.echoLog},     {"--new-instance", &options.newInstance},
        };
        if (const auto flag = flags.find(name); flag != flags.end()) {
            if (inlineValue) {
                error = name + " takes no value";
                return std::nullopt;
            }
            *flag->second = true;
            continue;
        }
        const auto it = withValue.find(name);
        if (it == withValue.end()) {
            error = "unknown option '" + args[i] + "' (larkspur --help lists them)";
            return std::nullopt;
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // Moves i past the value so that the loop does not read it as an option. The next
            // argument is taken whatever it looks like: after --script, --headless is a file name.
            value = args[++i];
        } else {
            error = name + " needs a value";
            return std::nullopt;
        }
        if (!it->second(options, value)) {
            return std::nullopt;
        }
    }
    return options;
}

void WriteHelp(std::ostream& out) {
    out << R"(Usage: larkspur [--headless] [--script FILE] [OPTIONS]

Runs the Larkspur add-on installer.

  --headless             run without a window, on a virtual clock (frames of exactly 1/60 s),
                         driven by the automation console; without --script the console
                         reads its commands from standard input
  --script FILE          run the console commands in FILE, then exit: 0 when every command
                         held, 1 at the first that failed (its line, the command and what
                         was found instead are printed)

Settings (the console has commands for the same settings):
  --ads-init on|off      whether the simulated ad network reports initialization (on)
  --ads-fill on|off      whether ad loads succeed, for every format (on); repeat with
                         --ads-fill FORMAT=on|off for one format: banner, interstitial,
                         rewarded, appopen
  --game-installed on|off|auto
                         what the game plug-in answers to "IsMcpeInstalled": on or off
                         (headless default: on), or auto: whether an application is
                         registered for the game's add-on files, which then opens the
                         installed file (the window's default; not headless)
  --data-dir DIR         the persistent data folder; by default a fresh temporary folder,
                         removed at exit, so a run never touches a user's data
  --downloads-dir DIR    where the plug-in saves add-ons (default: the user's XDG download
                         folder in the window, downloads/ in the data folder headless)
  --assets DIR           the packaged assets (default: the build tree's assets folder)
  --seed N               the seed of the app's random source (0)
  --locale CODE          the simulated system language, such as de; a stored "locale"
                         preference still wins
  --catalogue-url URL    the online catalogue's signed index (https; plain http only to a
                         loopback address); by default the packaged setting, which is empty
                         in this repository: no online catalogue
  --ca-file FILE         verify https against this CA's certificates (PEM) instead of the
                         system's
  --catalogue-key FILE   check the index's signature with this Ed25519 public key (64 hex
                         digits) instead of the packaged one
  --log                  also write every log line to standard error

The window:
  --scale F              draw the window at F times its size at scale 1 (default: the
                         desktop's scale: GDK_SCALE, Xft.dpi or the display's dots per inch)
  --new-instance         open a window of its own even when Larkspur is already running
                         (by default a second start brings the running window to the front)

  -h, --help             show this help
  --version              show the program's version

Console commands, one per line ('#' starts a comment):
)";
    // From the parser's own table, so that the help lists exactly what a script may say.
    constexpr std::size_t Column = 36;
    for (const Console::CommandForm& form : Console::CommandForms()) {
        std::string usage = "  " + std::string(form.words);
        if (!form.arguments.empty()) {
            usage += " " + std::string(form.arguments);
        }
        // At least one space must part usage and meaning: 35 characters leave exactly one, while
        // 36 or more put the meaning on the next line, indented to the same column.
        if (usage.size() + 1 > Column) {
            out << usage << "\n" << std::string(Column, ' ');
        } else {
            out << usage << std::string(Column - usage.size(), ' ');
        }
        out << form.meaning << "\n";
    }
    out << R"(TARGET is Type, Type[i], either followed by .field (MainMenuView.modsButton), or an object
path from the scene root (/Canvas/MainMenu). PATH is relative to the data folder and may
hold the wildcards * and ?. TEXT is the rest of the line. FORMAT is banner, interstitial,
rewarded or appopen (all: every one). The log checks see every line
since the start, those written while the scene loads included. A click (but with force) and
scroll fail when a finger could not make them: off the screen, clipped by a scroll view, or
under something else; the next frame runs unless they stand between together and end.
CALL is create, color, show or hide for the banner, load, ready or show for the others.
OPERATION is open, write (kernel copies too), fsync (folders too) or rename (naming a new
file too); ERRNO is ENOSPC, EACCES or EIO.

Example:
  larkspur --headless --script tests/e2e/help_privacy.larkspur
  echo "wait 8
dump" | larkspur --headless
)";
}

// LARKSPUR_VERSION is joined to its neighbours as adjacent string literals, so the build must
// define it with its quotes.
void WriteVersion(std::ostream& out) {
    // The build passes the project's version (CMakeLists.txt) so that it is stated once.
    out << "larkspur " LARKSPUR_VERSION "\n";
}

}  // namespace Larkspur::Platform
