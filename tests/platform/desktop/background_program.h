/*
 * Starts a program found through PATH with the caller's environment when the object is built, and
 * ends it with SIGTERM when the object goes. A pid of 0 means that nothing was started.
 */
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace Larkspur::Platform::Desktop::Testing {

// A program left running in the background until the end of the test.
class Background {
public:
    explicit Background(std::vector<std::string> args) {
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        // posix_spawnp finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            pid = 0;
        }
    }
    ~Background() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            int status = 0;
            ::waitpid(pid, &status, 0);
        }
    }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    // With WNOHANG, waitpid returns 0 at once while the child still runs.
    [[nodiscard]] bool Running() const { return pid > 0 && ::waitpid(pid, nullptr, WNOHANG) == 0; }

private:
    pid_t pid = 0;
};

}  // namespace Larkspur::Platform::Desktop::Testing
