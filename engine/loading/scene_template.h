#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/data/json.h"

namespace Engine {

// A fault in a template's strings: where the string starts, the way to it from the value
// that was substituted (innermost step first: member names and array indices), and what is
// wrong.
struct TemplateFault {
    Json::Position where;
    std::vector<std::variant<std::string, std::size_t>> trail;
    std::string problem;

    [[nodiscard]] Json::Path PathFrom(Json::Path start) const {
        for (auto step = trail.rbegin(); step != trail.rend(); ++step) {
            if (const auto* key = std::get_if<std::string>(&*step)) {
                start = start.Key(*key);
            } else {
                start = start.Index(std::get<std::size_t>(*step));
            }
        }
        return start;
    }
};

// One instance of a scene template: its entry of the data list and its position there.
// Parameters in strings are written in braces:
//   {index}   the zero-based position of the entry ("ModItem{index}" gives "ModItem2")
//   {index1}  the position plus one ("versions_{index1}")
//   {NAME}    the member NAME of the entry (an object); for an entry that is not an object,
//             {value} is the entry itself
// "{{" and "}}" stand for literal braces. A string that is exactly one parameter takes the
// parameter's own JSON value, so "{index}" sets an integer field and "{paragraphKeys}" a
// string list; inside longer text a parameter must be a string, number or boolean.
class TemplateInstance {
public:
    TemplateInstance(const Json::Value& entry, std::size_t index) : entry(entry), index(index) {}

    // Rewrites every string value below `value` (member names are left alone). Returns false
    // and fills `fault` at the first unknown parameter, unclosed brace or non-text parameter.
    [[nodiscard]] bool Substitute(Json::Value& value, TemplateFault& fault) const;
    // What Substitute would find wrong, without writing anything: once a check of a template
    // object has passed, every part of it substitutes without a fault.
    [[nodiscard]] bool Check(const Json::Value& value, TemplateFault& fault) const;
    // Whether any string below `value` holds a brace, so that substitution may change it.
    [[nodiscard]] static bool HasParameters(const Json::Value& value);

private:
    // The parameter's value, or null when the entry has no such parameter; {index} and
    // {index1} are made in `position`.
    [[nodiscard]] const Json::Value* Parameter(std::string_view name, Json::Value& position) const;
    // What one string becomes, written to `out` unless it is null.
    [[nodiscard]] bool Rewrite(const Json::Value& value, Json::Value* out,
                               TemplateFault& fault) const;
    template <class V, class Visit>
    static bool Walk(V& value, TemplateFault& fault, Visit&& visit);

    const Json::Value& entry;
    std::size_t index;
};

}  // namespace Engine
