#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Where the app lives: its identifier, the folder for the user's data (preferences, copied
// add-ons) and the folder of the packaged read-only assets. A plain service the program's
// main fills in and binds; components read it. Main thread.
struct AppEnvironment {
    std::string appIdentifier;
    std::filesystem::path persistentDataPath;
    std::filesystem::path assetsPath;
};

// Where the online catalogue comes from: its index's URL (empty: none, the offline app), the
// Ed25519 public key its signature is checked with (32 bytes), and the folder its last good
// index is kept in. The program's main fills it in and binds it; unbound, there is no online
// catalogue. Main thread.
struct OnlineCatalogueSource {
    std::string url;
    std::string publicKey;
    std::filesystem::path cachePath;
};

// The app's XDG cache folder: $XDG_CACHE_HOME/<name>, or $HOME/.cache/<name> when
// XDG_CACHE_HOME is unset or not absolute. Empty when neither gives an absolute folder.
[[nodiscard]] std::filesystem::path DefaultCachePath(std::string_view name);

// The app's XDG data folder: $XDG_DATA_HOME/<appIdentifier>, or
// $HOME/.local/share/<appIdentifier> when XDG_DATA_HOME is unset or not absolute. Empty when
// neither variable gives an absolute folder. The folder is not created here.
[[nodiscard]] std::filesystem::path DefaultPersistentDataPath(std::string_view appIdentifier);

// The packaged assets next to the program, so that it runs from wherever it was installed or
// built: "share/larkspur" beside the executable's folder for an installed program
// (<prefix>/bin/larkspur with <prefix>/share/larkspur), else "assets" beside the executable
// or, for a build tree, "assets" in the executable's parent folders (up to four levels).
// Symbolic links to the executable are followed first. Empty when none holds the marker file
// `marker` (an asset every package has, such as "scene.json").
[[nodiscard]] std::filesystem::path FindPackagedAssets(const std::filesystem::path& executable,
                                                       std::string_view marker = "scene.json");

}  // namespace Engine
