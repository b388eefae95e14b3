/*
 * Runs a real nginx over HTTPS on a loopback port, with its certificates, configuration, site and
 * logs in a temporary folder of its own. The constructor makes the folder and the certificates,
 * then picks a port and calls Start until the server accepts connections. Start writes the
 * configuration, forks and waits for the port to answer; Stop ends the process and reaps it.
 * `process` ties them together: it is negative while no server runs. Port and folder outlast a
 * Stop, so a later Start serves the same URLs, and the folder goes with the object.
 */
#include "tests/support/nginx_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace Larkspur::Testing {

namespace {

constexpr auto StartLimit = std::chrono::seconds(10);
constexpr auto StopLimit = std::chrono::seconds(5);

std::filesystem::path MakeTempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "larkspur-nginx-XXXXXX").string();
    // mkdtemp creates the folder and writes the chosen name over the X's in place, so `pattern` is
    // the real path from here on.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    return pattern;
}

// Only a TCP connect, closed at once with no TLS handshake: it shows that something listens on the
// port, not that a request would succeed.
bool Accepts(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

std::string Replaced(std::string text, std::string_view from, const std::string& to) {
    // The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
    // again. With "a:$PORT" and "8080" the match is at 2 and the next search starts at 2 + 4 = 6,
    // the end of the new text.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace

void RunTool(const std::string& commandLine) {
    const std::string withOutput = commandLine + " 2>&1";
    FILE* pipe = ::popen(withOutput.c_str(), "r");
    if (pipe == nullptr) {
        throw std::runtime_error("cannot run: " + commandLine);
    }
    std::string output;
    std::array<char, 4096> buffer{};
    // Read to the end before pclose, so that the command cannot block on a full pipe while we wait
    // for it to exit.
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        output += buffer.data();
    }
    // This is the raw wait status, not the exit code: a command that exits with 1 shows as 256 in
    // the message.
    const int status = ::pclose(pipe);
    if (status != 0) {
        throw std::runtime_error("failed (" + std::to_string(status) + "): " + commandLine + "\n" +
                                 output);
    }
}

// The port is free again when this returns, and nothing reserves it, so the caller has to cope
// with losing it to another process.
int NginxServer::FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0) {
            ::close(fd);
        }
        throw std::runtime_error("cannot pick a free loopback port");
    }
    ::close(fd);
    return ntohs(address.sin_port);
}

NginxServer::NginxServer(std::string_view locations)
    : root(MakeTempFolder()), locations(locations) {
    site = root / "site";
    std::filesystem::create_directories(site);
    // nginx does not create the folder of its log files, so it must exist before Start.
    std::filesystem::create_directories(root / "logs");
    caFile = root / "ca.pem";
    const std::string dir = root.string();
    // A CA and a server certificate it signs, valid for the loopback names the tests use.
    RunTool("cd '" + dir +
            "' && openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 "
            "-nodes -keyout ca.key -out ca.pem -days 2 -subj '/CN=Larkspur test CA' "
            "-addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign");
    RunTool("cd '" + dir +
            "' && openssl req -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes "
            "-keyout server.key -out server.csr -subj '/CN=127.0.0.1' && printf '%s\\n' "
            "'subjectAltName=IP:127.0.0.1,DNS:localhost' 'basicConstraints=CA:FALSE' "
            "'extendedKeyUsage=serverAuth' > server.ext && openssl x509 -req -in server.csr "
            "-CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem -days 2 "
            "-extfile server.ext");
    // A port can be taken between the pick and nginx's bind: a few tries.
    for (int attempt = 0; attempt < 3 && process < 0; ++attempt) {
        port = FreePort();
        try {
            Start();
        } catch (const std::runtime_error&) {
            // The third failure is final. The destructor does not run for an object whose
            // constructor throws, so the folder is removed here; the error_code overload keeps a
            // failed removal from replacing the original exception.
            if (attempt == 2) {
                std::error_code ignored;
                std::filesystem::remove_all(root, ignored);
                throw;
            }
        }
    }
}

NginxServer::~NginxServer() {
    // The server goes first, as it still uses the files in the folder.
    Stop();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

// The certificate names this address, so a client that trusts `caFile` can verify the server.
std::string NginxServer::Url(std::string_view path) const {
    return "https://127.0.0.1:" + std::to_string(port) + std::string(path);
}

// One line per request in the log_format set by Start, such as "GET /a.json 200 12". The whole
// file is read anew each time, and a missing one gives an empty list. nginx logs a request once it
// is finished, so a line may appear shortly after the client has its response.
std::vector<std::string> NginxServer::Requests() const {
    std::vector<std::string> lines;
    std::ifstream in(root / "logs" / "access.log");
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

void NginxServer::Start() {
    if (process >= 0) {
        return;
    }
    const std::string dir = root.string();
    // Without a daemon or a master process, nginx stays in the very process forked below, so its
    // pid is the one to signal and wait for. The paths all lie in the test's folder, so no system
    // folder needs to be writable. `locations` goes inside the server block, with $PORT replaced
    // by the chosen port.
    const std::string conf =
        "daemon off;\nmaster_process off;\nworker_processes 1;\npid " + dir +
        "/nginx.pid;\nerror_log " + dir +
        "/logs/error.log warn;\n"
        "events { worker_connections 64; }\n"
        "http {\n  log_format requests '$request_method $uri $status $body_bytes_sent';\n"
        "  access_log " +
        dir + "/logs/access.log requests;\n  client_body_temp_path " + dir +
        "/tmp;\n"
        "  proxy_temp_path " +
        dir + "/tmp;\n  fastcgi_temp_path " + dir +
        "/tmp;\n"
        "  uwsgi_temp_path " +
        dir + "/tmp;\n  scgi_temp_path " + dir +
        "/tmp;\n"
        "  types { application/json json; image/png png; application/octet-stream sig mcaddon; }\n"
        "  server {\n    listen 127.0.0.1:" +
        std::to_string(port) +
        " ssl;\n"
        "    ssl_certificate " +
        dir + "/server.pem;\n    ssl_certificate_key " + dir + "/server.key;\n    root " +
        site.string() + ";\n" + Replaced(std::string(locations), "$PORT", std::to_string(port)) +
        "\n  }\n}\n";
    WriteFile(root / "nginx.conf", conf);
    std::filesystem::create_directories(root / "tmp");
    // These strings are built before the fork: in a process with several threads, another thread
    // may hold the allocator's lock at that moment, and the child would then hang on its first
    // allocation.
    const std::string prefix = dir + "/";
    const std::string confPath = dir + "/nginx.conf";
    // Takes what nginx reports before it has read error_log from the configuration.
    const std::string errorLog = dir + "/logs/stderr.log";
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        // The server dies with the test, even one that aborts, and never holds the test's
        // output: an orphan holding it would keep ctest waiting for ever.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the test died before prctl took effect, no signal will come, but the parent pid has
        // changed by then. Linux ties the signal to the thread that forked, so Start must be
        // called on a thread that outlives the server.
        if (::getppid() != parent) {
            ::_exit(127);
        }
        const int devNull = ::open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            ::dup2(devNull, STDIN_FILENO);
            ::dup2(devNull, STDOUT_FILENO);
            ::dup2(devNull, STDERR_FILENO);
        }
        ::execlp("nginx", "nginx", "-p", prefix.c_str(), "-c", confPath.c_str(), "-e",
                 errorLog.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + StartLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // Looked at before the port, so a child that has ended, be it on a bad configuration, a
        // taken port or a missing nginx (exit 127), is reported at once instead of after the whole
        // limit.
        if (::waitpid(child, &status, WNOHANG) == child) {
            throw std::runtime_error("nginx exited at start; see " + dir + "/logs/error.log");
        }
        if (Accepts(port)) {
            // Set only once the server answers; after any failure `process` stays negative, which
            // lets the constructor try again.
            process = child;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    throw std::runtime_error("nginx did not accept connections within 10 s");
}

void NginxServer::Stop() {
    if (process < 0) {
        return;
    }
    ::kill(process, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + StopLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        // A successful waitpid also reaps the child, after which its pid may be reused, so
        // `process` is reset at once and a second Stop does nothing. A server that outlasts the
        // limit is killed and reaped below.
        if (::waitpid(process, nullptr, WNOHANG) == process) {
            process = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(process, SIGKILL);
    ::waitpid(process, nullptr, 0);
    process = -1;
}

}  // namespace Larkspur::Testing
