/*
 * Wraps a FileIo so that a chosen call fails with a chosen errno. Arm sets a countdown for one
 * kind of operation, and the wrapped functions ask State::Fails before each call, passing it on
 * unless it is the one to fail. The switch and its wrapped copies share one mutex-guarded state,
 * so Arm also reaches copies made earlier.
 */
#include "platform/files/file_fault_switch.h"

#include <cerrno>
#include <cstddef>

namespace Larkspur::Platform {

bool FileFaultSwitch::State::Fails(Operation kind) {
    std::lock_guard lock(mutex);
    Aim& aim = aims[static_cast<std::size_t>(kind)];
    // Armed with 3, the count goes 2, 1, 0 and the third call fails; the 0 left behind then lets
    // later calls through.
    if (aim.remaining == 0 || --aim.remaining > 0) {
        return false;
    }
    errno = aim.error;
    return true;
}

void FileFaultSwitch::Arm(Operation kind, std::int64_t nth, int error) {
    std::lock_guard lock(state->mutex);
    // Raised to at least 1, because a stored 0 would mean that nothing is aimed at.
    state->aims[static_cast<std::size_t>(kind)] = Aim{nth < 1 ? 1 : nth, error};
}

FileIo FileFaultSwitch::Wrap(FileIo io) const {
    using Op = Operation;
    FileIo wrapped = io;
    const auto s = state;
    wrapped.open = [s, io](const char* path, int flags, mode_t mode) {
        return s->Fails(Op::Open) ? -1 : io.open(path, flags, mode);
    };
    wrapped.write = [s, io](int fd, const void* buffer, size_t size) -> ssize_t {
        return s->Fails(Op::Write) ? -1 : io.write(fd, buffer, size);
    };
    wrapped.copyRange = [s, io](int from, int to, size_t size) -> ssize_t {
        // Shares the count with write: armed with 2, one kernel copy followed by one write fails
        // the write.
        return s->Fails(Op::Write) ? -1 : io.copyRange(from, to, size);
    };
    wrapped.fsync = [s, io](int fd) { return s->Fails(Op::Fsync) ? -1 : io.fsync(fd); };
    wrapped.syncFolder = [s, io](const char* folder) {
        return s->Fails(Op::Fsync) ? -1 : io.syncFolder(folder);
    };
    wrapped.rename = [s, io](const char* from, const char* to) {
        return s->Fails(Op::Rename) ? -1 : io.rename(from, to);
    };
    wrapped.renameNoReplace = [s, io](const char* from, const char* to) {
        return s->Fails(Op::Rename) ? -1 : io.renameNoReplace(from, to);
    };
    wrapped.linkUnnamed = [s, io](int fd, const char* path) {
        return s->Fails(Op::Rename) ? -1 : io.linkUnnamed(fd, path);
    };
    return wrapped;
}

}  // namespace Larkspur::Platform
