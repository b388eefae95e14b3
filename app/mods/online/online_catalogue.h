#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/mods/online/catalogue_cache.h"
#include "app/mods/online/catalogue_index.h"
#include "app/mods/online/online_entry.h"
#include "app/mods/online/signed_index.h"
#include "engine/core/listener_list.h"
#include "engine/data/json.h"
#include "engine/localization/localization.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "engine/services/http_client.h"
#include "engine/services/online_catalogue_control.h"
#include "engine/threading/worker_thread.h"

namespace Engine {
struct OnlineCatalogueSource;
class DurableFiles;
class Localization;
class Sprite;
class Preferences;
class Signatures;
class SpareMemory;
class TemplateLists;
}  // namespace Engine

namespace Larkspur::Mods {

class ModDescriptionsSO;

namespace Online {

class OnlinePictures;

// The online catalogue: mods that join the packaged ones without a new app. With no catalogue
// URL (the packaged setting is empty) it does nothing, and the app is the offline one.
//
// Otherwise, from its start: the last good index in the cache is read, verified and merged
// on a worker thread, so its mods show at once without network and the first frame waits for
// nothing; then the index is fetched in the background with a conditional GET (ETag,
// Last-Modified), its signature beside it, verified on the worker (ReadSignedIndex, against
// the serial trusted so far, kept in the preference "catalogueSerial"), and, when good, kept
// in the cache and merged. Anything refused or failed is one log line, and what the app had
// stays.
//
// Merging appends: an online mod becomes an ordinary catalogue entry after the packaged ones
// and the ones merged before, in index order (the mod list follows the catalogue's growth and
// shows its online mark), and the scene's templates take its entry, a few per frame, at the
// end of their list (its description page is built when first needed), so nothing on screen
// moves and nobody leaves the screen they are on. A mod whose id
// or file name is packaged is left out (the packaged one wins), as is one already merged. A
// later index in the same run only adds: entries already shown stay until the next start.
//
// An online mod shows the placeholder picture until its own has arrived: the mod list asks
// for it when the mod's item comes into view (WantPicture), and OnlinePictures downloads,
// checks and caches it.
// Main thread, except the worker's jobs, which touch only what they are handed.
class OnlineCatalogue final : public Engine::Component, public Engine::OnlineCatalogueControl {
public:
    static constexpr std::string_view TrustedSerialKey = "catalogueSerial";

    // Authored.
    ModDescriptionsSO* modDescriptions = nullptr;
    std::string templateSource = "catalogue.json";  // the data file the templates read
    std::string templateList = "data";
    int buildsPerFrame = 8;

    void SetHeld(bool value) override { held = value; }
    [[nodiscard]] bool Settled() const override;
    [[nodiscard]] std::size_t ModCount() const override;
    [[nodiscard]] bool Downloading() const override;
    [[nodiscard]] float DownloadProgress() const override;
    [[nodiscard]] std::size_t PicturesDownloading() const override;
    [[nodiscard]] std::size_t PicturesWaiting() const override;

    // The online mod at catalogue position `modId`, or null for a packaged one.
    [[nodiscard]] const OnlineMod* FindOnlineMod(int modId) const;

    // Mod `modId`'s list item has come into view (or gone out of it): see OnlinePictures.
    // Nothing for a packaged mod.
    void WantPicture(int modId);
    void UnwantPicture(int modId);
    // Online mod `modId`'s own picture once it has arrived; null until then and for a packaged
    // mod. It lives as long as this component.
    [[nodiscard]] Engine::Sprite* ArrivedPicture(int modId) const;
    // An online mod's picture has arrived; its mod id.
    [[nodiscard]] Engine::ListenerList<int>& OnPictureArrived() { return onPictureArrived; }

    OnlineCatalogue();
    ~OnlineCatalogue() override;

    void Reflect(Engine::Reflector& reflector) override;
    void Inject(Engine::Container& container) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    struct Merged {
        int modId;
        OnlineMod mod;
    };

    // An accepted index as the worker files it for the merge: its mods that are new (no
    // packaged or merged mod has the id or a file name), in index order, with the catalogue
    // ids they get from `firstId` on, their descriptions and the tables they join, so that the
    // main thread only splices them in.
    struct Filed {
        int firstId = 0;
        std::vector<Merged> mods;
        std::vector<ModDescription> descriptions;
        Engine::Localization::RuntimeTexts texts;
        std::unordered_set<std::string> ids;
        std::unordered_set<std::string> names;
    };

    // What the worker hands back: the reading and, when there was one, the index it read.
    struct Verified {
        std::optional<CachedIndex> candidate;
        SignedIndexReading reading;
        Filed filed;             // of an accepted index
        std::string writeError;  // the cache could not be written (the index still counts)
    };

    Engine::Routine Run();
    Engine::Routine BuildPending();
    Engine::Routine DownloadPictures();
    // Hands the reading to the worker: the cache's index when `candidate` is empty, else the
    // fetched one, which is written to the cache once accepted. The outcome lands in
    // `verified`.
    void Verify(std::optional<CachedIndex> candidate);
    // Merges an accepted reading after the hold; one log line either way.
    void Take(Verified outcome, bool fromCache);
    // On the worker: files the index's new mods, given what was taken when it was handed over.
    static Filed FileNewMods(std::vector<OnlineMod>& mods,
                             const std::unordered_set<std::string>& ids,
                             const std::unordered_set<std::string>& names, int firstId);
    void Merge(Filed& filed);
    [[nodiscard]] std::uint64_t TrustedSerial() const;

    Engine::HttpClient* http = nullptr;
    Engine::Signatures* signatures = nullptr;
    Engine::DurableFiles* files = nullptr;
    Engine::Preferences* preferences = nullptr;
    Engine::Localization* localization = nullptr;
    Engine::TemplateLists* templates = nullptr;
    Engine::SpareMemory* spareMemory = nullptr;             // null: nothing to give back
    const Engine::OnlineCatalogueSource* source = nullptr;  // null: no online catalogue

    std::unique_ptr<Engine::WorkerThread> worker;
    bool held = false;
    bool running = false;                        // reading the cache, fetching or verifying
    std::optional<Verified> verified;            // the worker's last outcome, not yet taken
    std::optional<CachedIndex> cached;           // what the cache held or was last written with
    std::unordered_set<std::string> takenIds;    // packaged and merged ids
    std::unordered_set<std::string> takenNames;  // packaged and merged file names
    std::vector<Merged> merged;
    std::size_t built = 0;  // merged entries the templates have taken
    bool building = false;
    std::unique_ptr<OnlinePictures> pictures;  // null without an online catalogue
    bool downloadingPictures = false;          // DownloadPictures runs
    Engine::ListenerList<int> onPictureArrived;
};

}  // namespace Online
}  // namespace Larkspur::Mods
