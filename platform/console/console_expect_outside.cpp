// Expectations on what the app left outside itself: data files, preferences, opened files
// and URLs.
#include "platform/console/console.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <variant>

#include "engine/prefs/preferences.h"
#include "platform/console/console_messages.h"
#include "platform/console/console_numbers.h"
#include "platform/console/recording_openers.h"
#include "platform/console/wildcard.h"

namespace Larkspur::Platform::Console {
namespace {

// Floats are written with their shortest exact form, so a value read back may differ from
// the script's decimal in the last bit at most; both sides are compared as floats.
bool SameFloat(double expected, float stored) {
    const float wanted = static_cast<float>(expected);
    // The tolerance is relative above 1 and stays at 1e-6 below it: an expected 1000 accepts a
    // stored value about 0.001 away, and an expected 0 still accepts a tiny difference.
    const float scale = std::max({1.0f, std::fabs(wanted), std::fabs(stored)});
    return std::fabs(wanted - stored) <= scale * 1e-6f;
}

}  // namespace

std::optional<Failure> Console::ExpectFile(const std::string& pattern, bool exists) const {
    const auto matches = FindMatches(world.dataFolder, pattern);
    if (exists && matches.empty()) {
        return Found("nothing in the data folder " + world.dataFolder.string() + " matches it");
    }
    if (!exists && !matches.empty()) {
        return Found("the data folder holds " + List(matches));
    }
    return std::nullopt;
}

std::optional<Failure> Console::ExpectPref(const std::string& key,
                                           const std::optional<std::string>& value) const {
    std::error_code ignored;
    // A missing file counts as a missing key, so an absence check holds and a value check fails.
    // The error_code form returns false instead of throwing when the path cannot be examined,
    // which ends up here too.
    if (!std::filesystem::exists(world.preferencesFile, ignored)) {
        if (!value) {
            return std::nullopt;
        }
        return Found("there is no preference file yet (" + world.preferencesFile.string() + ")");
    }
    std::string error;
    const auto entries = Engine::Preferences::ReadFile(world.preferencesFile, error);
    // An unreadable file fails an absence check as well, because nothing can be said about its
    // keys.
    if (!entries) {
        return Found("the preference file cannot be read: " + error);
    }
    const auto it = entries->find(key);
    if (!value) {
        return it == entries->end() ? std::nullopt
                                    : Found("the preference file holds " + Quoted(key));
    }
    if (it == entries->end()) {
        std::vector<std::string> keys;
        for (const auto& [name, stored] : *entries) {
            keys.push_back(name);
        }
        return Found("the preference file has no key " + Quoted(key) +
                     (keys.empty() ? " (it is empty)" : " (its keys: " + List(keys) + ")"));
    }
    const Engine::Preferences::Value& stored = it->second;
    // The stored type picks the comparison. A string must match character for character, so a
    // stored "1.0" does not satisfy 1, whereas a float or an int is compared by value.
    if (const auto* text = std::get_if<std::string>(&stored)) {
        return *text == *value ? std::nullopt : Found(key + " holds the string " + Quoted(*text));
    }
    // A word that is no number leaves this empty and so fails against a stored float or int.
    const auto number = ParseSigned(*value, false);
    if (const auto* f = std::get_if<float>(&stored)) {
        if (number && SameFloat(*number, *f)) {
            return std::nullopt;
        }
        return Found(key + " holds the float " + std::to_string(*f));
    }
    // Only int is expected to remain here; std::get throws std::bad_variant_access for another
    // alternative, so a new value type needs its own branch above.
    const int i = std::get<int>(stored);
    if (number && *number == static_cast<double>(i)) {
        return std::nullopt;
    }
    return Found(key + " holds the int " + std::to_string(i));
}

std::optional<Failure> Console::ExpectOpened(const std::string& pattern, bool opened) const {
    if (world.fileOpener == nullptr) {
        return Found("no recording file opener in this run");
    }
    // Both sides are normalised as text, without touching the disk, so data/a/../b.txt is compared
    // as b.txt when the folder is data.
    const auto base = world.dataFolder.lexically_normal();
    std::vector<std::string> seen;
    for (const std::string& path : world.fileOpener->Opened()) {
        const auto relative =
            std::filesystem::path(path).lexically_normal().lexically_relative(base);
        const std::string rel = relative.generic_string();
        // An empty result means there is no relative form, and a leading .. means the path lies
        // outside the folder; such paths are not tried against the pattern, only listed in full.
        const bool inside = !relative.empty() && !rel.starts_with("..");
        if (inside && PathMatch(pattern, rel)) {
            // The first match settles the check in either direction; an absence check holds only
            // once the loop has found none.
            return opened ? std::nullopt
                          : Found("the file opener was asked to open " + Quoted(rel));
        }
        seen.push_back(inside ? rel : path);
    }
    if (!opened) {
        return std::nullopt;
    }
    return Found(seen.empty() ? "the file opener was asked to open nothing"
                              : "the file opener was asked to open " + List(seen));
}

std::optional<Failure> Console::ExpectUrl(const std::optional<std::string>& url) const {
    if (world.urlOpener == nullptr) {
        return Found("no recording URL opener in this run");
    }
    // URLs are compared exactly: '?' and '*' are ordinary characters of a URL.
    const auto opened = world.urlOpener->Opened();
    // Without a URL the expectation is that nothing at all was opened; with one, it may stand
    // anywhere among those opened.
    const bool holds =
        url ? std::find(opened.begin(), opened.end(), *url) != opened.end() : opened.empty();
    if (holds) {
        return std::nullopt;
    }
    std::vector<std::string> quoted;
    for (const std::string& each : opened) {
        quoted.push_back(Quoted(each));
    }
    return Found(opened.empty() ? "the URL opener was asked to open nothing"
                                : "the URL opener was asked to open " + List(quoted));
}

std::optional<Failure> Console::ExpectNotOpenedUrl(const std::string& url) const {
    if (world.urlOpener == nullptr) {
        return Found("no recording URL opener in this run");
    }
    const auto opened = world.urlOpener->Opened();
    // Other opened URLs do not matter here; only an exact match fails the check.
    if (std::find(opened.begin(), opened.end(), url) == opened.end()) {
        return std::nullopt;
    }
    return Found("the URL opener was asked to open it");
}

}  // namespace Larkspur::Platform::Console
