#pragma once

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "engine/files/durable_files.h"
#include "engine/files/file_error.h"

namespace Engine::Testing {

// DurableFiles for tests that need files written but not their durability (that is tested on
// the platform's implementation): a plain write beside the target, then a rename. Engine and
// app tests cannot link the platform.
class PlainDurableFiles final : public DurableFiles {
public:
    std::optional<FileError> Replace(const std::filesystem::path& path,
                                     std::string_view contents) override {
        if (failReplaceWith != 0) {
            throw FileError("Cannot write", path, failReplaceWith);
        }
        const std::filesystem::path part = path.string() + ".test-part";
        {
            std::ofstream out(part, std::ios::binary | std::ios::trunc);
            out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
            if (!out.flush()) {
                throw FileError("Cannot write", path, EIO);
            }
        }
        std::error_code error;
        std::filesystem::rename(part, path, error);
        if (error) {
            throw FileError("Cannot replace", path, error.value());
        }
        return std::nullopt;
    }
    std::optional<std::string> Read(const std::filesystem::path& path, std::size_t) override {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::size_t RemoveLeftovers(const std::filesystem::path&) override { return 0; }

    // Set: every replacement fails with this errno (a full or read-only disk).
    int failReplaceWith = 0;
};

}  // namespace Engine::Testing
