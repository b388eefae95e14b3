/*
 * Turns JSON text into a tree of values by recursive descent, and builds the textual paths that
 * name places in such a tree. Parse runs a one-use Parser with a single cursor: each parse method
 * starts on the first byte of its construct and leaves the cursor just past it, while white space
 * is skipped by the containers and the document. The first error throws ParseError with a
 * position, so no partial tree is returned. The Make functions set a value's type tag together
 * with its payload, and the two must stay in step.
 */
#include "engine/data/json.h"

#include "engine/core/utf8.h"

#include <charconv>
#include <cmath>
#include <deque>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace Engine::Json {

std::string_view TypeName(Type type) {
    switch (type) {
        case Type::Null:
            return "null";
        case Type::Bool:
            return "boolean";
        case Type::Number:
            return "number";
        case Type::String:
            return "string";
        case Type::Array:
            return "array";
        case Type::Object:
            return "object";
    }
    return "value";
}

// Common start of the factories below: it sets only the tag and the position, so each caller must
// still fill in the payload that matches the tag.
Value Value::Made(Type type, Position at) {
    Value v;
    v.type = type;
    v.position = at;
    return v;
}

Value Value::MakeBool(bool b, Position at) {
    Value v = Made(Type::Bool, at);
    v.boolValue = b;
    return v;
}

Value Value::MakeNumber(double d, Position at) {
    Value v = Made(Type::Number, at);
    v.number = d;
    return v;
}

// Stores the number twice. The double rounds beyond 2^53, so 9007199254740993 reads as
// 9007199254740992 there, while the integer field keeps it exactly; the integral flag tells that
// the exact form is present.
Value Value::MakeInteger(std::int64_t i, Position at) {
    Value v = Made(Type::Number, at);
    v.number = static_cast<double>(i);
    v.integer = i;
    v.integral = true;
    return v;
}

Value Value::MakeString(std::string s, Position at) {
    Value v = Made(Type::String, at);
    v.data = std::move(s);
    return v;
}

Value Value::MakeArray(std::vector<Value> values, Position at) {
    Value v = Made(Type::Array, at);
    v.data = std::move(values);
    return v;
}

Value Value::MakeObject(std::vector<Member> values, Position at) {
    Value v = Made(Type::Object, at);
    v.data = std::move(values);
    return v;
}

// A value that holds no string yields a shared empty one instead of an error, so callers can read
// without checking the type first. Otherwise the reference points into this value and lives no
// longer than its data.
const std::string& Value::AsString() const {
    static const std::string empty;
    const auto* s = std::get_if<std::string>(&data);
    return s != nullptr ? *s : empty;
}

const std::vector<Value>& Value::Items() const {
    static const std::vector<Value> empty;
    const auto* v = std::get_if<std::vector<Value>>(&data);
    return v != nullptr ? *v : empty;
}

const std::vector<Value::Member>& Value::Members() const {
    static const std::vector<Member> empty;
    const auto* v = std::get_if<std::vector<Member>>(&data);
    return v != nullptr ? *v : empty;
}

// Throws on a mismatch where Items returns an empty list: handing out that shared static for
// writing would let one caller's changes show up in every other value.
std::vector<Value>& Value::MutableItems() {
    if (auto* v = std::get_if<std::vector<Value>>(&data)) {
        return *v;
    }
    throw std::logic_error("MutableItems on a JSON value that is not an array");
}

std::vector<Value::Member>& Value::MutableMembers() {
    if (auto* v = std::get_if<std::vector<Member>>(&data)) {
        return *v;
    }
    throw std::logic_error("MutableMembers on a JSON value that is not an object");
}

// Changes the text only when the value is already a string; any other type is silently left as it
// was, so the tag and the data cannot drift apart.
void Value::SetString(std::string s) {
    if (type == Type::String) {
        data = std::move(s);
    }
}

// Linear search in member order. Since Members is empty for anything but an object, a null result
// means either a missing key or a value that is no object; a key whose value is JSON null still
// gives a non-null pointer. The pointer leads into the member vector, so adding or removing
// members can invalidate it.
const Value* Value::Find(std::string_view key) const {
    for (const auto& [name, value] : Members()) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

namespace {

class Parser {
public:
    Parser(std::string_view source, int depthLimit) : text(source), maxDepth(depthLimit) {}

    Value ParseDocument() {
        SkipSpace();
        Value v = ParseValue(0);
        SkipSpace();
        // One document holds exactly one value, so input such as "1 2" is rejected here with the
        // cursor on the 2.
        if (pos < text.size()) {
            Fail("unexpected text after the JSON value");
        }
        return v;
    }

private:
    [[noreturn]] void Fail(const std::string& what) { throw ParseError(Here(), what); }
    // For faults noticed after the cursor has moved past their cause; the caller passes the
    // position it saved beforehand.
    [[noreturn]] void FailAt(Position at, const std::string& what) { throw ParseError(at, what); }

    // Line and column both count from 1, and the column counts bytes, not characters: after a
    // two-byte letter at the start of a line the next column is 3.
    Position Here() const { return {line, static_cast<int>(pos - lineStart) + 1}; }
    bool AtEnd() const { return pos >= text.size(); }
    // Reads without a bounds check, so callers must have ruled out AtEnd first.
    char Peek() const { return text[pos]; }

    // The only place that advances the line count. That is enough because a raw newline is
    // accepted only between tokens; inside a string it is rejected as a control character.
    void SkipSpace() {
        while (!AtEnd()) {
            const char c = Peek();
            if (c == '\n') {
                ++pos;
                ++line;
                lineStart = pos;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++pos;
            } else {
                break;
            }
        }
    }

    // Shows printable ASCII in quotes and any other byte as hex, so that a lone byte of a UTF-8
    // sequence does not end up in the message: 0xC3 becomes "byte 0xC3".
    static std::string Describe(char c) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7f) {
            return std::string("'") + c + "'";
        }
        static const char* hex = "0123456789ABCDEF";
        return std::string("byte 0x") + hex[u >> 4] + hex[u & 15];
    }

    // The first byte alone decides which kind of value follows. The depth is the number of
    // containers already open around this value, and only objects and arrays test it against the
    // limit.
    Value ParseValue(int depth) {
        if (AtEnd()) {
            Fail("unexpected end of text, a value was expected");
        }
        const Position at = Here();
        const char c = Peek();
        switch (c) {
            case '{':
                return ParseObject(depth, at);
            case '[':
                return ParseArray(depth, at);
            case '"':
                return Value::MakeString(ParseString(), at);
            case 't':
                ExpectWord("true");
                return Value::MakeBool(true, at);
            case 'f':
                ExpectWord("false");
                return Value::MakeBool(false, at);
            case 'n':
                ExpectWord("null");
                return Value{};
            default:
                if (c == '-' || (c >= '0' && c <= '9')) {
                    return ParseNumber(at);
                }
                Fail("unexpected " + Describe(c) + ", a value was expected");
        }
    }

    void ExpectWord(std::string_view word) {
        // substr shortens itself at the end of the text, so a cut-off "tru" compares unequal
        // instead of reading past the end. What follows the word is not looked at here: in "truex"
        // the caller stumbles over the x.
        if (text.substr(pos, word.size()) != word) {
            Fail("invalid literal, expected '" + std::string(word) + "'");
        }
        pos += word.size();
    }

    // The outermost container has depth 0, so a limit of 2 accepts [[1]] and fails on the third
    // bracket of [[[1]]]. Stopping here also bounds the recursion, and with it the stack used by
    // hostile or broken input. Called before the bracket is consumed, so the error points at it.
    void Enter(int depth) {
        if (depth >= maxDepth) {
            Fail("nesting deeper than " + std::to_string(maxDepth) + " levels");
        }
    }

    // Members and items are gathered in a scratch list per nesting depth, which keeps its
    // capacity from one container to the next, and then moved into a vector of exactly the
    // right size: one allocation per container, and no regrowth while it fills.
    // A deque, so growing it for a deeper level leaves the outer levels' lists in place.
    template <class T>
    static std::vector<T>& ScratchAt(std::deque<std::vector<T>>& scratch, int depth) {
        // One list per depth suffices because only one container can be open at a given depth: a
        // sibling starts after the previous one has taken its contents out.
        const auto level = static_cast<std::size_t>(depth);
        if (scratch.size() <= level) {
            scratch.resize(level + 1);
        }
        scratch[level].clear();
        return scratch[level];
    }

    template <class T>
    static std::vector<T> TakeScratch(std::vector<T>& scratch) {
        // Move iterators make the range constructor move the elements, and as their count is known
        // up front it allocates once. The clear afterwards drops the moved-from shells but keeps
        // the capacity for the next container.
        std::vector<T> exact(std::make_move_iterator(scratch.begin()),
                             std::make_move_iterator(scratch.end()));
        scratch.clear();
        return exact;
    }

    Value ParseObject(int depth, Position at) {
        Enter(depth);
        ++pos;  // '{'
        SkipSpace();
        // Empty objects are handled apart because the loop below demands a member name on each
        // round. That is also why a trailing comma, as in {"a":1,}, fails: after the comma a quote
        // must follow.
        if (!AtEnd() && Peek() == '}') {
            ++pos;
            return Value::MakeObject({}, at);
        }
        std::vector<Value::Member>& members = ScratchAt(memberScratch, depth);
        while (true) {
            SkipSpace();
            if (AtEnd() || Peek() != '"') {
                if (AtEnd()) {
                    Fail("unexpected end of text inside an object");
                }
                Fail("expected a member name in double quotes, found " + Describe(Peek()));
            }
            // Saved before the key is read, so a duplicate is reported where its name starts and
            // not after its closing quote.
            const Position keyAt = Here();
            std::string key = ParseString();
            for (const auto& m : members) {
                if (m.first == key) {
                    FailAt(keyAt, "duplicate key \"" + key + "\"");
                }
            }
            SkipSpace();
            if (AtEnd() || Peek() != ':') {
                Fail("expected ':' after the member name");
            }
            ++pos;
            SkipSpace();
            Value v = ParseValue(depth + 1);
            // The reference to the scratch list is still good after the recursive call, which may
            // have added lists for deeper levels but works only on those.
            members.emplace_back(std::move(key), std::move(v));
            SkipSpace();
            if (AtEnd()) {
                Fail("unexpected end of text inside an object");
            }
            if (Peek() == ',') {
                ++pos;
                continue;
            }
            if (Peek() == '}') {
                ++pos;
                return Value::MakeObject(TakeScratch(members), at);
            }
            Fail("expected ',' or '}' in an object, found " + Describe(Peek()));
        }
    }

    Value ParseArray(int depth, Position at) {
        Enter(depth);
        ++pos;  // '['
        SkipSpace();
        if (!AtEnd() && Peek() == ']') {
            ++pos;
            return Value::MakeArray({}, at);
        }
        std::vector<Value>& items = ScratchAt(itemScratch, depth);
        while (true) {
            SkipSpace();
            // After a comma this insists on another value, so [1,] fails in ParseValue on the
            // closing bracket.
            items.push_back(ParseValue(depth + 1));
            SkipSpace();
            if (AtEnd()) {
                Fail("unexpected end of text inside an array");
            }
            if (Peek() == ',') {
                ++pos;
                continue;
            }
            if (Peek() == ']') {
                ++pos;
                return Value::MakeArray(TakeScratch(items), at);
            }
            Fail("expected ',' or ']' in an array, found " + Describe(Peek()));
        }
    }

    static void AppendUtf8(std::string& out, std::uint32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    std::uint32_t ParseHex4() {
        if (pos + 4 > text.size()) {
            Fail("incomplete \\u escape");
        }
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text[pos + static_cast<std::size_t>(i)];
            v <<= 4;
            if (c >= '0' && c <= '9') {
                v |= static_cast<std::uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                v |= static_cast<std::uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                v |= static_cast<std::uint32_t>(c - 'A' + 10);
            } else {
                Fail("invalid hex digit in a \\u escape");
            }
        }
        pos += 4;
        return v;
    }

    // Copies one UTF-8 sequence starting at pos, checking that it is well formed.
    void CopyUtf8(std::string& out) {
        const Utf8Sequence sequence = ReadUtf8(text, pos);
        if (sequence.length == 0) {
            Fail("invalid UTF-8 in a string");
        }
        out.append(text.substr(pos, sequence.length));
        pos += sequence.length;
    }

    // Expects the cursor on the opening quote, which both callers have checked, and returns the
    // decoded text with the cursor past the closing one. Each round of the loop handles the
    // closing quote, one escape, one run of plain ASCII or one multi-byte sequence.
    std::string ParseString() {
        ++pos;  // opening quote
        std::string out;
        while (true) {
            if (AtEnd()) {
                Fail("unterminated string");
            }
            const char c = Peek();
            const auto u = static_cast<unsigned char>(c);
            if (c == '"') {
                ++pos;
                return out;
            }
            if (u < 0x20) {
                Fail("control character in a string (write it as an escape)");
            }
            if (c == '\\') {
                ++pos;
                if (AtEnd()) {
                    Fail("unterminated string");
                }
                const char e = Peek();
                ++pos;
                switch (e) {
                    case '"':
                        out += '"';
                        break;
                    case '\\':
                        out += '\\';
                        break;
                    case '/':
                        out += '/';
                        break;
                    case 'b':
                        out += '\b';
                        break;
                    case 'f':
                        out += '\f';
                        break;
                    case 'n':
                        out += '\n';
                        break;
                    case 'r':
                        out += '\r';
                        break;
                    case 't':
                        out += '\t';
                        break;
                    case 'u': {
                        std::uint32_t cp = ParseHex4();
                        // A low surrogate is valid only as the second half of a pair, and that
                        // half is consumed below, so one met here has no partner.
                        if (cp >= 0xDC00 && cp <= 0xDFFF) {
                            Fail("unpaired low surrogate in a \\u escape");
                        }
                        if (cp >= 0xD800 && cp <= 0xDBFF) {
                            if (text.substr(pos, 2) != "\\u") {
                                Fail("unpaired high surrogate in a \\u escape");
                            }
                            pos += 2;
                            const std::uint32_t low = ParseHex4();
                            if (low < 0xDC00 || low > 0xDFFF) {
                                Fail("unpaired high surrogate in a \\u escape");
                            }
                            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        }
                        AppendUtf8(out, cp);
                        break;
                    }
                    default:
                        pos -= 2;  // point at the backslash
                        Fail("invalid escape \\" + std::string(1, e));
                }
                continue;
            }
            if (u < 0x80) {
                // Plain text up to the next quote, escape, control or non-ASCII byte in one go.
                const std::size_t start = pos;
                while (pos < text.size()) {
                    const auto b = static_cast<unsigned char>(text[pos]);
                    if (b == '"' || b == '\\' || b < 0x20 || b >= 0x80) {
                        break;
                    }
                    ++pos;
                }
                out.append(text.data() + start, pos - start);
            } else {
                CopyUtf8(out);
            }
        }
    }

    // Walks the literal by the JSON grammar first and converts it afterwards, since from_chars
    // alone would accept forms JSON forbids, such as 01. A fraction or an exponent makes the
    // number non-integral even when its value is whole, as in 1.0 or 1e3.
    Value ParseNumber(Position at) {
        const std::size_t start = pos;
        bool isIntegral = true;
        if (Peek() == '-') {
            ++pos;
        }
        auto digits = [&] {
            std::size_t n = 0;
            while (!AtEnd() && Peek() >= '0' && Peek() <= '9') {
                ++pos;
                ++n;
            }
            return n;
        };
        if (AtEnd() || Peek() < '0' || Peek() > '9') {
            Fail("invalid number");
        }
        // A leading zero must stand alone before any fraction or exponent: 0 and 0.5 pass, 01
        // fails.
        if (Peek() == '0') {
            ++pos;
            if (!AtEnd() && Peek() >= '0' && Peek() <= '9') {
                Fail("invalid number (leading zero)");
            }
        } else {
            digits();
        }
        if (!AtEnd() && Peek() == '.') {
            isIntegral = false;
            ++pos;
            if (digits() == 0) {
                Fail("invalid number (digits expected after '.')");
            }
        }
        if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
            isIntegral = false;
            ++pos;
            if (!AtEnd() && (Peek() == '+' || Peek() == '-')) {
                ++pos;
            }
            if (digits() == 0) {
                Fail("invalid number (digits expected in the exponent)");
            }
        }
        const std::string_view literal = text.substr(start, pos - start);
        if (isIntegral) {
            std::int64_t i = 0;
            const auto [end, ec] =
                std::from_chars(literal.data(), literal.data() + literal.size(), i);
            // 9223372036854775807 still fits and returns here; one more overflows, and the same
            // literal is converted again below as a double.
            if (ec == std::errc{} && end == literal.data() + literal.size()) {
                return Value::MakeInteger(i, at);
            }
            // Too large for 64 bits: kept as a double.
        }
        double d = 0;
        const auto [end, ec] = std::from_chars(literal.data(), literal.data() + literal.size(), d);
        // Catches literals beyond a double's range, such as 1e999, so no infinity enters the tree.
        // The cursor is already past the literal, hence the saved position.
        if (ec == std::errc::result_out_of_range || !std::isfinite(d)) {
            FailAt(at, "number out of range");
        }
        if (ec != std::errc{} || end != literal.data() + literal.size()) {
            FailAt(at, "invalid number");
        }
        return Value::MakeNumber(d, at);
    }

    std::string_view text;
    int maxDepth;
    // Lists indexed by depth; the references that ParseObject and ParseArray hold into them span
    // their recursive calls.
    std::deque<std::vector<Value::Member>> memberScratch;
    std::deque<std::vector<Value>> itemScratch;
    std::size_t pos = 0;
    // Offset of the current line's first byte, from which Here derives the column.
    std::size_t lineStart = 0;
    int line = 1;
};

}  // namespace
}  // namespace Engine::Json

namespace Engine::Json {

// The parser only views the text, but the strings in the result are copies, so the text may be
// freed once this returns.
Value Parse(std::string_view text, int maxDepth) {
    return Parser(text, maxDepth).ParseDocument();
}

namespace {

// Decides whether a key can follow a dot unquoted: ASCII letters, digits and underscores, not
// starting with a digit. An empty key needs quotes too, or the path would end in a bare dot.
bool IsPlainKey(std::string_view key) {
    if (key.empty() || (key[0] >= '0' && key[0] <= '9')) {
        return false;
    }
    for (char c : key) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Returns a longer path and leaves this one unchanged. From the path root, the key size gives
// root.size, while the key a b gives root["a b"].
Path Path::Key(std::string_view key) const {
    if (IsPlainKey(key)) {
        return Path(text + "." + std::string(key));
    }
    std::string quoted = text + "[\"";
    for (char c : key) {
        // Escaping both characters keeps a quote inside the key from looking like the end of the
        // key.
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return Path(quoted + "\"]");
}

Path Path::Index(std::size_t index) const {
    return Path(text + "[" + std::to_string(index) + "]");
}

}  // namespace Engine::Json
