/*
 * Turns the JSON catalogue of add-ons into two lists of ModDescription, the main mods and the
 * sub-mods, and looks entries up by their position. Reading runs top down: FromJson walks the root
 * object, ReadList an array, ReadEntry one entry, and each checks a value's type through Expect
 * before using it. The first fault throws a ParseError with the place in the text and the JSON
 * path, so no partly read catalogue is returned. File names are checked against the packaged
 * add-ons during the same pass.
 */
#include "app/mods/mod_descriptions_so.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/mods/addon_file_name.h"
#include "app/mods/packaged_addons.h"
#include "engine/services/plain_file_name.h"

namespace Larkspur::Mods {

namespace {

using Engine::Json::ParseError;
using Engine::Json::Path;
using Engine::Json::Type;
using Engine::Json::Value;

[[noreturn]] void Fail(const Value& at, const Path& path, const std::string& what) {
    throw ParseError(at.Where(), path.Text() + ": " + what);
}

// A value's JSON path is made only for a message: at thousands of entries, building every
// entry's and member's path up front was a visible part of the start.
template <class MakePath>
const Value& Expect(const Value& value, Type type, const MakePath& path) {
    if (value.GetType() != type) {
        Fail(value, path(),
             "expected " + std::string(Engine::Json::TypeName(type)) + ", found " +
                 std::string(Engine::Json::TypeName(value.GetType())));
    }
    // Handing back the same reference lets a caller check and read in one expression, as in
    // Expect(...).AsString().
    return value;
}

// A file name that could not be installed stops the start, instead of failing on the user's
// click: it must stay inside the add-on folders, give a save name, and be packaged.
template <class MakePath>
void CheckFileName(const Value& at, const MakePath& path, const std::string& name,
                   const PackagedAddons& packaged) {
    if (const std::string fault = AddonFileNameFault(name); !fault.empty()) {
        Fail(at, path(), fault);
    }
    if (!packaged.Has(name)) {
        Fail(at, path(),
             "\"" + Engine::PrintableFileName(name) +
                 "\" is not a packaged add-on (no such file in addons/)");
    }
}

// Checks the shape only: ten characters, dashes at 4 and 7, ASCII digits elsewhere. "2024-13-45"
// therefore passes, while "2024-1-05" fails on its length. The length test comes first so that the
// fixed indexes stay inside the text.
bool IsIsoDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return false;
    }
    for (const std::size_t i : {0U, 1U, 2U, 3U, 5U, 6U, 8U, 9U}) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return true;
}

ModDescription ReadEntry(const Value& value, const Path& list, std::size_t index,
                         const PackagedAddons& packaged) {
    const auto path = [&] { return list.Index(index); };
    Expect(value, Type::Object, path);
    ModDescription entry;
    bool hasFileName = false;
    for (const auto& [key, member] : value.Members()) {
        // Builds on the entry's own path, so neither is made unless a check fails.
        const auto at = [&] { return path().Key(key); };
        if (key == "fileName") {
            entry.fileName = Expect(member, Type::String, at).AsString();
            hasFileName = true;
            // An empty name is let through here and caught after the loop, where a missing and an
            // empty name get the same message.
            if (!entry.fileName.empty()) {
                CheckFileName(member, at, entry.fileName, packaged);
            }
        } else if (key == "titleKey") {
            entry.titleKey = Expect(member, Type::String, at).AsString();
        } else if (key == "summaryKey") {
            entry.summaryKey = Expect(member, Type::String, at).AsString();
        } else if (key == "picture") {
            entry.picture = Expect(member, Type::String, at).AsString();
        } else if (key == "date") {
            entry.date = Expect(member, Type::String, at).AsString();
            if (!IsIsoDate(entry.date)) {
                Fail(member, at(), "a date is written YYYY-MM-DD");
            }
        } else if (key == "paragraphKeys") {
            Expect(member, Type::Array, at);
            entry.paragraphKeys.reserve(member.Items().size());
            for (std::size_t i = 0; i < member.Items().size(); ++i) {
                entry.paragraphKeys.push_back(Expect(member.Items()[i], Type::String, [&] {
                                                  return at().Index(i);
                                              }).AsString());
            }
        } else {
            // A misspelt key stops the load instead of silently leaving its field empty. "online"
            // is refused here too, so entries read from JSON keep that flag false.
            Fail(member, at(), "unknown member of a catalogue entry");
        }
    }
    if (!hasFileName || entry.fileName.empty()) {
        Fail(value, path().Key("fileName"), "every catalogue entry needs a non-empty file name");
    }
    return entry;
}

// Keeps the order of the array, because an entry's index is the id it is later looked up by.
std::vector<ModDescription> ReadList(const Value& value, const Path& path,
                                     const PackagedAddons& packaged) {
    Expect(value, Type::Array, [&] { return path; });
    std::vector<ModDescription> list;
    list.reserve(value.Items().size());
    for (std::size_t i = 0; i < value.Items().size(); ++i) {
        list.push_back(ReadEntry(value.Items()[i], path, i, packaged));
    }
    return list;
}

// Ids are zero-based: a list of 3 accepts 0 to 2, and an empty list accepts none. `what` puts the
// calling method's name in the message.
const ModDescription& At(const std::vector<ModDescription>& list, int id, const char* what) {
    if (id < 0 || static_cast<std::size_t>(id) >= list.size()) {
        throw std::out_of_range(std::string(what) + ": id " + std::to_string(id) +
                                " is outside the catalogue of " + std::to_string(list.size()));
    }
    return list[static_cast<std::size_t>(id)];
}

}  // namespace

const ModDescription& ModDescriptionsSO::GetByID(int id) const {
    return At(data, id, "GetByID");
}

// Sub-mods are numbered separately from the main list, so id 0 here is the first entry of
// "subMods".
const ModDescription& ModDescriptionsSO::GetSubModByID(int id) const {
    return At(subMods, id, "GetSubModByID");
}

ModDescriptionsSO ModDescriptionsSO::FromJson(const Value& root,
                                              const std::filesystem::path& packagedAddons) {
    return FromJson(root, PackagedAddons(packagedAddons));
}

ModDescriptionsSO ModDescriptionsSO::FromJson(const Value& root, const PackagedAddons& packaged) {
    const Path path;
    Expect(root, Type::Object, [&] { return path; });
    std::vector<ModDescription> data;
    std::vector<ModDescription> subMods;
    // Tells a missing "data" from an empty one: an empty array is accepted, a missing member is
    // not. "subMods" may be left out and then stays empty.
    bool hasData = false;
    for (const auto& [key, member] : root.Members()) {
        if (key == "data") {
            data = ReadList(member, path.Key(key), packaged);
            hasData = true;
        } else if (key == "subMods") {
            subMods = ReadList(member, path.Key(key), packaged);
        } else {
            Fail(member, path.Key(key), "unknown member of the catalogue");
        }
    }
    if (!hasData) {
        Fail(root, path.Key("data"), "the catalogue needs its list of mods");
    }
    return ModDescriptionsSO(std::move(data), std::move(subMods));
}

ModDescriptionsSO ModDescriptionsSO::FromJsonText(std::string_view text) {
    return FromJson(Engine::Json::Parse(text));
}

}  // namespace Larkspur::Mods
