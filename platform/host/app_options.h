#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/services/ad_sdk.h"

namespace Larkspur::Platform {

// The `larkspur` command line. Every setting a script can change has an option too, so a run
// can start from it before the first frame.
struct AppOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<std::string> script;  // none: commands come from standard input
    std::optional<bool> adsInit;
    // Per format; unset formats keep the network's default (they fill).
    std::array<std::optional<bool>, Engine::AdFormatCount> adsFill;
    std::optional<bool> gameInstalled;
    // `--game-installed auto`: ask the desktop, as the window does by default, and open the
    // installed file for real (the window only; gameInstalled is then unset).
    bool detectGame = false;
    std::optional<std::string> dataDir;       // none: a fresh temporary folder
    std::optional<std::string> downloadsDir;  // none: downloads/ in the data folder
    std::optional<std::string> assetsDir;     // none: the build tree's assets/
    std::uint64_t seed = 0;
    std::optional<std::string> locale;  // the simulated system language
    bool echoLog = false;               // write every log line to stderr as it is written
    // The online catalogue: its index's URL (none: the packaged setting), a private CA's
    // certificates for https, and the file of the public key its signature is checked with
    // (none: the packaged key).
    std::optional<std::string> catalogueUrl;
    std::optional<std::string> caFile;
    std::optional<std::string> catalogueKey;
    // The window's scale against the desktop's (none: the desktop's own, see display_scale.h).
    std::optional<double> scale;
    // The window: start a window of its own even when one is already up (by default a second
    // start raises the first). Headless runs are always on their own.
    bool newInstance = false;
};

// Parses the arguments after the program name. `--name value` and `--name=value` are both
// accepted. Returns nullopt with a message in `error` for an unknown option, a missing or
// malformed value.
[[nodiscard]] std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args,
                                                     std::string& error);

// The `--help` text: every option and how to start the console.
void WriteHelp(std::ostream& out);

// The `--version` text: the program's name and version, as help2man reads it.
void WriteVersion(std::ostream& out);

}  // namespace Larkspur::Platform
