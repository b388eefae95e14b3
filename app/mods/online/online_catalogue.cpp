#include "app/mods/online/online_catalogue.h"

#include "app/mods/minecraft_plugin.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "app/mods/mod_descriptions_so.h"
#include "app/mods/online/online_entry.h"
#include "app/mods/online/online_pictures.h"
#include "engine/core/log.h"
#include "engine/files/durable_files.h"
#include "engine/files/file_error.h"
#include "engine/injection/container.h"
#include "engine/loading/template_lists.h"
#include "engine/localization/localization.h"
#include "engine/prefs/preferences.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/reflect.h"
#include "engine/scene/scene_object.h"
#include "engine/services/app_environment.h"
#include "engine/services/signatures.h"
#include "engine/services/spare_memory.h"

namespace Larkspur::Mods::Online {

namespace {

constexpr std::uint64_t MaxSignatureBytes = 4096;

std::string Text(const std::vector<std::byte>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

OnlineCatalogue::OnlineCatalogue() = default;
OnlineCatalogue::~OnlineCatalogue() = default;

void OnlineCatalogue::Reflect(Engine::Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("modDescriptions", modDescriptions);
    reflector.Field("templateSource", templateSource);
    reflector.Field("templateList", templateList);
    reflector.Field("buildsPerFrame", buildsPerFrame);
}

void OnlineCatalogue::Inject(Engine::Container& container) {
    Component::Inject(container);
    // A run without a source (a test's scene) has no online catalogue and needs nothing else.
    source = container.TryResolve<Engine::OnlineCatalogueSource>();
    if (source == nullptr || source->url.empty()) {
        source = nullptr;
        return;
    }
    http = &container.Resolve<Engine::HttpClient>();
    signatures = &container.Resolve<Engine::Signatures>();
    files = &container.Resolve<Engine::DurableFiles>();
    preferences = &container.Resolve<Engine::Preferences>();
    localization = &container.Resolve<Engine::Localization>();
    templates = &container.Resolve<Engine::TemplateLists>();
    spareMemory = container.TryResolve<Engine::SpareMemory>();
}

bool OnlineCatalogue::Settled() const {
    return !running && !building && built == merged.size();
}

std::size_t OnlineCatalogue::ModCount() const {
    return modDescriptions != nullptr ? modDescriptions->Data().size() : 0;
}

bool OnlineCatalogue::Downloading() const {
    return MinecraftPlugin::IsDownloading(GetRuntime());
}

float OnlineCatalogue::DownloadProgress() const {
    return MinecraftPlugin::DownloadProgress(GetRuntime());
}

std::size_t OnlineCatalogue::PicturesDownloading() const {
    return pictures != nullptr ? pictures->Downloading() : 0;
}

std::size_t OnlineCatalogue::PicturesWaiting() const {
    return pictures != nullptr ? pictures->Waiting() : 0;
}

const OnlineMod* OnlineCatalogue::FindOnlineMod(int modId) const {
    // Merged in the order of their ids: the list asks for every row it binds.
    const auto found =
        std::lower_bound(merged.begin(), merged.end(), modId,
                         [](const Merged& entry, int wanted) { return entry.modId < wanted; });
    return found != merged.end() && found->modId == modId ? &found->mod : nullptr;
}

void OnlineCatalogue::WantPicture(int modId) {
    const OnlineMod* mod = pictures != nullptr ? FindOnlineMod(modId) : nullptr;
    if (mod == nullptr) {
        return;
    }
    pictures->Want(modId, *mod);
    if (pictures->Busy() && !downloadingPictures) {
        downloadingPictures = true;
        (void)StartRoutine(DownloadPictures(), "OnlineCatalogue.DownloadPictures");
    }
}

void OnlineCatalogue::UnwantPicture(int modId) {
    if (pictures != nullptr) {
        pictures->Unwant(modId);
    }
}

Engine::Sprite* OnlineCatalogue::ArrivedPicture(int modId) const {
    return pictures != nullptr ? pictures->Arrived(modId) : nullptr;
}

// Runs only while a picture waits or downloads, so that an idle window sleeps; it looks at the
// transfers twenty times a second rather than every frame, soon enough for a picture.
Engine::Routine OnlineCatalogue::DownloadPictures() {
    while (pictures->Busy()) {
        for (const int modId : pictures->Pump()) {
            onPictureArrived.Invoke(modId);
        }
        if (pictures->Busy()) {
            co_await Engine::WaitSeconds{0.05};
        }
    }
    downloadingPictures = false;
}

void OnlineCatalogue::Start() {
    Component::Start();
    if (source == nullptr || modDescriptions == nullptr) {
        return;
    }
    for (const ModDescription& packaged : modDescriptions->Data()) {
        takenIds.insert(PackagedId(packaged.fileName));
        takenNames.insert(packaged.fileName);
    }
    worker = std::make_unique<Engine::WorkerThread>();
    const std::filesystem::path pictureFolder = source->cachePath / "pictures";
    pictures =
        std::make_unique<OnlinePictures>(*http, *files, pictureFolder, GetRuntime().GetLog());
    // What a killed run left of a picture's download, off the main thread; the clean-up
    // never takes a file a live download still writes.
    worker->Run([&store = *files, pictureFolder] { (void)store.RemoveLeftovers(pictureFolder); });
    running = true;
    (void)StartRoutine(Run(), "OnlineCatalogue.Run");
}

void OnlineCatalogue::OnDestroy() {
    // The worker's jobs post to this component: none may still run once it is gone.
    worker.reset();
    Component::OnDestroy();
}

std::uint64_t OnlineCatalogue::TrustedSerial() const {
    const std::string stored = preferences->GetString(TrustedSerialKey, "0");
    try {
        return std::stoull(stored);
    } catch (const std::exception&) {
        return 0;  // a mangled preference trusts nothing older than any index
    }
}

void OnlineCatalogue::Verify(std::optional<CachedIndex> candidate) {
    std::vector<std::string> codes;
    for (const Engine::Locale* locale : localization->AvailableLocales()) {
        codes.push_back(locale->Code());
    }
    // What is taken now: the merges run one at a time, after this reading, so it stays so.
    worker->Run([this, candidate = std::move(candidate), codes = std::move(codes),
                 key = source->publicKey, folder = source->cachePath, trusted = TrustedSerial(),
                 &sign = *signatures, &store = *files, spare = spareMemory, ids = takenIds,
                 names = takenNames, firstId = static_cast<int>(ModCount())]() mutable {
        Verified outcome;
        const bool fetched = candidate.has_value();
        outcome.candidate = fetched ? std::move(candidate) : ReadCachedIndex(folder);
        if (outcome.candidate) {
            outcome.reading = ReadSignedIndex(
                outcome.candidate->bytes, outcome.candidate->signature, key, trusted, sign, codes);
        }
        if (fetched && outcome.reading.index) {
            try {
                WriteCachedIndex(store, folder, *outcome.candidate);
            } catch (const Engine::FileError& e) {
                outcome.writeError = e.what();
            }
        }
        // Only the index's validators are kept; its bytes go before the entries are made.
        if (outcome.candidate) {
            outcome.candidate->bytes.clear();
            outcome.candidate->bytes.shrink_to_fit();
        }
        if (outcome.reading.index) {
            outcome.filed = FileNewMods(outcome.reading.index->mods, ids, names, firstId);
        }
        // The document tree and the bytes are gone; their pages need not stay resident.
        if (spare != nullptr) {
            spare->ReturnToSystem();
        }
        Post([this, outcome = std::move(outcome)]() mutable { verified = std::move(outcome); });
    });
}

Engine::Routine OnlineCatalogue::Run() {
    Engine::Log& log = GetRuntime().GetLog();
    const std::string url = source->url;
    // The cache first, so a start without network shows the online mods it had at once.
    Verify(std::nullopt);
    while (!verified || held) {
        co_await Engine::WaitForNextFrame{};
    }
    Take(*std::exchange(verified, std::nullopt), true);
    // The fetch begins a frame later: the first https request loads the network library
    // (some 10 ms), which would otherwise land in the frame that merged the cached mods.
    co_await Engine::WaitForNextFrame{};

    Engine::HttpClient::RequestOptions options;
    options.secure = true;
    options.maxBytes = CatalogueIndex::MaxBytes;
    if (cached && cached->url == url) {
        if (!cached->etag.empty()) {
            options.headers.emplace_back("If-None-Match", cached->etag);
        }
        if (!cached->lastModified.empty()) {
            options.headers.emplace_back("If-Modified-Since", cached->lastModified);
        }
    }
    std::unique_ptr<Engine::HttpRequest> index = http->Get(url, options);
    while (!index->IsDone()) {
        co_await Engine::WaitForNextFrame{};
    }
    if (!index->Succeeded()) {
        log.Warning("Online catalogue: cannot fetch the index: " + index->Error() +
                    "; keeping what it had");
        running = false;
        co_return;
    }
    if (index->ResponseCode() == 304) {
        log.Info("Online catalogue: the index has not changed since it was cached");
        running = false;
        co_return;
    }
    CachedIndex candidate;
    candidate.bytes = Text(index->TakeData());
    candidate.url = url;
    candidate.etag = index->ResponseHeader("ETag");
    candidate.lastModified = index->ResponseHeader("Last-Modified");
    index.reset();

    Engine::HttpClient::RequestOptions signatureOptions;
    signatureOptions.secure = true;
    signatureOptions.maxBytes = MaxSignatureBytes;
    std::unique_ptr<Engine::HttpRequest> signature = http->Get(url + ".sig", signatureOptions);
    while (!signature->IsDone()) {
        co_await Engine::WaitForNextFrame{};
    }
    if (!signature->Succeeded()) {
        log.Warning("Online catalogue: cannot fetch the signature: " + signature->Error() +
                    "; keeping what it had");
        running = false;
        co_return;
    }
    candidate.signature = Text(signature->TakeData());
    signature.reset();

    Verify(std::move(candidate));
    while (!verified || held) {
        co_await Engine::WaitForNextFrame{};
    }
    Take(*std::exchange(verified, std::nullopt), false);
    running = false;
}

void OnlineCatalogue::Take(Verified outcome, bool fromCache) {
    Engine::Log& log = GetRuntime().GetLog();
    const std::string from = fromCache ? "the cache" : source->url;
    if (!outcome.candidate) {
        return;  // nothing cached yet: nothing to say
    }
    if (!outcome.reading.index) {
        log.Warning("Online catalogue refused (from " + from + "): " + outcome.reading.refusal +
                    "; keeping what it had");
        return;
    }
    CatalogueIndex& index = *outcome.reading.index;
    cached = std::move(outcome.candidate);
    if (!fromCache) {
        (void)preferences->SetString(TrustedSerialKey, std::to_string(index.serial));
        if (!outcome.writeError.empty()) {
            log.Warning("Online catalogue: cannot keep the index in the cache: " +
                        outcome.writeError);
        }
    }
    const std::size_t before = merged.size();
    const std::size_t mods = index.mods.size();
    Merge(outcome.filed);
    log.Info("Online catalogue: serial " + std::to_string(index.serial) + " from " + from + ", " +
             std::to_string(mods) + " mods, " + std::to_string(merged.size() - before) + " new");
}

OnlineCatalogue::Filed OnlineCatalogue::FileNewMods(std::vector<OnlineMod>& mods,
                                                    const std::unordered_set<std::string>& ids,
                                                    const std::unordered_set<std::string>& names,
                                                    int firstId) {
    Filed filed;
    filed.firstId = firstId;
    filed.texts.reserve(4 * mods.size());
    for (OnlineMod& mod : mods) {
        CatalogueEntry entry = MakeCatalogueEntry(mod);
        const std::string& localName = entry.description.fileName;
        const auto taken = [&](const std::string& name) {
            return names.contains(name) || filed.names.contains(name);
        };
        if (ids.contains(mod.id) || filed.ids.contains(mod.id) || taken(mod.fileName) ||
            taken(localName)) {
            continue;
        }
        const int modId = firstId + static_cast<int>(filed.mods.size());
        filed.ids.insert(mod.id);
        filed.names.insert(mod.fileName);
        filed.names.insert(localName);
        for (auto& [textKey, texts] : entry.texts) {
            filed.texts.insert_or_assign(std::move(textKey), std::move(texts));
        }
        filed.texts.insert_or_assign(VersionsKeyOf(modId), std::move(entry.versions));
        filed.descriptions.push_back(std::move(entry.description));
        filed.mods.push_back({modId, std::move(mod)});
    }
    return filed;
}

namespace {

// Moves every name of `from` into `into`, splicing the smaller set into the larger.
void Splice(std::unordered_set<std::string>& into, std::unordered_set<std::string>& from) {
    if (into.size() < from.size()) {
        from.merge(into);
        into.swap(from);
    } else {
        into.merge(from);
    }
}

}  // namespace

// On the main thread: the worker filed the new mods; this splices them in (tables taken whole
// or node by node, entries moved, never copied), so a 5,000-mod index costs little here.
void OnlineCatalogue::Merge(Filed& filed) {
    if (static_cast<std::size_t>(filed.firstId) != modDescriptions->Data().size()) {
        throw std::logic_error("Online catalogue: mods filed for a catalogue that has changed");
    }
    localization->AddRuntimeTexts(std::move(filed.texts));
    modDescriptions->Reserve(filed.descriptions.size());
    for (ModDescription& description : filed.descriptions) {
        modDescriptions->Append(std::move(description));
    }
    Splice(takenIds, filed.ids);
    Splice(takenNames, filed.names);
    if (merged.empty()) {
        merged = std::move(filed.mods);
    } else {
        merged.insert(merged.end(), std::make_move_iterator(filed.mods.begin()),
                      std::make_move_iterator(filed.mods.end()));
    }
    if (!building && built < merged.size()) {
        building = true;
        (void)StartRoutine(BuildPending(), "OnlineCatalogue.BuildPending");
    }
}

// A few per frame, so a large index never stalls a frame; each goes at the end of its list.
// The first from the frame after the merge, whose frame then only files the entries.
Engine::Routine OnlineCatalogue::BuildPending() {
    co_await Engine::WaitForNextFrame{};
    while (built < merged.size()) {
        for (int i = 0; i < buildsPerFrame && built < merged.size(); ++i, ++built) {
            const int modId = merged[built].modId;
            (void)templates->Append(
                templateSource, templateList,
                [descriptions = modDescriptions, modId] {
                    return TemplateEntryOf(descriptions->GetByID(modId));
                },
                static_cast<std::size_t>(modId));
        }
        co_await Engine::WaitForNextFrame{};
    }
    building = false;
}

}  // namespace Larkspur::Mods::Online
