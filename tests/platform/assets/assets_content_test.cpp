// Checks the packaged assets as the build lays them out: every catalogue entry has its add-on
// archive, each archive opens and holds exactly its sources with manifests the game can read,
// and the translations cover every key in every locale.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/localization/csv.h"
#include "engine/localization/language_files.h"
#include "tests/platform/assets/zip_entries.h"

namespace Larkspur::AssetTests {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Both roots come from macros the build defines. The tests read what was packaged from the first
// and what it was made from in the second, and compare the two.
const fs::path kBuilt = fs::path(LARKSPUR_BINARY_DIR) / "assets";
const fs::path kSources = fs::path(LARKSPUR_SOURCE_DIR) / "assets";
const std::vector<std::string> kLocales = {"en", "ru", "es",      "pt", "de", "fr",
                                           "it", "pl", "tr",      "uk", "id", "vi",
                                           "ja", "ko", "zh-Hans", "ar", "hi"};

// Throws when the file can't be opened, so a missing file ends the test with its path and is not
// taken for an empty one. Binary mode and the stream buffer iterators keep each byte as it is,
// white space and line ends included.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string() +
                                 " (is the larkspur_assets target built?)");
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadText(const fs::path& path) {
    const auto bytes = ReadBytes(path);
    return {bytes.begin(), bytes.end()};
}

// Parsed on the first call and kept for the rest of the run, so the reference stays valid between
// tests. If reading or parsing throws, nothing is kept and the next caller tries again, so each
// test that needs the catalogue reports the failure itself.
const Json& Catalogue() {
    static const Json catalogue = Json::parse(ReadText(kBuilt / "catalogue.json"));
    return catalogue;
}

// Each packaged add-on and the folder of addons-src/ it is packed from, written down rather
// than derived by the build's own rule, so that a wrong rule shows here.
const std::map<std::string, std::string> kSourceFolders = {
    {"larkspur_glowing_mushrooms.mcaddon", "glowing_mushrooms"},
    {"larkspur_meadow_flowers.mcaddon", "meadow_flowers"},
    {"larkspur_cabin_furniture.mcaddon", "cabin_furniture"},
    {"larkspur_trail_markers.mcaddon", "trail_markers"},
    {"larkspur_garden_snail.mcaddon", "garden_snail"},
    {"larkspur_night_sky.mcpack", "night_sky"},
    {"larkspur_harvest_crates.mcaddon", "harvest_crates"},
    {"larkspur_campfire_cooking.mcaddon", "campfire_cooking"},
};

// The translation source as the tests compare it: the header cells as they stand, and the rows by
// key.
struct Translations {
    std::vector<std::string> header;
    std::map<std::string, std::vector<std::string>> rows;  // key -> one text per locale
    // Keys met more than once. The map can hold one row for each key, so a repetition would
    // otherwise leave no trace.
    std::vector<std::string> duplicates;
};

// Reads the table once and keeps it, like the catalogue. It doesn't judge what it reads: repeated
// keys and rows of the wrong length are kept for the tests to report.
const Translations& Table() {
    static const Translations table = [] {
        Translations t;
        // Read with the app's own CSV reader: the table must be what the app sees.
        std::vector<std::vector<std::string>> records;
        for (Engine::CsvRow& row :
             Engine::ParseCsv(ReadText(kSources / "localization" / "translations.csv"))) {
            records.push_back(std::move(row.cells));
        }
        // The header is taken from the first record below, which needs one to exist.
        if (records.empty()) {
            throw std::runtime_error("translations.csv is empty");
        }
        t.header = records.front();
        for (auto it = records.begin() + 1; it != records.end(); ++it) {
            // A record without cells has no key to take.
            if (it->empty()) {
                continue;
            }
            const std::string key = it->front();
            if (t.rows.count(key)) {
                t.duplicates.push_back(key);
            }
            // Drops the key, so text i belongs to kLocales[i]. A row with too few or too many
            // cells keeps its length, and the size check in the test of the texts finds it. For a
            // repeated key the later row replaces the earlier.
            t.rows[key] = std::vector<std::string>(it->begin() + 1, it->end());
        }
        return t;
    }();
    return table;
}

// Accepts lower-case hexadecimal digits only. The third group must start with 4, the version, and
// the fourth with 8, 9, a or b, the variant. The type is tested first, as get throws on a value
// that is no string.
bool IsVersion4Uuid(const Json& value) {
    static const std::regex pattern(
        "^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    return value.is_string() && std::regex_match(value.get<std::string>(), pattern);
}

// Accepts [1, 0, 0], but not [1, 0], a negative number or a number written as a string. The size
// is tested before the elements, because all_of would also accept an empty array.
bool IsVersionTriple(const Json& value) {
    return value.is_array() && value.size() == 3 &&
           std::all_of(value.begin(), value.end(),
                       [](const Json& n) { return n.is_number_integer() && n.get<int>() >= 0; });
}

bool IsNonEmptyString(const Json& value) {
    return value.is_string() && !value.get<std::string>().empty();
}

TEST(PackagedAddons, EveryCatalogueEntryHasItsArchiveInTheBuildTree) {
    const Json& data = Catalogue().at("data");
    ASSERT_TRUE(Catalogue().at("subMods").is_array());
    ASSERT_GE(data.size(), 8u);
    std::set<std::string> names;
    for (const Json& entry : data) {
        const std::string fileName = entry.at("fileName").get<std::string>();
        SCOPED_TRACE(fileName);
        // The manual install's save name needs a prefix, an underscore and a dot after it.
        const auto underscore = fileName.find('_');
        // An assertion that ends the test, since the position is used as the start of the next
        // search. In larkspur_night_sky.mcpack the underscore is at 8 and the dot at 18, so both
        // conditions hold.
        ASSERT_NE(underscore, std::string::npos);
        EXPECT_GT(underscore, 0u);
        EXPECT_NE(fileName.find('.', underscore), std::string::npos);
        // The second part of what insert returns is false when the name was there already.
        EXPECT_TRUE(names.insert(fileName).second) << "listed twice";
        EXPECT_TRUE(fs::is_regular_file(kBuilt / "addons" / fileName));
    }
}

TEST(PackagedAddons, EveryArchiveHoldsExactlyItsSourcesIntact) {
    for (const Json& entry : Catalogue().at("data")) {
        const std::string fileName = entry.at("fileName").get<std::string>();
        SCOPED_TRACE(fileName);
        const auto folder = kSourceFolders.find(fileName);
        // Without a folder there is nothing to compare with, and the iterator must not be read.
        // The test stops here, so a new add-on needs its line in the table before later entries
        // are checked.
        ASSERT_NE(folder, kSourceFolders.end()) << "a new add-on: write its folder down above";
        const fs::path sourceDir = kSources / "addons-src" / folder->second;
        std::map<std::string, std::vector<std::uint8_t>> expected;
        for (const auto& file : fs::recursive_directory_iterator(sourceDir)) {
            if (file.is_regular_file()) {
                // The key is the path below the add-on's folder with forward slashes on each
                // platform, the form the archive's names are compared in.
                expected[fs::relative(file.path(), sourceDir).generic_string()] =
                    ReadBytes(file.path());
            }
        }
        std::map<std::string, std::vector<std::uint8_t>> packed;
        for (auto& zipEntry : ReadZip(ReadBytes(kBuilt / "addons" / fileName))) {
            // Maps sort by name, so the order in which the archive stores its files makes no
            // difference.
            packed[zipEntry.name] = std::move(zipEntry.data);
        }
        // Comparing whole maps finds a missing file, an extra one and one with changed bytes
        // alike.
        EXPECT_EQ(packed, expected);
    }
}

// Goes through each archive in two passes. The first checks every manifest by itself and gathers
// the header UUIDs; the second checks dependencies, which may name a pack whose manifest comes
// later in the same archive.
TEST(PackagedAddons, EveryPackManifestHasTheFieldsTheGameReads) {
    std::set<std::string> uuids;  // the game refuses a second pack or module with a known UUID
    for (const Json& entry : Catalogue().at("data")) {
        const std::string fileName = entry.at("fileName").get<std::string>();
        SCOPED_TRACE(fileName);
        const bool singlePack = fileName.ends_with(".mcpack");
        ASSERT_TRUE(singlePack || fileName.ends_with(".mcaddon"));

        // All names are gathered before a manifest is looked at, because an icon may be stored
        // after the manifest it belongs to.
        std::set<std::string> names;
        std::vector<std::pair<std::string, Json>> manifests;
        for (const auto& zipEntry : ReadZip(ReadBytes(kBuilt / "addons" / fileName))) {
            names.insert(zipEntry.name);
            if (fs::path(zipEntry.name).filename() == "manifest.json") {
                manifests.emplace_back(zipEntry.name,
                                       Json::parse(zipEntry.data.begin(), zipEntry.data.end()));
            }
        }
        ASSERT_FALSE(manifests.empty());
        // Made anew for each archive, unlike the set of all UUIDs above: a dependency must be met
        // within its own add-on.
        std::set<std::string> headers;
        for (const auto& [name, manifest] : manifests) {
            SCOPED_TRACE(name);
            const std::string folder = fs::path(name).parent_path().generic_string();
            // An .mcpack is one pack at the archive's top; an .mcaddon one pack per folder.
            EXPECT_EQ(folder.empty(), singlePack);
            // Packs lie one folder deep: a manifest in "pack" passes, one in "pack/inner" does
            // not.
            EXPECT_EQ(folder.find('/'), std::string::npos);
            EXPECT_TRUE(names.count(folder.empty() ? "pack_icon.png" : folder + "/pack_icon.png"));

            EXPECT_TRUE(manifest.at("format_version").is_number_integer());
            const Json& header = manifest.at("header");
            EXPECT_TRUE(IsNonEmptyString(header.at("name")));
            EXPECT_TRUE(IsNonEmptyString(header.at("description")));
            EXPECT_TRUE(IsVersion4Uuid(header.at("uuid")));
            EXPECT_TRUE(IsVersionTriple(header.at("version")));
            // Headers and modules share one set that lives across the archives, so a UUID may
            // appear once among all of them, whether it names a pack or a module.
            EXPECT_TRUE(uuids.insert(header.value("uuid", "")).second);
            headers.insert(header.value("uuid", ""));

            const Json& modules = manifest.at("modules");
            ASSERT_TRUE(modules.is_array());
            ASSERT_FALSE(modules.empty());
            for (const Json& module : modules) {
                const std::string type = module.at("type").get<std::string>();
                EXPECT_TRUE(type == "data" || type == "resources") << type;
                EXPECT_TRUE(IsVersion4Uuid(module.at("uuid")));
                EXPECT_TRUE(IsVersionTriple(module.at("version")));
                EXPECT_TRUE(uuids.insert(module.value("uuid", "")).second);
            }
        }
        // A behaviour pack's dependencies are packs of the same add-on.
        for (const auto& [name, manifest] : manifests) {
            // A manifest without dependencies gives an empty array here, and the loop does
            // nothing.
            for (const Json& dependency : manifest.value("dependencies", Json::array())) {
                EXPECT_TRUE(headers.count(dependency.at("uuid").get<std::string>())) << name;
            }
        }
    }
}

TEST(Translations, HeaderNamesTheKeyColumnAndTheSeventeenLocalesInOrder) {
    // The first column holds the keys; the locales must follow in exactly the order of kLocales,
    // since texts are found by position.
    std::vector<std::string> expected = {"key"};
    expected.insert(expected.end(), kLocales.begin(), kLocales.end());
    EXPECT_EQ(Table().header, expected);
}

TEST(Translations, EveryKeyHasANonEmptyTextInEveryLocale) {
    // The message is built only when the check fails, so front is not called on an empty list.
    EXPECT_TRUE(Table().duplicates.empty()) << Table().duplicates.front();
    for (const auto& [key, texts] : Table().rows) {
        SCOPED_TRACE(key);
        // Ends the test on a wrong count, since the loop uses the same index for the text and for
        // kLocales.
        ASSERT_EQ(texts.size(), kLocales.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // A text of nothing but spaces, tabs and line ends counts as empty.
            EXPECT_NE(texts[i].find_first_not_of(" \t\r\n"), std::string::npos) << kLocales[i];
        }
    }
}

// The app reads the packaged per-language files only: they hold the source's texts exactly,
// and the source itself stays out of the package.
TEST(Translations, ThePackagedLanguageFilesHoldEveryTextOfTheSource) {
    // The reader gets the folder and a function that opens a file in it; here that is a plain file
    // stream, opened in binary so that line ends arrive unchanged.
    const Engine::LanguageFilesSource packaged{
        (kBuilt / "localization" / "translations").string(), [](const std::string& path) {
            return std::make_unique<std::ifstream>(path, std::ios::binary);
        }};
    const std::vector<Engine::LanguageFile> index = Engine::ReadLanguageIndex(packaged);
    // Must hold before the loop, which takes each locale's code and column by the position in the
    // index.
    ASSERT_EQ(index.size(), kLocales.size());
    for (std::size_t i = 0; i < index.size(); ++i) {
        SCOPED_TRACE(index[i].file);
        EXPECT_EQ(index[i].code, kLocales[i]);
        const Engine::StringTable texts = Engine::ReadLanguageFile(packaged, index[i]);
        // Every row but the locale names.
        EXPECT_EQ(texts.KeyCount() + 1, Table().rows.size());
        // Together with the count above this shows equality: each source key is found with its
        // text, and an additional key in the file would have changed the count. The locale's own
        // name is looked for in the index, where it is kept in place of the language file.
        for (const auto& [key, row] : Table().rows) {
            if (key != "locale_name") {
                EXPECT_EQ(texts.Find(key, index[i].code), row[i]) << key;
            } else {
                EXPECT_EQ(index[i].name, row[i]);
            }
        }
    }
    EXPECT_FALSE(fs::exists(kBuilt / "localization" / "translations.csv"));
}

TEST(Translations, KeysTheAppLooksUpArePresent) {
    // Written out by hand, so that renaming or dropping one of these rows in the table fails here.
    for (const char* key : {"file_saved", "msg_not_installed", "msg_saving_failed", "locale_name",
                            "privacy_text", "help_text", "saving_text", "message_ok"}) {
        EXPECT_TRUE(Table().rows.count(key)) << key;
    }
}

TEST(Translations, EveryModHasItsVersionsNoteTextsAndPicture) {
    const Json& data = Catalogue().at("data");
    for (std::size_t id = 0; id < data.size(); ++id) {
        const Json& entry = data[id];
        SCOPED_TRACE(entry.at("fileName").get<std::string>());
        // The versions popup of mod id reads the key with id + 1.
        EXPECT_TRUE(Table().rows.count("versions_" + std::to_string(id + 1)));
        EXPECT_TRUE(Table().rows.count(entry.at("titleKey").get<std::string>()));
        EXPECT_TRUE(Table().rows.count(entry.at("summaryKey").get<std::string>()));
        const Json& paragraphs = entry.at("paragraphKeys");
        EXPECT_GE(paragraphs.size(), 2u);
        for (const Json& key : paragraphs) {
            EXPECT_TRUE(Table().rows.count(key.get<std::string>())) << key;
        }
        // The catalogue gives the picture's path relative to the built assets folder. A missing
        // picture throws in ReadBytes.
        const auto picture = ReadBytes(kBuilt / entry.at("picture").get<std::string>());
        const std::vector<std::uint8_t> pngSignature = {0x89, 'P',  'N',  'G',
                                                        '\r', '\n', 0x1A, '\n'};
        // The comparison below reads as many bytes of the picture as the signature has, so a
        // shorter file must stop here.
        ASSERT_GE(picture.size(), pngSignature.size());
        EXPECT_TRUE(std::equal(pngSignature.begin(), pngSignature.end(), picture.begin()));
    }
}

// Rich-text links must be closed and point somewhere the URL opener accepts.
TEST(Translations, RichTextLinksAreClosedAndOpenable) {
    // Matches a complete link: a target in double quotes, a text of at least one character with no
    // other tag inside, and the closing tag. The part in parentheses is the target.
    const std::regex link("<link=\"([^\"]*)\">[^<]+</link>");
    for (const auto& [key, texts] : Table().rows) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::string& text = texts[i];
            // Counts every opening, well formed or not, with a plain search. Comparing that with
            // the number of matches finds what the expression skips: two openings of which one is
            // never closed give 2 against 1.
            std::size_t opened = 0;
            for (auto at = text.find("<link="); at != std::string::npos;
                 at = text.find("<link=", at + 1)) {
                ++opened;
            }
            std::size_t wellFormed = 0;
            for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
                // Group 1 of the match is the target without its quotes; it must begin with one of
                // the two schemes.
                const std::string target = (*it)[1];
                EXPECT_TRUE(target.starts_with("https://") || target.starts_with("mailto:"))
                    << key << " " << kLocales[i] << ": " << target;
                ++wellFormed;
            }
            EXPECT_EQ(opened, wellFormed) << key << " " << kLocales[i];
        }
    }
}

TEST(ClickSound, IsAShortSixteenBitMonoPcmWave) {
    const auto wav = ReadBytes(kBuilt / "sounds" / "click.wav");
    // Puts the lower byte first, as the wave format stores numbers. Access through at throws
    // beyond the end, so a file cut short fails the test and no stray memory is read.
    auto u16 = [&](std::size_t at) {
        return static_cast<unsigned>(wav.at(at) | (wav.at(at + 1) << 8));
    };
    auto u32 = [&](std::size_t at) { return u16(at) | (u16(at + 2) << 16); };
    // 44 bytes are the least a PCM wave needs: 12 for the opening, 24 for the format chunk and 8
    // for the head of the data chunk.
    ASSERT_GE(wav.size(), 44u);
    ASSERT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    ASSERT_EQ(std::string(wav.begin() + 8, wav.begin() + 12), "WAVE");
    // The zeros stay if a chunk is missing, and then the checks at the end fail.
    unsigned format = 0, channels = 0, rate = 0, bits = 0, dataBytes = 0;
    // Walks the chunks from just after the opening. Each has an id and a size of four bytes each,
    // its content, and a padding byte when the size is odd. A format chunk of 16 bytes at 12 leads
    // to 36; a chunk of 5 bytes takes 8 + 5 + 1 = 14. Chunks of other kinds are stepped over, so
    // the data need not come at a fixed place.
    for (std::size_t at = 12; at + 8 <= wav.size(); at += 8 + u32(at + 4) + (u32(at + 4) & 1)) {
        const std::string id(wav.begin() + static_cast<std::ptrdiff_t>(at),
                             wav.begin() + static_cast<std::ptrdiff_t>(at + 4));
        if (id == "fmt ") {
            // The offsets count from the chunk's id, so the content starts at 8.
            format = u16(at + 8);
            channels = u16(at + 10);
            rate = u32(at + 12);
            bits = u16(at + 22);
        } else if (id == "data") {
            dataBytes = u32(at + 4);
        }
    }
    EXPECT_EQ(format, 1u);
    EXPECT_EQ(channels, 1u);
    EXPECT_EQ(rate, 44100u);
    EXPECT_EQ(bits, 16u);
    EXPECT_GT(dataBytes, 0u);
    // One mono sample takes two bytes, so the limit of 0.1 seconds is 4410 samples or 8820 bytes,
    // and the sound must stay below it.
    EXPECT_LT(dataBytes / 2.0 / 44100.0, 0.1);
}

}  // namespace
}  // namespace Larkspur::AssetTests
