/*
 * Runs child programs through posix_spawnp and keeps a pid and name for each one whose end has not
 * been collected. Launch adds the pair; ReapFinished and WaitAll fetch exit statuses with waitpid
 * and pass them to Reaped, which logs a failure and drops the pair.
 */
#include "platform/desktop/process_launcher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace Larkspur::Platform {

ProcessLauncher::ProcessLauncher(Engine::Log& log) : log(log) {}

ProcessLauncher::~ProcessLauncher() {
    ReapFinished();
}

bool ProcessLauncher::Launch(const std::vector<std::string>& argv) {
    ReapFinished();
    if (argv.empty() || argv.front().empty()) {
        log.Warning("Cannot start a program: no program name");
        return false;
    }
    // posix_spawnp wants a char* array closed by a null pointer, hence the extra slot. The
    // pointers borrow argv's strings, which outlive the call.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // The error number is the return value, not errno, so strerror gets `failure` below.
    const int failure = posix_spawnp(&pid, args.front(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) {
        log.Warning("Cannot start " + argv.front() + ": " + std::strerror(failure));
        return false;
    }
    running.emplace_back(pid, argv.front());
    return true;
}

void ProcessLauncher::Reaped(pid_t pid, int status) {
    const auto it = std::find_if(running.begin(), running.end(),
                                 [pid](const auto& entry) { return entry.first == pid; });
    if (it == running.end()) {
        return;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        log.Warning(it->second + " exited with status " + std::to_string(WEXITSTATUS(status)));
    } else if (WIFSIGNALED(status)) {
        log.Warning(it->second + " was ended by signal " + std::to_string(WTERMSIG(status)));
    }
    running.erase(it);
}

void ProcessLauncher::ReapFinished() {
    // Reaped erases from `running`, which would invalidate a loop over it, so the loop walks a
    // copy.
    const auto snapshot = running;
    for (const auto& [pid, name] : snapshot) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            Reaped(pid, status);
        } else if (done < 0 && errno == ECHILD) {
            Reaped(pid, 0);  // reaped elsewhere; nothing left to wait for
        }
    }
}

void ProcessLauncher::WaitAll() {
    const auto snapshot = running;
    for (const auto& [pid, name] : snapshot) {
        int status = 0;
        pid_t done;
        // A signal can interrupt the blocking wait with EINTR, so it is repeated. After another
        // error the entry is dropped with status 0, which logs nothing.
        do {
            done = ::waitpid(pid, &status, 0);
        } while (done < 0 && errno == EINTR);
        Reaped(pid, done == pid ? status : 0);
    }
}

}  // namespace Larkspur::Platform
