#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace Larkspur::Platform::Desktop::Testing {

// A server a test starts that writes one line on a pipe once it accepts clients, as Xvfb
// (-displayfd) and dbus-daemon (--print-address) do. Every "{fd}" in an argument becomes
// that pipe's number. Returns the server's process and its line (without the line break);
// throws "<program> cannot start (<hint>)" or "<program> did not come up" (the server then
// ended) when there is no line within `wait`. With `quiet`, what it writes to standard
// error is dropped.
struct AnnouncedServer {
    pid_t pid = 0;
    std::string line;
};

inline AnnouncedServer StartAnnouncingServer(std::vector<std::string> args, const std::string& hint,
                                             bool quiet,
                                             std::chrono::seconds wait = std::chrono::seconds(20)) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        throw std::runtime_error("no pipe for " + args.front());
    }
    std::vector<char*> argv;
    for (std::string& arg : args) {
        if (const auto at = arg.find("{fd}"); at != std::string::npos) {
            arg.replace(at, 4, std::to_string(pipeEnds[1]));
        }
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    AnnouncedServer server;
    const int spawned = posix_spawnp(&server.pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        throw std::runtime_error(args.front() + " cannot start (" + hint + ")");
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::string& line = server.line;
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd readable{pipeEnds[0], POLLIN, 0};
        if (::poll(&readable, 1, 50) > 0) {
            char buffer[256];
            const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            line.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(pipeEnds[0]);
    if (line.find('\n') == std::string::npos) {
        ::kill(server.pid, SIGTERM);
        int status = 0;
        ::waitpid(server.pid, &status, 0);
        throw std::runtime_error(args.front() + " did not come up");
    }
    line.erase(line.find('\n'));
    return server;
}

}  // namespace Larkspur::Platform::Desktop::Testing
