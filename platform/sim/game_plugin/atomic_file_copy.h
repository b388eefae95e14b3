#pragma once

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

namespace Larkspur::Platform::Sim {

// A failure to inject into one copy, so that tests can reach the error paths that a full
// disk or a failing device would take.
struct CopyFault {
    enum class Step { None, Write, Sync, Rename };
    Step step = Step::None;
    int writeNumber = 1;  // Step::Write: the write call that fails, counting from 1
    int error = ENOSPC;   // the errno the failing step reports
};

// Copies `source` to `target` so that `target` is either its earlier self or a complete
// copy, never a part: the bytes go to a temporary file beside the target (same folder, so
// the rename is atomic), which is flushed to the disk and then renamed over the target. The
// target's folder is created when missing. On failure the temporary file is removed, the
// target is left as it was, and the result is a message naming the file and the cause;
// on success the result is empty. Streams through a fixed 1 MiB buffer. Any thread.
[[nodiscard]] std::optional<std::string> CopyFileAtomically(const std::filesystem::path& source,
                                                            const std::filesystem::path& target,
                                                            const CopyFault& fault = {});

}  // namespace Larkspur::Platform::Sim
