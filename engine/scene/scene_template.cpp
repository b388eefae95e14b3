/*
 * Fills the {name} parameters of a JSON tree in place for one template instance. Substitute walks
 * arrays and objects and hands each string to SubstituteString, which gets values from Lookup and,
 * inside longer text, their written form from AsText. The first failure stops the walk, leaving
 * earlier replacements in place, and the fault gathers its trail as the recursion unwinds.
 */
#include "engine/scene/scene_template.h"

#include <charconv>

namespace Engine {
namespace {

// Only strings, booleans and numbers have a text form; for other types it returns false and leaves
// `out` alone.
bool AsText(const Json::Value& value, std::string& out) {
    switch (value.GetType()) {
        case Json::Type::String:
            out = value.AsString();
            return true;
        case Json::Type::Bool:
            out = value.AsBool() ? "true" : "false";
            return true;
        case Json::Type::Number: {
            // Integers are written separately to keep plain digits: the shortest floating form of
            // 1000000 would be "1e+06".
            if (value.IsInteger()) {
                out = std::to_string(value.AsInteger());
                return true;
            }
            char buffer[32];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.AsNumber());
            // to_chars writes no terminating zero, so the end pointer sets the length.
            out.assign(buffer, result.ptr);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

// The names "index" (from 0) and "index1" (from 1) are tested first and hide entry members so
// called. An object entry offers its members; any other entry is reachable only as "value".
bool TemplateInstance::Lookup(const std::string& name, Json::Value& out) const {
    if (name == "index") {
        out = Json::Value::MakeInteger(static_cast<std::int64_t>(index));
        return true;
    }
    if (name == "index1") {
        out = Json::Value::MakeInteger(static_cast<std::int64_t>(index) + 1);
        return true;
    }
    if (entry.IsObject()) {
        if (const Json::Value* member = entry.Find(name)) {
            out = *member;
            return true;
        }
        return false;
    }
    if (name == "value") {
        out = entry;
        return true;
    }
    return false;
}

bool TemplateInstance::SubstituteString(Json::Value& value, TemplateFault& fault) const {
    const std::string& text = value.AsString();
    if (text.find_first_of("{}") == std::string::npos) {
        return true;
    }
    // A string that is exactly one parameter takes the parameter's value and type.
    if (text.size() > 2 && text.front() == '{' && text.back() == '}' &&
        text.find_first_of("{}", 1) == text.size() - 1) {
        // With count = 3, "{count}" becomes the number 3, while "{count} left" becomes text in the
        // loop below. "{a}{b}" also goes there, since its second brace is not the last character.
        const std::string name = text.substr(1, text.size() - 2);
        Json::Value replacement;
        if (!Lookup(name, replacement)) {
            fault = {value.Where(), {}, "template parameter \"" + name + "\" is missing"};
            return false;
        }
        // Read before `value` is overwritten, so a string or integer put in keeps the position of
        // the template text it replaces.
        const Json::Position where = value.Where();
        if (replacement.IsString()) {
            value = Json::Value::MakeString(replacement.AsString(), where);
        } else if (replacement.IsInteger()) {
            value = Json::Value::MakeInteger(replacement.AsInteger(), where);
        } else {
            value = std::move(replacement);
        }
        return true;
    }
    // Built apart from `value`, whose string `text` still refers to; on failure the original
    // string is unchanged.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Doubled braces are tested before parameters, so "{{{x}}}" with x = 5 gives "{5}".
        if (c == '{' && i + 1 < text.size() && text[i + 1] == '{') {
            out += '{';
            ++i;
        } else if (c == '}' && i + 1 < text.size() && text[i + 1] == '}') {
            out += '}';
            ++i;
        } else if (c == '{') {
            // Stopping at either kind of brace makes "{a{b}" an unclosed brace instead of a
            // parameter named "a{b".
            const std::size_t close = text.find_first_of("{}", i + 1);
            if (close == std::string::npos || text[close] != '}') {
                fault = {value.Where(),
                         {},
                         "unclosed '{' in a template string (write '{{' for a brace)"};
                return false;
            }
            const std::string name = text.substr(i + 1, close - i - 1);
            Json::Value replacement;
            if (!Lookup(name, replacement)) {
                fault = {value.Where(), {}, "template parameter \"" + name + "\" is missing"};
                return false;
            }
            std::string piece;
            if (!AsText(replacement, piece)) {
                fault = {value.Where(),
                         {},
                         "template parameter \"" + name + "\" is a " +
                             std::string(Json::TypeName(replacement.GetType())) +
                             ", which cannot stand inside text"};
                return false;
            }
            out += piece;
            // Continues after the closing brace; the inserted piece is not scanned again, so
            // braces within it stay literal.
            i = close;
        } else if (c == '}') {
            fault = {value.Where(), {}, "stray '}' in a template string (write '}}' for a brace)"};
            return false;
        } else {
            out += c;
        }
    }
    value.SetString(std::move(out));
    return true;
}

bool TemplateInstance::Substitute(Json::Value& value, TemplateFault& fault) const {
    switch (value.GetType()) {
        case Json::Type::String:
            // A whole array or object put in by a parameter is not walked afterwards, so braces
            // inside it stay as they are.
            return SubstituteString(value, fault);
        case Json::Type::Array:
            for (std::size_t i = 0; i < value.MutableItems().size(); ++i) {
                if (!Substitute(value.MutableItems()[i], fault)) {
                    // Steps are added from the innermost outwards: a fault in item 2 of "items"
                    // yields 2, then "items".
                    fault.trail.emplace_back(i);
                    return false;
                }
            }
            return true;
        case Json::Type::Object:
            // Only member values are substituted; keys keep their braces.
            for (auto& member : value.MutableMembers()) {
                if (!Substitute(member.second, fault)) {
                    fault.trail.emplace_back(member.first);
                    return false;
                }
            }
            return true;
        default:
            return true;
    }
}

}  // namespace Engine
