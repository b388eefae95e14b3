#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/files/file_io.h"

namespace Larkspur::Platform {

// Makes one file operation fail on request, so that the automation console can give the app
// a full disk (ENOSPC), a read-only folder (EACCES) or a failing device (EIO) without
// mounting anything: every file the app writes, and every packaged add-on it copies, goes
// through the FileIo this wraps.
// Nothing fails until Arm is called. The operations, each counted on its own:
//   open    opening a file (packaged sources, copies, saves, the preference file);
//   write   a write, or a kernel copy between two files;
//   fsync   flushing a file, or a folder's entries, to the disk;
//   rename  giving a finished file its name: a rename, or the link of an unnamed file.
// Any thread: the copies and the plug-in's saves run on workers.
class FileFaultSwitch {
public:
    enum class Operation { Open, Write, Fsync, Rename };

    FileFaultSwitch() : state(std::make_shared<State>()) {}

    // `io` with every call of the four operations counted (and failed when aimed at). The
    // result stays valid after this switch is gone.
    [[nodiscard]] FileIo Wrap(FileIo io) const;

    // The `nth` operation of `kind` from now (1: the next) fails with `error`, once; a later
    // Arm of the same kind replaces this one.
    void Arm(Operation kind, std::int64_t nth, int error);

private:
    struct Aim {
        std::int64_t remaining = 0;  // calls until the failing one; 0: none is aimed at
        int error = 0;
    };
    struct State {
        std::mutex mutex;
        std::array<Aim, 4> aims;
        // Counts one call of `kind`; true, with errno set, when it is the one to fail.
        bool Fails(Operation kind);
    };
    std::shared_ptr<State> state;
};

}  // namespace Larkspur::Platform
