#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine::Json {

// Where a value starts in its source text: 1-based line and column (columns count bytes).
struct Position {
    int line = 1;
    int column = 1;
};

// Malformed JSON text: the message says what is wrong, `Where()` where it was found.
class ParseError : public std::runtime_error {
public:
    ParseError(Position where, const std::string& what)
        : std::runtime_error(what), position(where) {}
    [[nodiscard]] Position Where() const { return position; }

private:
    Position position;
};

enum class Type { Null, Bool, Number, String, Array, Object };

[[nodiscard]] std::string_view TypeName(Type type);

// One JSON value and, for arrays and objects, its children. Objects keep their members in the
// order the text gives them, and keys are unique (the parser refuses duplicates). Every value
// remembers where it started, so a consumer can point at the faulty line. Values are plain
// data: copyable, and safe to read from any thread once built.
class Value {
public:
    using Member = std::pair<std::string, Value>;

    Value() = default;
    static Value MakeBool(bool b, Position at = {});
    static Value MakeNumber(double d, Position at = {});
    static Value MakeInteger(std::int64_t i, Position at = {});
    static Value MakeString(std::string s, Position at = {});
    static Value MakeArray(std::vector<Value> items, Position at = {});
    static Value MakeObject(std::vector<Member> members, Position at = {});

    [[nodiscard]] Type GetType() const { return type; }
    [[nodiscard]] Position Where() const { return position; }
    [[nodiscard]] bool IsNull() const { return type == Type::Null; }
    [[nodiscard]] bool IsBool() const { return type == Type::Bool; }
    [[nodiscard]] bool IsNumber() const { return type == Type::Number; }
    [[nodiscard]] bool IsString() const { return type == Type::String; }
    [[nodiscard]] bool IsArray() const { return type == Type::Array; }
    [[nodiscard]] bool IsObject() const { return type == Type::Object; }
    // A number written without fraction or exponent that fits in 64 bits.
    [[nodiscard]] bool IsInteger() const { return type == Type::Number && integral; }

    // The accessors below assume the matching type; they return a neutral value otherwise.
    [[nodiscard]] bool AsBool() const { return boolValue; }
    [[nodiscard]] double AsNumber() const { return number; }
    [[nodiscard]] std::int64_t AsInteger() const { return integer; }
    [[nodiscard]] const std::string& AsString() const;
    [[nodiscard]] const std::vector<Value>& Items() const;
    [[nodiscard]] const std::vector<Member>& Members() const;
    // The member with the key, or null.
    [[nodiscard]] const Value* Find(std::string_view key) const;

    // Mutable access for code that rewrites a parsed tree (template substitution). Asking an
    // array for its members, or anything else for its items, is a logic error and throws.
    [[nodiscard]] std::vector<Value>& MutableItems();
    [[nodiscard]] std::vector<Member>& MutableMembers();
    void SetString(std::string s);

private:
    static Value Made(Type type, Position at);

    Type type = Type::Null;
    bool boolValue = false;
    bool integral = false;
    Position position;
    double number = 0;
    std::int64_t integer = 0;
    // Only the alternative of the value's type is ever held, which keeps values small.
    std::variant<std::monostate, std::string, std::vector<Value>, std::vector<Member>> data;
};

// Parses strict JSON (RFC 8259): one value, optional surrounding white space, no comments,
// no trailing commas, no duplicate keys, valid UTF-8, escapes checked (surrogate pairs
// joined), nesting at most `maxDepth` deep so hostile input cannot exhaust the stack.
// Throws ParseError. Any thread.
[[nodiscard]] Value Parse(std::string_view text, int maxDepth = 128);

// A JSON path for messages: "$", "$.objects[2].name". Keys that are not plain identifiers are
// quoted ("$[\"a b\"]").
class Path {
public:
    Path() = default;
    [[nodiscard]] Path Key(std::string_view key) const;
    [[nodiscard]] Path Index(std::size_t index) const;
    [[nodiscard]] const std::string& Text() const { return text; }

private:
    explicit Path(std::string t) : text(std::move(t)) {}
    std::string text = "$";
};

}  // namespace Engine::Json
