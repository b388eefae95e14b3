/*
 * Converts one JSON value into one component field. SetPlain picks the conversion from the kind of
 * target it is given, and the Read methods and SetAsset do the checking. A bad value goes to the
 * fault locator's Fail, which is expected not to return: the statements after a check take the
 * value as good.
 */
#include "engine/loading/field_conversion.h"

#include <cfloat>
#include <climits>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/loading/load_fault.h"

namespace Engine::SceneLoading {
namespace {

// Reads two hex digits into the range 0 to 1: "80" gives 8, then 8 * 16 + 0 = 128, and 128 / 255
// is about 0.502. The caller must make sure that both characters exist; `out` is left alone on a
// bad digit.
bool ParseHexByte(std::string_view text, std::size_t at, float& out) {
    int v = 0;
    for (std::size_t i = at; i < at + 2; ++i) {
        const char c = text[i];
        v <<= 4;
        if (c >= '0' && c <= '9') {
            v |= c - '0';
        } else if (c >= 'a' && c <= 'f') {
            v |= c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            v |= c - 'A' + 10;
        } else {
            return false;
        }
    }
    out = static_cast<float>(v) / 255.0f;
    return true;
}

}  // namespace

int FieldConversion::ReadInt(const Json::Value& value) const {
    if (!value.IsInteger()) {
        faults.Fail(value, "expected an integer, " + (value.IsNumber()
                                                          ? std::string("found a fractional number")
                                                          : Found(value)));
    }
    // Compared before narrowing, so 2147483648 is reported rather than wrapped into a negative
    // int.
    if (value.AsInteger() < INT_MIN || value.AsInteger() > INT_MAX) {
        faults.Fail(value, "integer out of range");
    }
    return static_cast<int>(value.AsInteger());
}

float FieldConversion::ReadFloat(const Json::Value& value) const {
    faults.Expect(value, Json::Type::Number);
    // The test comes before the cast because a value beyond float's range has no defined
    // conversion: 1e39 fails here, as FLT_MAX is about 3.4e38.
    if (value.AsNumber() > FLT_MAX || value.AsNumber() < -FLT_MAX) {
        faults.Fail(value, "number out of range");
    }
    return static_cast<float>(value.AsNumber());
}

Color FieldConversion::ReadColor(const Json::Value& value) const {
    faults.Expect(value, Json::Type::String);
    const std::string& t = value.AsString();
    Color c;
    // The size is tested first, so the digit pairs at 1, 3 and 5, and at 7 in the long form, are
    // there to read. With seven characters the alpha keeps Color's default.
    const bool shaped = (t.size() == 7 || t.size() == 9) && t[0] == '#';
    if (!shaped || !ParseHexByte(t, 1, c.r) || !ParseHexByte(t, 3, c.g) ||
        !ParseHexByte(t, 5, c.b) || (t.size() == 9 && !ParseHexByte(t, 7, c.a))) {
        faults.Fail(value, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + t + "\"");
    }
    return c;
}

bool FieldConversion::SetPlain(const FieldCollector::Target& target,
                               const Json::Value& value) const {
    using FC = FieldCollector;
    // The branch is chosen at compile time for each kind of target, so a pointer is written only
    // with a value of its own type.
    return std::visit(
        [&](const auto& t) {
            using T = std::decay_t<decltype(t)>;
            if constexpr (std::is_same_v<T, bool*>) {
                faults.Expect(value, Json::Type::Bool);
                *t = value.AsBool();
            } else if constexpr (std::is_same_v<T, int*>) {
                *t = ReadInt(value);
            } else if constexpr (std::is_same_v<T, float*>) {
                *t = ReadFloat(value);
            } else if constexpr (std::is_same_v<T, std::string*>) {
                faults.Expect(value, Json::Type::String);
                *t = value.AsString();
            } else if constexpr (std::is_same_v<T, Vector2*>) {
                // The length must be known before the two items are indexed; a longer array fails
                // too instead of losing its tail.
                if (!value.IsArray() || value.Items().size() != 2) {
                    faults.Fail(value, "expected a vector [x, y], " + Found(value));
                }
                *t = Vector2{ReadFloat(value.Items()[0]), ReadFloat(value.Items()[1])};
            } else if constexpr (std::is_same_v<T, Color*>) {
                *t = ReadColor(value);
            } else if constexpr (std::is_same_v<T, std::vector<std::string>*>) {
                faults.Expect(value, Json::Type::Array);
                // Filled apart from the field, so a bad item halfway through leaves the field's
                // earlier list whole.
                std::vector<std::string> list;
                list.reserve(value.Items().size());
                for (const Json::Value& item : value.Items()) {
                    faults.Expect(item, Json::Type::String);
                    list.push_back(item.AsString());
                }
                *t = std::move(list);
            } else if constexpr (std::is_same_v<T, std::vector<float>*>) {
                faults.Expect(value, Json::Type::Array);
                std::vector<float> list;
                list.reserve(value.Items().size());
                for (const Json::Value& item : value.Items()) {
                    list.push_back(ReadFloat(item));
                }
                *t = std::move(list);
            } else if constexpr (std::is_same_v<T, FC::EnumRef>) {
                // The target's own type is hidden behind EnumRef, so the integer is passed to its
                // `assign` instead of being written through a pointer.
                t.assign(ReadInt(value));
            } else if constexpr (std::is_same_v<T, AssetSlot>) {
                SetAsset(t, value);
            } else {
                // Reached by the kinds without a branch above; the value has not been looked at,
                // so the caller can handle it later.
                return false;
            }
            return true;
        },
        target);
}

void FieldConversion::SetAsset(const AssetSlot& slot, const Json::Value& value) const {
    // An explicit null empties the slot without asking the asset store for anything.
    if (value.IsNull()) {
        slot.assign(nullptr);
        return;
    }
    if (!value.IsString()) {
        faults.Fail(value, "expected an asset path, " + Found(value));
    }
    Asset* asset = nullptr;
    try {
        asset = &assets.Load(value.AsString(), slot.type);
    } catch (const AssetError& e) {
        // The store's error knows nothing of the JSON value, so it is raised again as a fault tied
        // to that value.
        faults.Fail(value, e.what());
    }
    // A loaded asset can still be of the wrong type; `assign` refuses it by returning false.
    if (!slot.assign(asset)) {
        faults.Fail(
            value, "asset \"" + value.AsString() + "\" is not a " + TypeLabel(registry, slot.type));
    }
}

}  // namespace Engine::SceneLoading
