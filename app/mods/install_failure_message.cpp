/*
 * Turns a failure into the text key the user sees. Launch and copy failures arrive as exceptions
 * and are told apart by type; a manual saving's failure arrives as plain text, from which an errno
 * value is read first. Causes without a key of their own end in a general one for launch, copy or
 * saving.
 */
#include "app/mods/install_failure_message.h"

#include "engine/files/errno_names.h"
#include "engine/files/file_error.h"

namespace Larkspur::Mods {

namespace {

std::string_view LaunchResultText(Engine::OpenFileResult result) {
    switch (result) {
        case Engine::OpenFileResult::Opened:
            break;
        case Engine::OpenFileResult::Refused:
            return "the system refused the path";
        case Engine::OpenFileResult::NoApplication:
            return "no application opens it";
        case Engine::OpenFileResult::StartFailed:
            return "the application could not be started";
    }
    return "it was opened";
}

}  // namespace

// The result is kept beside the text so that InstallFailureMessageKey can choose by value instead
// of reading the message. `path` goes into the text as given.
GameLaunchError::GameLaunchError(Engine::OpenFileResult launch, const std::string& path)
    : std::runtime_error("The game was not started with " + path + ": " +
                         std::string(LaunchResultText(launch))),
      result(launch) {}

// Every branch returns a string literal, so the view stays valid after `failure` is gone.
std::string_view InstallFailureMessageKey(const std::exception& failure) {
    if (const auto* launch = dynamic_cast<const GameLaunchError*>(&failure)) {
        switch (launch->Result()) {
            case Engine::OpenFileResult::NoApplication:
                return "msg_not_installed";
            case Engine::OpenFileResult::Refused:
                return "msg_launch_refused";
            case Engine::OpenFileResult::Opened:
            case Engine::OpenFileResult::StartFailed:
                break;
        }
        return "msg_launch_failed";
    }
    const auto* fileError = dynamic_cast<const Engine::FileError*>(&failure);
    // An exception that is not a FileError, such as the std::invalid_argument for a name that is
    // not plain, counts as Other and ends in "msg_copy_failed".
    switch (fileError != nullptr ? fileError->Fault() : Engine::FileFault::Other) {
        case Engine::FileFault::NoSpace:
            return "msg_copy_no_space";
        case Engine::FileFault::NoPermission:
            return "msg_copy_no_permission";
        case Engine::FileFault::Missing:
            return "msg_copy_missing";
        // These two have keys of their own only for a manual saving, so here they share the
        // general one.
        case Engine::FileFault::NotAFolder:
        case Engine::FileFault::NameTooLong:
        case Engine::FileFault::Other:
            break;
    }
    return "msg_copy_failed";
}

std::string_view SavingFailureMessageKey(std::string_view pluginError) {
    const int cause = Engine::LastErrnoNamedIn(pluginError);
    // 0 means that the text names no errno, so there is no fault to look up.
    if (cause == 0) {
        return "msg_saving_failed";
    }
    switch (Engine::FileFaultOf(cause)) {
        case Engine::FileFault::NoSpace:
            return "msg_saving_no_space";
        case Engine::FileFault::NoPermission:
            return "msg_saving_no_permission";
        case Engine::FileFault::Missing:
            return "msg_saving_missing";
        case Engine::FileFault::NotAFolder:
            return "msg_saving_not_a_folder";
        case Engine::FileFault::NameTooLong:
            return "msg_saving_name_too_long";
        case Engine::FileFault::Other:
            break;
    }
    return "msg_saving_failed";
}

}  // namespace Larkspur::Mods
