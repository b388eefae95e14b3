#include "engine/prefs/preferences.h"

#include <cerrno>
#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/prefs/preferences_writer.h"
#include "engine/threading/dispatcher.h"

namespace Engine {
namespace {

// Parse compares the first line with this text exactly, so changing it makes existing files
// unreadable and Load moves them aside.
constexpr std::string_view Header = "# larkspur preferences 1";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Tabs separate fields and newlines end entries, so neither may appear raw in a key or string
// value. The backslash is doubled so that a literal backslash followed by 't' comes back as two
// characters, not as a tab.
std::string Escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash at the very end has nothing to escape; the check also keeps the switch from
        // reading past the view.
        if (++i == text.size()) {
            return std::nullopt;
        }
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

template <class N>
std::optional<N> ParseNumber(std::string_view text) {
    N value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end check is what refuses
    // "12x", which would otherwise read as 12. Empty and out-of-range text fail through ec.
    if (ec != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

template <class N>
std::string FormatNumber(N value) {
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same float,
    // whatever the locale. Such a float, or an int, fits well within the buffer, so the result's
    // error is not checked.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Far more backups than a user keeps; beyond it the file is not moved, and the log says so.
constexpr int MaxBackups = 1000;

// Moves a corrupt file aside under the first free name of "<file>.corrupt", "<file>.corrupt.1",
// ... The name is taken with a hard link, which fails rather than replace whatever holds it (a
// file, a link that leads nowhere, a name made meanwhile by another instance); only then does
// the old name go. The standard library offers no rename that refuses to replace. Returns the
// backup's path, or sets `error`.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& error) {
    for (int n = 0; n < MaxBackups; ++n) {
        const std::filesystem::path candidate =
            file.string() + ".corrupt" + (n == 0 ? std::string() : "." + std::to_string(n));
        std::filesystem::create_hard_link(file, candidate, error);
        if (!error) {
            // Should the old name stay, the next save replaces it; the backup is kept either way.
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
            return candidate;
        }
        if (error != std::errc::file_exists) {
            return {};
        }
    }
    return {};
}

}  // namespace

Preferences::Preferences(std::filesystem::path path, Log& engineLog, DurableFiles& durableFiles)
    : file(std::move(path)), log(engineLog), files(durableFiles) {
    Load();
}

Preferences::~Preferences() {
    // Destroying the writer writes what is still waiting.
    writer.reset();
}

std::string Preferences::Serialize(const Entries& entries) {
    std::string out(Header);
    out += '\n';
    for (const auto& [key, value] : entries) {
        if (const auto* f = std::get_if<float>(&value)) {
            out += "f\t" + Escape(key) + '\t' + FormatNumber(*f);
        } else if (const auto* i = std::get_if<int>(&value)) {
            out += "i\t" + Escape(key) + '\t' + FormatNumber(*i);
        } else {
            out += "s\t" + Escape(key) + '\t' + Escape(std::get<std::string>(value));
        }
        out += '\n';
    }
    return out;
}

std::optional<Preferences::Entries> Preferences::Parse(std::string_view text, std::string& error) {
    Entries entries;
    int lineNumber = 0;
    bool sawHeader = false;
    // What editors and other tools add is not damage: a byte order mark, "\r\n" line ends
    // and a last line without its newline. A raw '\r' is never part of a value (values write
    // it as "\\r"), so dropping it at a line's end loses nothing. The file is only ever
    // replaced whole, so a missing newline cannot mean a write that stopped half-way.
    if (text.starts_with(ByteOrderMark)) {
        text.remove_prefix(ByteOrderMark.size());
    }
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        ++lineNumber;
        if (!sawHeader) {
            if (line != Header) {
                error = "line 1 is not the preferences header";
                return std::nullopt;
            }
            sawHeader = true;
            continue;
        }
        const std::size_t tab1 = line.find('\t');
        // Passing npos on to tab2 lets one test below cover either missing tab. In "f\tvol\t0.5"
        // tab1 is 1 and tab2 is 5, so the key is the 3 characters from index 2 and the value
        // starts at 6.
        const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        auto bad = [&](const char* what) {
            error = "line " + std::to_string(lineNumber) + ": " + what;
            return std::nullopt;
        };
        if (tab2 == std::string_view::npos || tab1 != 1) {
            return bad("expected a type, a key and a value separated by tabs");
        }
        const auto key = Unescape(line.substr(2, tab2 - 2));
        const std::string_view raw = line.substr(tab2 + 1);
        if (!key || key->empty()) {
            return bad("bad key");
        }
        Value value;
        switch (line[0]) {
            case 'f': {
                const auto f = ParseNumber<float>(raw);
                if (!f) {
                    return bad("bad float");
                }
                value = *f;
                break;
            }
            case 'i': {
                const auto i = ParseNumber<int>(raw);
                if (!i) {
                    return bad("bad int");
                }
                value = *i;
                break;
            }
            case 's': {
                auto s = Unescape(raw);
                if (!s) {
                    return bad("bad string");
                }
                value = std::move(*s);
                break;
            }
            default:
                return bad("unknown type");
        }
        // When a key occurs twice, the later line wins.
        entries.insert_or_assign(*key, std::move(value));
    }
    if (!sawHeader) {
        error = "the file is empty";
        return std::nullopt;
    }
    return entries;
}

std::optional<Preferences::Entries> Preferences::ReadFile(const std::filesystem::path& path,
                                                          std::string& error) {
    // Binary mode hands Parse the bytes as they are on every platform, which leaves line ends for
    // it alone to handle.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), error);
}

void Preferences::Load() {
    std::optional<std::string> text;
    try {
        text = files.Read(file, MaxFileBytes);
    } catch (const FileError& failure) {
        // Not corruption: the settings may all be there, behind a refused read, a FIFO or a
        // failing disk. They are neither moved aside nor written over in this run.
        unreadable = failure;
        log.Error("Preferences file " + file.string() + " cannot be read (" + failure.what() +
                  "); this run starts with no saved settings and leaves the file as it is");
        return;
    }
    if (!text) {
        return;
    }
    std::string error;
    auto parsed = Parse(*text, error);
    if (parsed) {
        entries = std::move(*parsed);
        return;
    }
    std::error_code ec;
    const std::filesystem::path backup = MoveAside(file, ec);
    log.Warning("Preferences file " + file.string() + " is unreadable (" + error +
                "); starting with no saved settings. " +
                (ec ? "It could not be moved aside: " + ec.message()
                    : "The old file is kept as " + backup.string()));
}

bool Preferences::HasKey(std::string_view key) const {
    mainThread.Check();
    return entries.find(key) != entries.end();
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    mainThread.Check();
    auto it = entries.find(key);
    // The type must match exactly, with no conversion: an int 1 read as a float gives the default,
    // although HasKey is true.
    const float* f = it == entries.end() ? nullptr : std::get_if<float>(&it->second);
    return f ? *f : defaultValue;
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    mainThread.Check();
    auto it = entries.find(key);
    const int* i = it == entries.end() ? nullptr : std::get_if<int>(&it->second);
    return i ? *i : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    mainThread.Check();
    auto it = entries.find(key);
    const std::string* s = it == entries.end() ? nullptr : std::get_if<std::string>(&it->second);
    return s ? *s : std::string(defaultValue);
}

bool Preferences::Set(std::string_view key, Value value) {
    mainThread.Check();
    auto it = entries.find(key);
    if (it == entries.end()) {
        entries.emplace(std::string(key), std::move(value));
    } else {
        // Assigning the variant may also change the entry's type. The map is updated before Save
        // and not rolled back, so a false result still leaves the new value readable.
        it->second = std::move(value);
    }
    return Save();
}

bool Preferences::DeleteKey(std::string_view key) {
    mainThread.Check();
    auto it = entries.find(key);
    if (it == entries.end()) {
        // Deleting an absent key counts as success and writes nothing.
        return true;
    }
    entries.erase(it);
    return Save();
}

void Preferences::SetSaveFailedHandler(std::function<void(const FileError&)> handler) {
    mainThread.Check();
    onSaveFailed = std::move(handler);
    ++handlerGeneration;
}

void Preferences::WriteInBackground(MainThreadDispatcher& mainThreadDispatcher) {
    mainThread.Check();
    if (writer) {
        return;
    }
    dispatcher = &mainThreadDispatcher;
    writer = std::make_unique<PreferencesWriter>(
        [this](const std::string& text, std::uint64_t generation) {
            if (const auto failure = Write(text)) {
                Report(*failure, generation);
            }
        });
}

void Preferences::FinishWrites() {
    mainThread.Check();
    if (writer) {
        writer->WaitUntilWritten();
    }
}

bool Preferences::Save() {
    if (unreadable) {
        Report(*unreadable, handlerGeneration);
        return false;
    }
    std::string text = Serialize(entries);
    if (writer) {
        writer->Hand(std::move(text), handlerGeneration);
        return true;
    }
    if (const auto failure = Write(text)) {
        Report(*failure, handlerGeneration);
        return false;
    }
    return true;
}

std::optional<FileError> Preferences::Write(const std::string& text) const {
    try {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (const auto unconfirmed = files.Replace(file, text)) {
            log.Warning(std::string("Saved the preferences, but the disk did not confirm it: ") +
                        unconfirmed->what());
        }
        return std::nullopt;
    } catch (const FileError& e) {
        return e;
    } catch (const std::exception& e) {
        return FileError("Cannot save", file, EIO, e.what());
    }
}

void Preferences::Report(const FileError& failure, std::uint64_t generation) {
    log.Error(std::string("Could not save preferences: ") + failure.what());
    if (dispatcher == nullptr) {
        Tell(failure, generation);
        return;
    }
    dispatcher->Enqueue([alive = std::weak_ptr<Preferences*>(lifeToken), failure, generation] {
        // The dispatcher runs on the main thread, where the store goes away, so it cannot go
        // between this check and the call.
        if (const auto self = alive.lock()) {
            (*self)->Tell(failure, generation);
        }
    });
}

void Preferences::Tell(const FileError& failure, std::uint64_t generation) const {
    if (generation == handlerGeneration && onSaveFailed) {
        onSaveFailed(failure);
    }
}

}  // namespace Engine
