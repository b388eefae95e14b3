#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/mods/online/catalogue_index.h"

namespace Engine {
class DurableFiles;
class HttpClient;
class HttpRequest;
class Log;
class Sprite;
}  // namespace Engine

namespace Larkspur::Mods::Online {

// The pictures of online mods, each fetched the first time its mod's list item comes into
// view (Want), at most MaxDownloads at a time, in the order they were wanted. A download goes
// through the HTTP client's checked download, the same as an add-on's: https only (loopback
// http aside), never more bytes than the index states, and the file gets its name only once
// its SHA-256 is the stated one, so a mismatch or an oversized body leaves nothing behind.
// The file is kept in `folder` (the cache, beside the index) as "<sha256 in hex>.png": a
// later start shows it from there without network, and a new picture under the same URL is
// a new name, never a stale one. A picture that fails (no connection, an HTTP error, a
// mismatch, not a PNG) is one log line, and its mod keeps the placeholder for the rest of the
// run: it is not asked for again until the next start.
//
// The sprites it hands out live as long as this object. Main thread, polled by Pump.
class OnlinePictures {
public:
    static constexpr std::size_t MaxDownloads = 4;

    // Throws std::filesystem::filesystem_error when `folder` cannot be made absolute.
    OnlinePictures(Engine::HttpClient& http, Engine::DurableFiles& files,
                   const std::filesystem::path& folder, Engine::Log& log);
    ~OnlinePictures();
    OnlinePictures(const OnlinePictures&) = delete;
    OnlinePictures& operator=(const OnlinePictures&) = delete;

    // Mod `modId`'s item has come into view: its picture is taken from the cache at once when
    // it is there, else downloaded, at once when fewer than MaxDownloads run. A mod asked for
    // before (waiting, downloading, arrived or failed) is left as it is.
    void Want(int modId, const OnlineMod& mod);
    // The item has gone out of view: a download that has not begun is dropped (the picture
    // is wanted again when the item comes back), so what is on screen comes first; one that
    // runs goes on.
    void Unwant(int modId);
    // The picture once it has arrived, else null (the placeholder stays).
    [[nodiscard]] Engine::Sprite* Arrived(int modId) const;

    // Takes the downloads that ended and starts waiting ones while fewer than MaxDownloads
    // run. Returns the mods whose pictures arrived.
    [[nodiscard]] std::vector<int> Pump();
    [[nodiscard]] bool Busy() const { return !running.empty() || !waiting.empty(); }
    [[nodiscard]] std::size_t Downloading() const { return running.size(); }
    [[nodiscard]] std::size_t Waiting() const { return waiting.size(); }

private:
    enum class State { Waiting, Downloading, Arrived, Failed };
    struct Picture {
        State state = State::Waiting;
        std::string modName;  // the index's id, for the log
        IndexedFile file;
        std::unique_ptr<Engine::Sprite> sprite;
    };
    struct Download {
        int modId;
        std::unique_ptr<Engine::HttpRequest> request;
    };

    [[nodiscard]] std::filesystem::path FileOf(const IndexedFile& file) const;
    // Makes the picture's sprite from its file: false when there is no file of the stated size
    // yet; throws (Engine::FileError, Engine::AssetError) for one that cannot be used.
    [[nodiscard]] bool Load(Picture& picture);
    void Start(int modId);
    // Starts waiting downloads, first wanted first, while fewer than MaxDownloads run.
    void StartWaiting();
    void Fail(Picture& picture, const std::string& why);

    Engine::HttpClient& http;
    Engine::DurableFiles& files;
    std::filesystem::path folder;
    Engine::Log& log;
    std::unordered_map<int, Picture> pictures;
    std::deque<int> waiting;
    std::vector<Download> running;
};

}  // namespace Larkspur::Mods::Online
