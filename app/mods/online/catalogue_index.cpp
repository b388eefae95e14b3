/*
 * Turns the online index's bytes into a CatalogueIndex, or throws at the first fault so that no
 * half-read index gets out. ParseCatalogueIndex checks size, encoding, JSON and format version in
 * that order, then hands the tree down to ReadMod, ReadFile and ReadTexts. These go through
 * ReadObject, which refuses unknown and missing members, so the readers only have to check the
 * values. A Path travels down with the values, and Fail puts it into the error together with the
 * line.
 */
#include "app/mods/online/catalogue_index.h"

#include <algorithm>
#include <unordered_set>

#include "app/mods/addon_file_name.h"
#include "engine/core/hex.h"
#include "engine/core/utf8.h"
#include "engine/data/json.h"
#include "engine/services/secure_url.h"

namespace Larkspur::Mods::Online {

namespace {

using Engine::Json::Path;
using Engine::Json::Type;
using Engine::Json::Value;

[[noreturn]] void Fail(const Value& at, const Path& path, const std::string& what) {
    throw CatalogueIndexError("line " + std::to_string(at.Where().line) + ", " +
                              (path.Text().empty() ? std::string("the index") : path.Text()) +
                              ": " + what);
}

const Value& Expect(const Value& value, Type type, const Path& path) {
    if (value.GetType() != type) {
        Fail(value, path,
             "expected " + std::string(Engine::Json::TypeName(type)) + ", found " +
                 std::string(Engine::Json::TypeName(value.GetType())));
    }
    return value;
}

// Reads an object whose members are all known and each required one present.
template <class OnMember>
void ReadObject(const Value& value, const Path& path, std::initializer_list<std::string_view> names,
                OnMember&& onMember) {
    // Members are handled in the order the object gives them, and missing ones are found only
    // afterwards, so onMember must not count on another member having been read.
    Expect(value, Type::Object, path);
    for (const auto& [key, member] : value.Members()) {
        // Refusing unknown names before onMember is called is what lets a handler's closing else
        // stand for the one name left.
        if (std::find(names.begin(), names.end(), key) == names.end()) {
            Fail(member, path.Key(key), "unknown member");
        }
        onMember(key, member, path.Key(key));
    }
    for (std::string_view name : names) {
        if (value.Find(name) == nullptr) {
            Fail(value, path.Key(std::string(name)), "missing");
        }
    }
}

std::uint64_t PositiveInteger(const Value& value, const Path& path) {
    // The sign is tested before the cast, since -1 would turn into a huge unsigned number.
    if (!value.IsInteger() || value.AsInteger() <= 0) {
        Fail(value, path, "expected a whole number above 0");
    }
    return static_cast<std::uint64_t>(value.AsInteger());
}

bool IsIdCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

bool IsDate(std::string_view text) {
    // The length comes first, so that the fixed positions exist. "2024-13-01" has the right shape
    // but gives month 1 * 10 + 3 = 13 and is refused.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return false;
    }
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    const int month = (text[5] - '0') * 10 + (text[6] - '0');
    const int day = (text[8] - '0') * 10 + (text[9] - '0');
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

IndexedFile ReadFile(const Value& value, const Path& path) {
    IndexedFile file;
    ReadObject(
        value, path, {"url", "size", "sha256"},
        [&](const std::string& key, const Value& member, const Path& at) {
            if (key == "url") {
                file.url = Expect(member, Type::String, at).AsString();
                if (!Engine::IsSecureUrl(file.url)) {
                    Fail(member, at, "not an https URL (plain http only to a loopback address)");
                }
            } else if (key == "size") {
                file.size = PositiveInteger(member, at);
            } else if (!ParseSha256Hex(Expect(member, Type::String, at).AsString(), file.sha256)) {
                Fail(member, at, "expected 64 hex digits");
            }
        });
    return file;
}

ModTexts ReadTexts(const Value& value, const Path& path, std::string code) {
    ModTexts texts{std::move(code), {}, {}, {}};
    ReadObject(value, path, {"name", "description", "versions"},
               [&](const std::string& key, const Value& member, const Path& at) {
                   const std::string& text = Expect(member, Type::String, at).AsString();
                   (key == "name"          ? texts.name
                    : key == "description" ? texts.description
                                           : texts.versions) = text;
               });
    // Checked after ReadObject, so an absent name is reported as missing and only one that is
    // present but empty lands here; description and versions may be empty.
    if (texts.name.empty()) {
        Fail(value, path.Key("name"), "a mod's name is not empty");
    }
    return texts;
}

void CheckFileName(const Value& at, const Path& path, const std::string& name) {
    // AddonFileNameFault gives the reason as text, empty for an accepted name, and that text
    // becomes the error's message.
    if (const std::string fault = AddonFileNameFault(name); !fault.empty()) {
        Fail(at, path, fault);
    }
}

OnlineMod ReadMod(const Value& value, const Path& path, const std::vector<std::string>& known) {
    OnlineMod mod;
    ReadObject(value, path, {"id", "fileName", "addon", "picture", "added", "texts"},
               [&](const std::string& key, const Value& member, const Path& at) {
                   if (key == "id") {
                       mod.id = Expect(member, Type::String, at).AsString();
                       // all_of holds for an empty string, so emptiness needs its own test.
                       if (mod.id.empty() || mod.id.size() > 64 ||
                           !std::all_of(mod.id.begin(), mod.id.end(), IsIdCharacter)) {
                           Fail(member, at, "an id is 1 to 64 letters, digits, '.', '_' or '-'");
                       }
                   } else if (key == "fileName") {
                       mod.fileName = Expect(member, Type::String, at).AsString();
                       CheckFileName(member, at, mod.fileName);
                   } else if (key == "addon") {
                       mod.addon = ReadFile(member, at);
                   } else if (key == "picture") {
                       mod.picture = ReadFile(member, at);
                   } else if (key == "added") {
                       mod.added = Expect(member, Type::String, at).AsString();
                       if (!IsDate(mod.added)) {
                           Fail(member, at, "expected a date written YYYY-MM-DD");
                       }
                   } else {
                       Expect(member, Type::Object, at);
                       for (const auto& [code, texts] : member.Members()) {
                           // Skipped before ReadTexts, so the texts of an unknown language are not
                           // checked at all: a wrong shape there does not refuse the index.
                           if (std::find(known.begin(), known.end(), code) == known.end()) {
                               continue;
                           }
                           ModTexts read = ReadTexts(texts, at.Key(code), code);
                           // English goes to the front wherever it stands: fr, en, de become en,
                           // fr, de.
                           if (code == "en") {
                               mod.texts.insert(mod.texts.begin(), std::move(read));
                           } else {
                               mod.texts.push_back(std::move(read));
                           }
                       }
                       // Looking at the front is enough, as English texts are put there. `known`
                       // must contain "en": without it the English texts are skipped above and the
                       // mod is refused here.
                       if (mod.texts.empty() || mod.texts.front().code != "en") {
                           Fail(member, at.Key("en"), "every mod needs its English texts");
                       }
                   }
               });
    return mod;
}

}  // namespace

bool ParseSha256Hex(std::string_view hex, std::array<std::uint8_t, 32>& out) {
    const auto bytes = Engine::DecodeHex(hex);
    // The length is compared before the copy, which could otherwise run past `out`: 64 digits give
    // 32 bytes, while 66 give 33 and are refused. On failure `out` is left as it was.
    if (!bytes || bytes->size() != out.size()) {
        return false;
    }
    std::copy(bytes->begin(), bytes->end(), out.begin());
    return true;
}

CatalogueIndex ParseCatalogueIndex(std::string_view bytes,
                                   const std::vector<std::string>& knownCodes) {
    // Tested before the text is scanned or parsed, so an oversized index costs no further work.
    if (bytes.size() > CatalogueIndex::MaxBytes) {
        throw CatalogueIndexError("the index has " + std::to_string(bytes.size()) +
                                  " bytes, more than " + std::to_string(CatalogueIndex::MaxBytes));
    }
    std::size_t bad = 0;
    if (!Engine::IsValidUtf8(bytes, &bad)) {
        throw CatalogueIndexError("the index is not UTF-8 (byte " + std::to_string(bad) + ")");
    }
    Value root;
    // Parser errors are turned into CatalogueIndexError, so the caller meets malformed JSON as the
    // same type of exception as the other faults.
    try {
        root = Engine::Json::Parse(bytes);
    } catch (const Engine::Json::ParseError& e) {
        throw CatalogueIndexError("the index is not JSON: line " + std::to_string(e.Where().line) +
                                  ": " + e.what());
    }
    const Path path;
    Expect(root, Type::Object, path);
    // The version first: an index of another format is refused as such, whatever it holds.
    const Value* version = root.Find("formatVersion");
    if (version == nullptr || !version->IsInteger() ||
        version->AsInteger() != CatalogueIndex::FormatVersion) {
        // A missing version has no place of its own in the text, so the error then points at the
        // root.
        Fail(version != nullptr ? *version : root, path.Key("formatVersion"),
             "unknown format version (this app reads version 1)");
    }
    CatalogueIndex index;
    // formatVersion is listed although its value was checked above; left out, ReadObject would
    // refuse it as unknown. The handler passes over it.
    ReadObject(
        root, path, {"formatVersion", "serial", "mods"},
        [&](const std::string& key, const Value& member, const Path& at) {
            if (key == "serial") {
                index.serial = PositiveInteger(member, at);
            } else if (key == "mods") {
                Expect(member, Type::Array, at);
                // The count is held to the limit before room is reserved or a mod is read.
                if (member.Items().size() > CatalogueIndex::MaxEntries) {
                    Fail(member, at,
                         std::to_string(member.Items().size()) + " mods, more than " +
                             std::to_string(CatalogueIndex::MaxEntries));
                }
                index.mods.reserve(member.Items().size());
                std::unordered_set<std::string> ids;
                for (std::size_t i = 0; i < member.Items().size(); ++i) {
                    index.mods.push_back(ReadMod(member.Items()[i], at.Index(i), knownCodes));
                    // insert reports false for an id already seen. The comparison is exact, so
                    // "Mod" and "mod" are two ids. The repeated mod is already in the list by
                    // then, but the throw discards the whole index.
                    if (!ids.insert(index.mods.back().id).second) {
                        Fail(member.Items()[i], at.Index(i).Key("id"),
                             "the id \"" + index.mods.back().id + "\" is there twice");
                    }
                }
            }
        });
    return index;
}

}  // namespace Larkspur::Mods::Online
