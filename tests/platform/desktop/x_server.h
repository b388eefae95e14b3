#pragma once

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/desktop/announcing_program.h"

extern char** environ;

namespace Larkspur::Platform::Desktop::Testing {

// What a program printed and how it ended.
struct ProgramResult {
    int status = -1;  // the exit status; -1 when it did not end in time or could not start
    std::string out;
};

// Runs a program found on PATH with `args` and waits for it at most `timeout`; one that takes
// longer is killed. Its standard output is captured. No shell is involved.
inline ProgramResult RunProgram(const std::vector<std::string>& args,
                                std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    ProgramResult result;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        return result;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    bool open = true;
    int status = 0;
    while (true) {
        if (open) {
            pollfd readable{pipeEnds[0], POLLIN, 0};
            if (::poll(&readable, 1, 20) > 0) {
                char buffer[4096];
                const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
                if (n > 0) {
                    result.out.append(buffer, static_cast<std::size_t>(n));
                } else {
                    open = false;
                }
            }
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ::close(pipeEnds[0]);
            return result;
        }
    }
    // What it wrote just before it ended.
    for (char buffer[4096]; open;) {
        const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        open = n > 0;
        if (open) {
            result.out.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(pipeEnds[0]);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A picture of the X screen, 8-bit RGB.
struct ScreenPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    struct Pixel {
        int r = 0;
        int g = 0;
        int b = 0;
    };
    [[nodiscard]] Pixel At(int x, int y) const {
        const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
        return {rgb[at], rgb[at + 1], rgb[at + 2]};
    }
};

// An X server of its own (Xvfb) on a display number it picks itself, so that tests running
// at once never meet. Its screen is also kept as an XWD file (Xvfb's -fbdir), which is how
// tests read the pixels the X server shows, exactly as a user would see them. Throws when
// Xvfb is missing or does not come up: a test that needs a display never passes without one.
class XServer {
public:
    // `dpi`: the screen's dots per inch (Xvfb's own default when 0), for a high-DPI screen.
    XServer(int width, int height, int dpi = 0) {
        char folder[] = "/tmp/larkspur-xvfb-XXXXXX";
        if (::mkdtemp(folder) == nullptr) {
            throw std::runtime_error("no folder for the X screen");
        }
        screenFolder = folder;
        const std::string geometry = std::to_string(width) + "x" + std::to_string(height) + "x24";
        std::vector<std::string> args = {
            "Xvfb",   "-displayfd",          "{fd}",      "-screen", "0",       geometry,
            "-fbdir", screenFolder.string(), "-nolisten", "tcp",     "-noreset"};
        if (dpi > 0) {
            args.insert(args.end(), {"-dpi", std::to_string(dpi)});
        }
        try {
            // Xvfb writes its display number once it accepts clients.
            const AnnouncedServer started =
                StartAnnouncingServer(args, "is the xvfb package installed?", false);
            pid = started.pid;
            display = ":" + started.line;
        } catch (...) {
            std::filesystem::remove_all(screenFolder);
            throw;
        }
    }
    ~XServer() { Stop(); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    [[nodiscard]] const std::string& Display() const { return display; }

    // The screen as the X server holds it now.
    [[nodiscard]] ScreenPicture Picture() const {
        std::ifstream file(screenFolder / "Xvfb_screen0", std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        // The XWD header: 25 big-endian 32-bit fields, the window name, then the colours.
        const auto field = [&bytes](int index) {
            const std::size_t at = static_cast<std::size_t>(index) * 4;
            return static_cast<std::uint32_t>(bytes.at(at)) << 24 |
                   static_cast<std::uint32_t>(bytes.at(at + 1)) << 16 |
                   static_cast<std::uint32_t>(bytes.at(at + 2)) << 8 | bytes.at(at + 3);
        };
        ScreenPicture picture;
        if (bytes.size() < 100 || field(11) != 32) {
            return picture;  // not the 24-bit screen this server was started with
        }
        picture.width = static_cast<int>(field(4));
        picture.height = static_cast<int>(field(5));
        const bool littleEndian = field(7) == 0;
        const std::uint32_t bytesPerLine = field(12);
        const std::size_t pixels = field(0) + static_cast<std::size_t>(field(19)) * 12;
        const std::uint32_t masks[3] = {field(14), field(15), field(16)};
        picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const std::size_t at = pixels + static_cast<std::size_t>(y) * bytesPerLine + x * 4;
                if (at + 4 > bytes.size()) {
                    return {};
                }
                std::uint32_t value = 0;
                for (int k = 0; k < 4; ++k) {
                    const std::uint32_t byte = bytes[at + k];
                    value |= littleEndian ? byte << (8 * k) : byte << (8 * (3 - k));
                }
                for (int c = 0; c < 3; ++c) {
                    std::uint32_t mask = masks[c];
                    std::uint32_t channel = value & mask;
                    while (mask != 0 && (mask & 1) == 0) {
                        mask >>= 1;
                        channel >>= 1;
                    }
                    picture.rgb[(static_cast<std::size_t>(y) * picture.width + x) * 3 + c] =
                        static_cast<std::uint8_t>(channel);
                }
            }
        }
        return picture;
    }

private:
    void Stop() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            int status = 0;
            ::waitpid(pid, &status, 0);
            pid = 0;
        }
        std::error_code ignored;
        std::filesystem::remove_all(screenFolder, ignored);
    }

    pid_t pid = 0;
    std::filesystem::path screenFolder;
    std::string display;
};

// The value NAME in what `xdotool getwindowgeometry --shell` printed; -1 when it is missing.
inline int ShellValue(const std::string& text, const std::string& name) {
    const auto at = text.find(name + "=");
    return at == std::string::npos ? -1 : std::stoi(text.substr(at + name.size() + 1));
}

}  // namespace Larkspur::Platform::Desktop::Testing
