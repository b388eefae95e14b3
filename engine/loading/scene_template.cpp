/*
 * Fills the braced parameters in the strings of a JSON value from one data entry and its position.
 * Substitute and Check share one path: Walk goes through the tree depth first and hands each
 * string to Rewrite, which writes the result or, given no output, only looks for faults, so both
 * judge a string alike. The first fault ends the walk. HasParameters uses the same walk with a
 * plain search for braces. An instance refers to its entry without owning it, so the entry must
 * outlive it.
 */
#include "engine/loading/scene_template.h"

#include <charconv>
#include <type_traits>

namespace Engine {
namespace {

// Null, arrays and objects are refused inside longer text. AppendText relies on this: whatever is
// neither a string nor a boolean it takes for a number.
bool IsText(const Json::Value& value) {
    const Json::Type type = value.GetType();
    return type == Json::Type::String || type == Json::Type::Bool || type == Json::Type::Number;
}

// Appends a text parameter (IsText) to `out`.
void AppendText(const Json::Value& value, std::string& out) {
    switch (value.GetType()) {
        case Json::Type::String:
            out += value.AsString();
            return;
        case Json::Type::Bool:
            out += value.AsBool() ? "true" : "false";
            return;
        default: {
            if (value.IsInteger()) {
                out += std::to_string(value.AsInteger());
                return;
            }
            char buffer[32];
            // With no format given, to_chars writes the shortest digits that read back as the same
            // number, whatever the locale: 0.5 becomes "0.5". A double needs at most 24
            // characters, so the buffer has room.
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.AsNumber());
            out.append(buffer, result.ptr);
            return;
        }
    }
}

std::string MissingParameter(std::string_view name) {
    return "template parameter \"" + std::string(name) + "\" is missing";
}

}  // namespace

// The position names come first, so an entry's own member called "index" or "index1" is hidden by
// them. The result may point into `position`, so it holds only until `position` is written again.
const Json::Value* TemplateInstance::Parameter(std::string_view name, Json::Value& position) const {
    if (name == "index") {
        position = Json::Value::MakeInteger(static_cast<std::int64_t>(index));
        return &position;
    }
    if (name == "index1") {
        position = Json::Value::MakeInteger(static_cast<std::int64_t>(index) + 1);
        return &position;
    }
    if (entry.IsObject()) {
        return entry.Find(name);
    }
    return name == "value" ? &entry : nullptr;
}

bool TemplateInstance::Rewrite(const Json::Value& value, Json::Value* out,
                               TemplateFault& fault) const {
    const std::string& text = value.AsString();
    // `out` stays unwritten here. That suits Substitute, which passes the same value as input and
    // output, so the text is already in place.
    if (text.find_first_of("{}") == std::string::npos) {
        return true;
    }
    Json::Value position;
    // A string that is exactly one parameter takes the parameter's value and type.
    if (text.size() > 2 && text.front() == '{' && text.back() == '}' &&
        text.find_first_of("{}", 1) == text.size() - 1) {
        const std::string_view name = std::string_view(text).substr(1, text.size() - 2);
        const Json::Value* replacement = Parameter(name, position);
        if (replacement == nullptr) {
            fault = {value.Where(), {}, MissingParameter(name)};
            return false;
        }
        if (out == nullptr) {
            return true;
        }
        // Taken before the assignment, because `out` may be `value` itself. A string or integer
        // put in thus keeps the position of the template's string.
        const Json::Position where = value.Where();
        if (replacement->IsString()) {
            *out = Json::Value::MakeString(replacement->AsString(), where);
        } else if (replacement->IsInteger()) {
            *out = Json::Value::MakeInteger(replacement->AsInteger(), where);
        } else {
            *out = Json::Value(*replacement);
        }
        return true;
    }
    // A check only finds faults: it builds no text, which at thousands of instances was most of
    // its cost.
    const bool writing = out != nullptr;
    // Built apart from `text`, which is still being read and may belong to `out`.
    std::string result;
    if (writing) {
        result.reserve(text.size());
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Doubled braces are tested before single ones, from left to right. With a = 5, "{{{a}}}"
        // gives "{" from the first pair, "5" from the parameter and "}" from the last pair: "{5}".
        if (c == '{' && i + 1 < text.size() && text[i + 1] == '{') {
            if (writing) {
                result += '{';
            }
            ++i;
        } else if (c == '}' && i + 1 < text.size() && text[i + 1] == '}') {
            if (writing) {
                result += '}';
            }
            ++i;
        } else if (c == '{') {
            // The search stops at either brace, so in "{a{b}" the second '{' makes the first one
            // unclosed; parameters do not nest.
            const std::size_t close = text.find_first_of("{}", i + 1);
            if (close == std::string::npos || text[close] != '}') {
                fault = {value.Where(),
                         {},
                         "unclosed '{' in a template string (write '{{' for a brace)"};
                return false;
            }
            const std::string_view name = std::string_view(text).substr(i + 1, close - i - 1);
            const Json::Value* replacement = Parameter(name, position);
            if (replacement == nullptr) {
                fault = {value.Where(), {}, MissingParameter(name)};
                return false;
            }
            if (!IsText(*replacement)) {
                fault = {value.Where(),
                         {},
                         "template parameter \"" + std::string(name) + "\" is a " +
                             std::string(Json::TypeName(replacement->GetType())) +
                             ", which cannot stand inside text"};
                return false;
            }
            if (writing) {
                AppendText(*replacement, result);
            }
            // The loop's own step then passes the closing brace, which would otherwise be reported
            // as stray.
            i = close;
        } else if (c == '}') {
            fault = {value.Where(), {}, "stray '}' in a template string (write '}}' for a brace)"};
            return false;
        } else if (writing) {
            result += c;
        }
    }
    // Written only once the whole string has passed, so a faulty string stays as it was.
    if (writing) {
        out->SetString(std::move(result));
    }
    return true;
}

// V is const for a check and mutable for a substitution, so one body serves both, and the lambdas
// below pick the matching accessor.
template <class V, class Visit>
bool TemplateInstance::Walk(V& value, TemplateFault& fault, Visit&& visit) {
    switch (value.GetType()) {
        case Json::Type::String:
            // What the visit puts here is not walked again, so braces that came from the entry's
            // data stay as they are.
            return visit(value);
        case Json::Type::Array: {
            auto& items = [&]() -> auto& {
                if constexpr (std::is_const_v<V>) {
                    return value.Items();
                } else {
                    return value.MutableItems();
                }
            }
            ();
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (!Walk(items[i], fault, visit)) {
                    // Added while the recursion unwinds, so a fault in element 2 of member "lines"
                    // leaves the trail {2, "lines"}, which PathFrom reads backwards.
                    fault.trail.emplace_back(i);
                    return false;
                }
            }
            return true;
        }
        case Json::Type::Object: {
            auto& members = [&]() -> auto& {
                if constexpr (std::is_const_v<V>) {
                    return value.Members();
                } else {
                    return value.MutableMembers();
                }
            }
            ();
            for (auto& member : members) {
                if (!Walk(member.second, fault, visit)) {
                    fault.trail.emplace_back(member.first);
                    return false;
                }
            }
            return true;
        }
        default:
            return true;
    }
}

// When this returns false, strings ahead of the faulty one are already rewritten.
bool TemplateInstance::Substitute(Json::Value& value, TemplateFault& fault) const {
    return Walk(value, fault, [&](Json::Value& text) { return Rewrite(text, &text, fault); });
}

bool TemplateInstance::Check(const Json::Value& value, TemplateFault& fault) const {
    return Walk(value, fault,
                [&](const Json::Value& text) { return Rewrite(text, nullptr, fault); });
}

// The visit returns false at the first brace, which ends the walk early. Literal "{{" counts too,
// since it still has to become "{".
bool TemplateInstance::HasParameters(const Json::Value& value) {
    TemplateFault unused;
    return !Walk(value, unused, [](const Json::Value& text) {
        return text.AsString().find_first_of("{}") == std::string::npos;
    });
}

}  // namespace Engine
