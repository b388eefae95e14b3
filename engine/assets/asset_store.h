#pragma once

#include <concepts>
#include <filesystem>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/data/json.h"

namespace Engine {

// An asset that cannot be loaded: the message starts with the asset path (and, for data
// files, the line, column and JSON path of the fault) and says what is wrong.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AssetStore;

// What a loader receives: the asset's path and access to its file.
class AssetSource {
public:
    AssetSource(AssetStore& store, std::string path, std::filesystem::path file)
        : store(store), path(std::move(path)), file(std::move(file)) {}

    [[nodiscard]] const std::string& Path() const { return path; }
    [[nodiscard]] const std::filesystem::path& FilePath() const { return file; }
    // The packaged assets folder the asset comes from (a data file may name other assets).
    [[nodiscard]] const std::filesystem::path& AssetsFolder() const;
    // The whole file. Throws AssetError when it cannot be read.
    [[nodiscard]] std::string ReadBytes() const;
    // The file parsed as JSON (cached by the store). Throws AssetError on malformed JSON.
    [[nodiscard]] const Json::Value& ReadJson() const;

private:
    AssetStore& store;
    std::string path;
    std::filesystem::path file;
};

// A kind of asset: the type the scene's asset fields ask for, the file extensions it is
// loaded from, and the loader. A loader throws (AssetError, Json::ParseError or any
// std::exception) for a file it cannot use; the store reports that naming the file.
struct AssetKind {
    std::string name;  // for messages: "Sprite", "AudioClip", "ModDescriptionsSO"
    std::type_index type;
    std::vector<std::string> extensions;  // lower case, with the dot: ".png"
    std::function<std::unique_ptr<Asset>(const AssetSource&)> load;
};

// The packaged read-only assets, loaded on first use and kept for the store's life, so an
// asset referenced from many places is one object. Asset paths are relative to the assets
// folder, use '/', and never leave it ("..", absolute paths and empty parts are refused).
// The engine registers sprites (.png, size from the header) and audio clips (.wav, length
// from the header); the app registers its data assets (the catalogue) with RegisterKind.
// Main thread.
class AssetStore {
public:
    explicit AssetStore(std::filesystem::path assetsFolder);
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    [[nodiscard]] const std::filesystem::path& Folder() const { return folder; }

    // Throws std::invalid_argument when the kind's type or name is registered already.
    void RegisterKind(AssetKind kind);
    template <class T>
    requires std::derived_from<T, Asset>
    void RegisterKind(std::string name, std::vector<std::string> extensions,
                      std::function<std::unique_ptr<T>(const AssetSource&)> load) {
        RegisterKind(AssetKind{std::move(name), typeid(T), std::move(extensions),
                               [load = std::move(load)](const AssetSource& source) {
                                   return std::unique_ptr<Asset>(load(source));
                               }});
    }

    // The asset at `path` as the kind registered for `wanted`, or, when `wanted` has no kind
    // of its own (a base class such as Asset), as the kind registered for the file's
    // extension. Throws AssetError for a bad path, a missing file, an extension the kind does
    // not take, no kind at all, or a loader failure.
    [[nodiscard]] Asset& Load(std::string_view path, std::type_index wanted = typeid(Asset));
    template <class T>
    [[nodiscard]] T& Load(std::string_view path) {
        Asset& asset = Load(path, typeid(T));
        auto* typed = dynamic_cast<T*>(&asset);
        if (typed == nullptr) {
            throw AssetError(std::string(path) + ": not an asset of the requested type");
        }
        return *typed;
    }

    // A data file parsed as JSON, cached. Throws AssetError ("path:line:column: what").
    [[nodiscard]] const Json::Value& LoadJson(std::string_view path);
    // Throws AssetError when the path is not a valid asset path; returns the file's path.
    [[nodiscard]] std::filesystem::path Resolve(std::string_view path) const;
    [[nodiscard]] std::string ReadText(std::string_view path) const;
    // The file open for reading, for a file too large to be held whole. Throws AssetError
    // like ReadText.
    [[nodiscard]] std::unique_ptr<std::istream> OpenText(std::string_view path) const;

private:
    const AssetKind* KindFor(std::string_view path, std::type_index wanted) const;

    std::filesystem::path folder;
    std::vector<AssetKind> kinds;
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> loaded;  // "kind|path"
    std::map<std::string, Json::Value, std::less<>> json;
};

// Size of a PNG from its header. Throws AssetError when the bytes are not a PNG.
struct PixelSize {
    int width = 0;
    int height = 0;
};
[[nodiscard]] PixelSize ReadPngSize(std::string_view bytes);

// Format and length of a PCM WAV file. Throws AssetError when the bytes are not one.
struct WavInfo {
    int channels = 0;
    int sampleRate = 0;
    double lengthSeconds = 0;
};
[[nodiscard]] WavInfo ReadWavInfo(std::string_view bytes);

}  // namespace Engine
