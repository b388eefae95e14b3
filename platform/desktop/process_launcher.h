#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace Larkspur::Platform {

// Starts helper programs (xdg-open) with an argument vector, never through a shell, so no
// character of an argument is ever interpreted. The program's standard input is /dev/null.
// Launching does not wait for the program; finished programs are reaped on later launches
// and on destruction, and a non-zero exit is written to the log as a warning then.
// Main thread.
class ProcessLauncher {
public:
    explicit ProcessLauncher(Engine::Log& log);
    ~ProcessLauncher();
    ProcessLauncher(const ProcessLauncher&) = delete;
    ProcessLauncher& operator=(const ProcessLauncher&) = delete;

    // argv[0] is looked up in PATH unless it holds a slash. False, with a warning, when the
    // program could not be started.
    [[nodiscard]] bool Launch(const std::vector<std::string>& argv);

    // Reaps the programs that have ended, without waiting.
    void ReapFinished();
    // Waits for every program started so far (tests, an orderly exit).
    void WaitAll();

    [[nodiscard]] std::size_t RunningCount() const { return running.size(); }

private:
    void Reaped(pid_t pid, int status);

    Engine::Log& log;
    std::vector<std::pair<pid_t, std::string>> running;
};

}  // namespace Larkspur::Platform
