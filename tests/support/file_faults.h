#pragma once

#include <cerrno>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/files/file_io.h"

namespace Larkspur::Testing {

// Fault injection for code that goes through a Platform::FileIo. Two ways to aim:
// - by operation: FailOperation(n, error) makes the n-th file operation from now fail, where
//   an operation is any open, read, write, kernel copy, flush, link, rename or folder flush
//   (closes and removals are not counted: nothing relies on their outcome), so a loop over n
//   reaches every step of a write in turn;
// - by kind: the n-th write (or kernel copy), the next flush, folder flush or rename.
// Every other call goes to the system. Thread-safe, as the calls come from workers.
class FileFaults {
public:
    FileFaults() : state(std::make_shared<State>()) {}

    // The FileIo to hand to the code under test. It stays valid after this object is gone.
    [[nodiscard]] Platform::FileIo Io() const {
        auto io = Platform::FileIo::System();
        const auto system = Platform::FileIo::System();
        const auto s = state;
        io.open = [s, system](const char* path, int flags, mode_t mode) {
            return s->Operation() ? -1 : system.open(path, flags, mode);
        };
        io.read = [s, system](int fd, void* buffer, size_t size) -> ssize_t {
            return s->Operation() ? -1 : system.read(fd, buffer, size);
        };
        io.write = [s, system](int fd, const void* buffer, size_t size) -> ssize_t {
            return s->Operation() || s->CountWrite() ? -1 : system.write(fd, buffer, size);
        };
        io.copyRange = [s, system](int from, int to, size_t size) -> ssize_t {
            return s->Operation() || s->CountWrite() ? -1 : system.copyRange(from, to, size);
        };
        io.fsync = [s, system](int fd) {
            return s->Operation() || s->Take(s->fsyncError) ? -1 : system.fsync(fd);
        };
        io.linkUnnamed = [s, system](int fd, const char* path) {
            return s->Operation() ? -1 : system.linkUnnamed(fd, path);
        };
        io.rename = [s, system](const char* from, const char* to) {
            return s->Operation() || s->Take(s->renameError) ? -1 : system.rename(from, to);
        };
        io.renameNoReplace = [s, system](const char* from, const char* to) {
            return s->Operation() || s->Take(s->renameError) ? -1
                                                             : system.renameNoReplace(from, to);
        };
        io.syncFolder = [s, system](const char* folder) {
            return s->Operation() || s->Take(s->syncFolderError) ? -1 : system.syncFolder(folder);
        };
        return io;
    }

    // The `nth` operation from now (1 = the next one) fails with `error`; later ones succeed.
    void FailOperation(int nth, int error) {
        std::lock_guard lock(state->mutex);
        state->operationFailAt = state->operations + nth;
        state->operationError = error;
        state->operationFailed = false;
    }
    // Forgets an operation aimed at by FailOperation that was not reached.
    void ClearOperation() {
        std::lock_guard lock(state->mutex);
        state->operationFailAt = -1;
    }
    // Whether the operation aimed at by FailOperation was reached (and failed).
    [[nodiscard]] bool OperationFailed() const {
        std::lock_guard lock(state->mutex);
        return state->operationFailed;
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
    void FailNextFolderSync(int error) {
        std::lock_guard lock(state->mutex);
        state->syncFolderError = error;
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
        int operations = 0;
        int operationFailAt = -1;
        int operationError = 0;
        bool operationFailed = false;
        int writes = 0;
        int failAt = -1;
        int writeError = 0;
        bool sticky = false;
        int fsyncError = 0;
        int renameError = 0;
        int syncFolderError = 0;

        // Counts one operation; true (errno set) when it is the one to fail.
        bool Operation() {
            std::lock_guard lock(mutex);
            if (++operations == operationFailAt) {
                operationFailed = true;
                errno = operationError;
                return true;
            }
            return false;
        }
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
        // True (errno set) once for a pending error of one kind.
        bool Take(int& error) {
            std::lock_guard lock(mutex);
            if (error == 0) {
                return false;
            }
            errno = std::exchange(error, 0);
            return true;
        }
    };
    std::shared_ptr<State> state;
};

}  // namespace Larkspur::Testing
