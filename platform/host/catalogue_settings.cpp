/*
 * Works out the online catalogue's URL and public key from a JSON file in the assets folder, with
 * the caller's URL and key file taking precedence. Keys from either source go through KeyFromHex,
 * which turns hex text into raw bytes. Errors are thrown with the file's path in front, so the
 * message can be shown as it is.
 */
#include "platform/host/catalogue_settings.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/core/hex.h"
#include "engine/data/json.h"

namespace Larkspur::Platform {

namespace {

constexpr std::size_t KeyBytes = 32;

std::string ReadSmallFile(const std::filesystem::path& file) {
    std::error_code error;
    // The type and size are checked before opening, so a pipe that could block or a huge file is
    // never read. Exactly 65536 bytes still pass.
    if (!std::filesystem::is_regular_file(file, error) ||
        std::filesystem::file_size(file, error) > 64 * 1024 || error) {
        throw std::runtime_error(file.string() + ": not a readable regular file of at most 64 KB");
    }
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw std::runtime_error(file.string() + ": cannot be read");
    }
    return text;
}

std::string KeyFromHex(std::string_view text, const std::string& where) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    const auto key = Engine::DecodeHex(text);
    // The length is checked after decoding: 62 digits decode to 31 bytes and are refused.
    if (!key || key->size() != KeyBytes) {
        throw std::runtime_error(where +
                                 ": the catalogue's public key is not 64 hex digits (an "
                                 "Ed25519 public key)");
    }
    // The string holds raw bytes, zeros possibly among them, so its size must be used rather than
    // a terminator.
    return {key->begin(), key->end()};
}

}  // namespace

CatalogueSettings ReadCatalogueSettings(const std::filesystem::path& assetsFolder,
                                        const std::optional<std::string>& url,
                                        const std::optional<std::filesystem::path>& keyFile) {
    const std::filesystem::path file = assetsFolder / std::string(CatalogueSettingsFile);
    const std::string where = file.string();
    CatalogueSettings settings;
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) {
        // Assets without the setting (a test's, an older package's) have no online catalogue.
        settings.url = url.value_or("");
        // A URL needs a key to check its index with, and here no packaged one can fill in. A key
        // file without a URL is still read, and a malformed one throws.
        if (!settings.url.empty() && !keyFile) {
            throw std::runtime_error(where +
                                     " is missing, so --catalogue-url needs --catalogue-key");
        }
        if (keyFile) {
            settings.publicKey = KeyFromHex(ReadSmallFile(*keyFile), keyFile->string());
        }
        return settings;
    }
    Engine::Json::Value root;
    try {
        root = Engine::Json::Parse(ReadSmallFile(file));
    } catch (const Engine::Json::ParseError& e) {
        throw std::runtime_error(where + ":" + std::to_string(e.Where().line) + ": " + e.what());
    }
    // A root that is not an object leaves both pointers null, so one test covers that, a missing
    // member and a wrong type.
    const Engine::Json::Value* packagedUrl = root.IsObject() ? root.Find("url") : nullptr;
    const Engine::Json::Value* packagedKey = root.IsObject() ? root.Find("publicKey") : nullptr;
    if (packagedUrl == nullptr || !packagedUrl->IsString() || packagedKey == nullptr ||
        !packagedKey->IsString()) {
        throw std::runtime_error(where + ": needs the strings \"url\" and \"publicKey\"");
    }
    settings.url = url.value_or(packagedUrl->AsString());
    // With a key file the packaged key must still be a string, but is not decoded.
    settings.publicKey = keyFile ? KeyFromHex(ReadSmallFile(*keyFile), keyFile->string())
                                 : KeyFromHex(packagedKey->AsString(), where);
    return settings;
}

}  // namespace Larkspur::Platform
