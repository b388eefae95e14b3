/*
 * Turns a mod from the online index into a catalogue entry, and a description into the JSON object
 * the templates read. The description holds only text keys; the texts travel beside it by locale
 * code, and the catalogue files them under those keys. MakeCatalogueEntry runs on the worker;
 * TemplateEntryOf runs later and needs the description alone.
 */
#include "app/mods/online/online_entry.h"

namespace Larkspur::Mods::Online {

namespace {

using Engine::Json::Value;

// Cuts at the first blank line: "A\n\nB\n\nC" gives "A" and "B\n\nC". A text without one is all
// summary, with an empty rest.
std::pair<std::string, std::string> SplitFirstParagraph(std::string text) {
    const auto end = text.find("\n\n");
    if (end == std::string::npos) {
        return {std::move(text), {}};
    }
    std::string rest = text.substr(end + 2);
    text.resize(end);
    text.shrink_to_fit();
    return {std::move(text), std::move(rest)};
}

}  // namespace

// Only the last dot counts: "castle.v2.zip" gives "castle.v2".
std::string PackagedId(std::string_view fileName) {
    const auto dot = fileName.rfind('.');
    return std::string(dot == std::string_view::npos ? fileName : fileName.substr(0, dot));
}

// Leaves the mod's id and file name intact, since FileNewMods still reads them afterwards to find
// duplicates.
CatalogueEntry MakeCatalogueEntry(OnlineMod& mod) {
    const std::string prefix = "online." + mod.id + ".";
    CatalogueEntry entry;
    ModDescription& description = entry.description;
    description.fileName = std::string(LocalNamePrefix) + mod.fileName;
    description.titleKey = prefix + "name";
    description.summaryKey = prefix + "summary";
    description.paragraphKeys = {prefix + "more"};
    description.picture = std::string(PlaceholderPicture);
    description.online = true;
    description.date = mod.added;

    CatalogueEntry::Texts names, summaries, rest;
    for (ModTexts& texts : mod.texts) {
        auto [summary, more] = SplitFirstParagraph(std::move(texts.description));
        names.emplace_back(texts.code, std::move(texts.name));
        summaries.emplace_back(texts.code, std::move(summary));
        rest.emplace_back(texts.code, std::move(more));
        // The code is moved only at its last use; moved earlier, it would reach the later lists
        // emptied.
        entry.versions.emplace_back(std::move(texts.code), std::move(texts.versions));
    }
    mod.texts = {};
    entry.texts.emplace_back(description.titleKey, std::move(names));
    entry.texts.emplace_back(description.summaryKey, std::move(summaries));
    entry.texts.emplace_back(description.paragraphKeys.front(), std::move(rest));
    return entry;
}

Value TemplateEntryOf(const ModDescription& description) {
    std::vector<Value> paragraphs;
    for (const std::string& key : description.paragraphKeys) {
        paragraphs.push_back(Value::MakeString(key));
    }
    return Value::MakeObject({
        {"fileName", Value::MakeString(description.fileName)},
        {"titleKey", Value::MakeString(description.titleKey)},
        {"summaryKey", Value::MakeString(description.summaryKey)},
        {"paragraphKeys", Value::MakeArray(std::move(paragraphs))},
        {"picture", Value::MakeString(description.picture)},
    });
}

}  // namespace Larkspur::Mods::Online
