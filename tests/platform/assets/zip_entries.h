#pragma once

// Reads the zip archives the build packs the add-ons into through libzip, the way an
// unpacking game would: every entry named by the central directory, uncompressed, with its
// size and CRC-32 checked by the library. Any fault ends in std::runtime_error naming it.

#include <zip.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Larkspur::AssetTests {

struct ZipEntry {
    std::string name;
    std::vector<std::uint8_t> data;
};

inline std::vector<ZipEntry> ReadZip(const std::vector<std::uint8_t>& bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The source does not own the bytes: the archive is discarded before they go.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    // Not ZIP_CHECKCONS: CMake's archiver, which packs the add-ons, leaves the uncompressed
    // size in a local header whose sizes follow in a data descriptor (the format wants zero
    // there), which that check rejects though every unpacker reads the entries alike.
    zip_t* opened = source != nullptr ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (opened == nullptr) {
        zip_source_free(source);
        const std::string message = std::string("zip: ") + zip_error_strerror(&error);
        zip_error_fini(&error);
        throw std::runtime_error(message);
    }
    zip_error_fini(&error);
    const std::unique_ptr<zip_t, decltype(&zip_discard)> archive(opened, zip_discard);

    std::vector<ZipEntry> entries;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), i, 0, &stat) != 0) {
            throw std::runtime_error(std::string("zip: ") + zip_strerror(archive.get()));
        }
        ZipEntry entry{stat.name, std::vector<std::uint8_t>(stat.size)};
        const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
            zip_fopen_index(archive.get(), i, 0), zip_fclose);
        if (!file) {
            throw std::runtime_error("zip: " + entry.name + ": " + zip_strerror(archive.get()));
        }
        // Reading past the end is what makes libzip compare the CRC-32.
        std::uint8_t past = 0;
        if (zip_fread(file.get(), entry.data.data(), entry.data.size()) !=
                static_cast<zip_int64_t>(stat.size) ||
            zip_fread(file.get(), &past, 1) != 0) {
            throw std::runtime_error("zip: " + entry.name + ": " + zip_file_strerror(file.get()));
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace Larkspur::AssetTests
