/*
 * Picks a message key from the failure's runtime type, and for file errors from their fault.
 */
#include "app/mods/copy_failure_message.h"

#include "engine/files/file_error.h"

namespace Larkspur::Mods {

std::string_view CopyFailureMessageKey(const std::exception& failure) {
    // The pointer cast gives null for other exceptions instead of throwing, and null counts as
    // Other.
    const auto* fileError = dynamic_cast<const Engine::FileError*>(&failure);
    switch (fileError != nullptr ? fileError->Fault() : Engine::FileFault::Other) {
        case Engine::FileFault::NoSpace:
            return "msg_copy_no_space";
        case Engine::FileFault::NoPermission:
            return "msg_copy_no_permission";
        case Engine::FileFault::Missing:
            return "msg_copy_missing";
        case Engine::FileFault::Other:
            break;
    }
    return "msg_copy_failed";
}

}  // namespace Larkspur::Mods
