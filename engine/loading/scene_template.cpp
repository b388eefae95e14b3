#include "engine/loading/scene_template.h"

#include <charconv>
#include <type_traits>

namespace Engine {
namespace {

bool AsText(const Json::Value& value, std::string& out) {
    switch (value.GetType()) {
        case Json::Type::String:
            out = value.AsString();
            return true;
        case Json::Type::Bool:
            out = value.AsBool() ? "true" : "false";
            return true;
        case Json::Type::Number: {
            if (value.IsInteger()) {
                out = std::to_string(value.AsInteger());
                return true;
            }
            char buffer[32];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.AsNumber());
            out.assign(buffer, result.ptr);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

const Json::Value* TemplateInstance::Parameter(const std::string& name,
                                               Json::Value& position) const {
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
    if (text.find_first_of("{}") == std::string::npos) {
        return true;
    }
    Json::Value position;
    // A string that is exactly one parameter takes the parameter's value and type.
    if (text.size() > 2 && text.front() == '{' && text.back() == '}' &&
        text.find_first_of("{}", 1) == text.size() - 1) {
        const std::string name = text.substr(1, text.size() - 2);
        const Json::Value* replacement = Parameter(name, position);
        if (replacement == nullptr) {
            fault = {value.Where(), {}, "template parameter \"" + name + "\" is missing"};
            return false;
        }
        if (out == nullptr) {
            return true;
        }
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
    std::string result;
    result.reserve(text.size());
    std::string piece;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{' && i + 1 < text.size() && text[i + 1] == '{') {
            result += '{';
            ++i;
        } else if (c == '}' && i + 1 < text.size() && text[i + 1] == '}') {
            result += '}';
            ++i;
        } else if (c == '{') {
            const std::size_t close = text.find_first_of("{}", i + 1);
            if (close == std::string::npos || text[close] != '}') {
                fault = {value.Where(),
                         {},
                         "unclosed '{' in a template string (write '{{' for a brace)"};
                return false;
            }
            const std::string name = text.substr(i + 1, close - i - 1);
            const Json::Value* replacement = Parameter(name, position);
            if (replacement == nullptr) {
                fault = {value.Where(), {}, "template parameter \"" + name + "\" is missing"};
                return false;
            }
            if (!AsText(*replacement, piece)) {
                fault = {value.Where(),
                         {},
                         "template parameter \"" + name + "\" is a " +
                             std::string(Json::TypeName(replacement->GetType())) +
                             ", which cannot stand inside text"};
                return false;
            }
            result += piece;
            i = close;
        } else if (c == '}') {
            fault = {value.Where(), {}, "stray '}' in a template string (write '}}' for a brace)"};
            return false;
        } else {
            result += c;
        }
    }
    if (out != nullptr) {
        out->SetString(std::move(result));
    }
    return true;
}

template <class V, class Visit>
bool TemplateInstance::Walk(V& value, TemplateFault& fault, Visit&& visit) {
    switch (value.GetType()) {
        case Json::Type::String:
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

bool TemplateInstance::Substitute(Json::Value& value, TemplateFault& fault) const {
    return Walk(value, fault, [&](Json::Value& text) { return Rewrite(text, &text, fault); });
}

bool TemplateInstance::Check(const Json::Value& value, TemplateFault& fault) const {
    return Walk(value, fault,
                [&](const Json::Value& text) { return Rewrite(text, nullptr, fault); });
}

bool TemplateInstance::HasParameters(const Json::Value& value) {
    TemplateFault unused;
    return !Walk(value, unused, [](const Json::Value& text) {
        return text.AsString().find_first_of("{}") == std::string::npos;
    });
}

}  // namespace Engine
