/*
 * Turns the writer's false results into exceptions, so Replace either returns after a finished
 * commit or throws.
 */
#include "platform/files/posix_durable_files.h"

#include <span>

#include "platform/files/atomic_file_writer.h"
#include "platform/files/leftover_files.h"

namespace Larkspur::Platform {

void PosixDurableFiles::Replace(const std::filesystem::path& path, std::string_view contents) {
    AtomicFileWriter writer(io, path);
    // Stops at the first step that fails, so Failure() holds that step's error.
    if (!writer.Open() || !writer.Write(std::as_bytes(std::span(contents))) || !writer.Commit()) {
        throw *writer.Failure();
    }
}

std::size_t PosixDurableFiles::RemoveLeftovers(const std::filesystem::path& folder) {
    return RemoveLeftoverFiles(io, folder);
}

}  // namespace Larkspur::Platform
