#pragma once

#include <cerrno>
#include <memory>
#include <mutex>

#include "platform/net/file_io.h"

namespace Larkspur::Testing {

// Fault injection for code that writes through a Platform::FileIo: a test names the write
// that fails (counting every write and kernel copy call) and the error it fails with, or a
// failing flush or rename; every other call goes to the system. Thread-safe, as the calls
// come from transfer workers.
class FileFaults {
public:
    FileFaults() : state(std::make_shared<State>()) {}

    // The FileIo to hand to the code under test. It stays valid after this object is gone.
    [[nodiscard]] Platform::FileIo Io() const {
        auto io = Platform::FileIo::System();
        const auto system = Platform::FileIo::System();
        io.write = [s = state, system](int fd, const void* buffer, size_t size) -> ssize_t {
            if (s->CountWrite()) {
                return -1;
            }
            return system.write(fd, buffer, size);
        };
        io.copyRange = [s = state, system](int from, int to, size_t size) -> ssize_t {
            if (s->CountWrite()) {
                return -1;
            }
            return system.copyRange(from, to, size);
        };
        io.fsync = [s = state, system](int fd) {
            if (const int e = s->Take(s->fsyncError)) {
                errno = e;
                return -1;
            }
            return system.fsync(fd);
        };
        io.rename = [s = state, system](const char* from, const char* to) {
            if (const int e = s->Take(s->renameError)) {
                errno = e;
                return -1;
            }
            return system.rename(from, to);
        };
        return io;
    }

    // The `nth` write from now (1 = the next one) fails with `error`; later ones succeed.
    void FailWrite(int nth, int error) {
        std::lock_guard lock(state->mutex);
        state->failAt = state->writes + nth;
        state->writeError = error;
    }
    // Every write from the `nth` on fails (a disk that stays full).
    void FailWritesFrom(int nth, int error) {
        FailWrite(nth, error);
        std::lock_guard lock(state->mutex);
        state->sticky = true;
    }
    void FailNextFsync(int error) {
        std::lock_guard lock(state->mutex);
        state->fsyncError = error;
    }
    void FailNextRename(int error) {
        std::lock_guard lock(state->mutex);
        state->renameError = error;
    }
    [[nodiscard]] int Writes() const {
        std::lock_guard lock(state->mutex);
        return state->writes;
    }

private:
    struct State {
        std::mutex mutex;
        int writes = 0;
        int failAt = -1;
        int writeError = 0;
        bool sticky = false;
        int fsyncError = 0;
        int renameError = 0;

        // Counts one write; true (errno set) when it is to fail.
        bool CountWrite() {
            std::lock_guard lock(mutex);
            ++writes;
            if (failAt > 0 && (writes == failAt || (sticky && writes > failAt))) {
                errno = writeError;
                return true;
            }
            return false;
        }
        int Take(int& error) {
            std::lock_guard lock(mutex);
            const int e = error;
            error = 0;
            return e;
        }
    };
    std::shared_ptr<State> state;
};

}  // namespace Larkspur::Testing
