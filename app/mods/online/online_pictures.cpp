/*
 * Gets the mods' pictures from disk or by download and holds a sprite for each that arrived. Want
 * tries the cached file first and queues the mod otherwise; Pump, called repeatedly while there is
 * work, settles finished transfers and refills the free slots. The queue and the running list hold
 * mod ids, so a record must stay in the map as long as either names it.
 */
#include "app/mods/online/online_pictures.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "engine/assets/asset_store.h"
#include "engine/assets/sprite.h"
#include "engine/core/log.h"
#include "engine/files/durable_files.h"
#include "engine/services/http_client.h"

namespace Larkspur::Mods::Online {

namespace {

std::string Hex(const std::array<std::uint8_t, 32>& bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        text += Digits[byte >> 4];
        text += Digits[byte & 0xF];
    }
    return text;
}

}  // namespace

// The folder is made absolute once: a sprite's relative path would name a packaged asset.
OnlinePictures::OnlinePictures(Engine::HttpClient& http, Engine::DurableFiles& files,
                               const std::filesystem::path& folder, Engine::Log& log)
    : http(http), files(files), folder(std::filesystem::absolute(folder)), log(log) {}

// The running requests dispose as they go: each transfer is cancelled and its temporary
// file removed.
OnlinePictures::~OnlinePictures() = default;

// Named by content: a changed picture has another hash and so another path, and mods with the same
// picture share one file.
std::filesystem::path OnlinePictures::FileOf(const IndexedFile& file) const {
    return folder / (Hex(file.sha256) + ".png");
}

// A mod id with a record is left as it is, so a failed picture is not tried again by a later call.
void OnlinePictures::Want(int modId, const OnlineMod& mod) {
    const auto [found, added] = pictures.try_emplace(modId);
    if (!added) {
        return;
    }
    Picture& picture = found->second;
    picture.modName = mod.id;
    picture.file = mod.picture;
    try {
        // A picture loaded here is not in Pump's result; the caller finds it through Arrived.
        if (Load(picture)) {
            picture.state = State::Arrived;
            return;
        }
    } catch (const std::exception&) {
        // A cached file that cannot be used (not a regular file, not a PNG) is downloaded
        // anew: the checked download replaces it whole.
    }
    waiting.push_back(modId);
    StartWaiting();
}

// Drops only a queued picture. A running one keeps its record, because Pump looks it up with at(),
// which throws for a missing id.
void OnlinePictures::Unwant(int modId) {
    const auto found = pictures.find(modId);
    if (found == pictures.end() || found->second.state != State::Waiting) {
        return;
    }
    pictures.erase(found);
    waiting.erase(std::find(waiting.begin(), waiting.end(), modId));
}

Engine::Sprite* OnlinePictures::Arrived(int modId) const {
    const auto found = pictures.find(modId);
    return found == pictures.end() ? nullptr : found->second.sprite.get();
}

bool OnlinePictures::Load(Picture& picture) {
    const std::filesystem::path file = FileOf(picture.file);
    // Bounded by the stated size: a larger file is refused before it is read.
    const std::optional<std::string> bytes = files.Read(file, picture.file.size);
    // A shorter file counts as missing: with 1000 bytes stated, 999 on disk gives false.
    if (!bytes || bytes->size() != picture.file.size) {
        return false;
    }
    // May throw for bytes that are no PNG; the sprite is still unset then, so Arrived keeps
    // returning null.
    const Engine::PixelSize size = Engine::ReadPngSize(*bytes);
    picture.sprite = std::make_unique<Engine::Sprite>(file.string(), size.width, size.height);
    return true;
}

void OnlinePictures::Start(int modId) {
    Picture& picture = pictures.at(modId);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Fail(picture, "cannot create the folder " + folder.string() + ": " + error.message());
        return;
    }
    Engine::HttpClient::RequestOptions options;
    options.secure = true;
    options.maxBytes = picture.file.size;
    options.sha256 = picture.file.sha256;
    picture.state = State::Downloading;
    running.push_back(
        {modId, http.DownloadToFile(picture.file.url, FileOf(picture.file), options)});
}

void OnlinePictures::Fail(Picture& picture, const std::string& why) {
    picture.state = State::Failed;
    log.Warning("Online catalogue: the picture of " + picture.modName + " cannot be shown: " + why +
                "; it keeps the placeholder");
}

std::vector<int> OnlinePictures::Pump() {
    std::vector<int> arrived;
    for (auto it = running.begin(); it != running.end();) {
        if (!it->request->IsDone()) {
            ++it;
            continue;
        }
        // The outcome is read before Dispose, as Fail may need the error text after it.
        const bool written = it->request->Succeeded();
        const std::string error = it->request->Error();
        it->request->Dispose();
        Picture& picture = pictures.at(it->modId);
        try {
            if (!written) {
                Fail(picture, error);
            } else if (!Load(picture)) {
                Fail(picture, "its file is gone from " + folder.string());
            } else {
                picture.state = State::Arrived;
                arrived.push_back(it->modId);
            }
        } catch (const std::exception& e) {
            // Caught per picture, so one bad file neither stops the others nor stays in the
            // running list.
            Fail(picture, e.what());
        }
        it = running.erase(it);
    }
    // Only after the walk: starting a download appends to the list, which could invalidate the
    // iterator.
    StartWaiting();
    return arrived;
}

// First come, first served. An id whose Start fails takes no slot, so the loop goes straight on to
// the next; if the folder cannot be created, one call can fail the whole queue.
void OnlinePictures::StartWaiting() {
    while (running.size() < MaxDownloads && !waiting.empty()) {
        const int modId = waiting.front();
        waiting.pop_front();
        Start(modId);
    }
}

}  // namespace Larkspur::Mods::Online
