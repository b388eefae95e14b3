#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Larkspur::Testing {

// Debian's nginx on a free loopback port, serving a folder over TLS with a certificate from
// a test CA made at construction with openssl (for 127.0.0.1 and localhost), for tests of
// the app's network behaviour against a real server. One process (no master, no daemon),
// started by the constructor once it accepts connections and stopped by the destructor; every
// wait is bounded. `locations` is nginx configuration placed inside the server block (extra
// `location` blocks: redirects, `return 500;`, `limit_rate`), where $PORT stands for the
// port. Throws std::runtime_error when nginx or openssl is missing or nginx does not come up.
class NginxServer {
public:
    explicit NginxServer(std::string_view locations = {});
    ~NginxServer();
    NginxServer(const NginxServer&) = delete;
    NginxServer& operator=(const NginxServer&) = delete;

    [[nodiscard]] int Port() const { return port; }
    // https://127.0.0.1:PORT + path (path starts with '/').
    [[nodiscard]] std::string Url(std::string_view path) const;
    // What the server serves: files put here are served at once.
    [[nodiscard]] const std::filesystem::path& Site() const { return site; }
    // The test CA's certificate (PEM), for --ca-file.
    [[nodiscard]] const std::filesystem::path& CaFile() const { return caFile; }
    // Each request's line: "METHOD PATH STATUS BYTES" (the body bytes sent), oldest first.
    [[nodiscard]] std::vector<std::string> Requests() const;

    // Stops the server, which drops every open connection; Start() brings it back on the same
    // port (with the same certificate and configuration).
    void Stop();
    void Start();

    // A port on 127.0.0.1 that nothing listens on (picked and released), for a server that
    // is down.
    [[nodiscard]] static int FreePort();

private:
    std::filesystem::path root;
    std::filesystem::path site;
    std::filesystem::path caFile;
    std::string locations;
    int port = 0;
    pid_t process = -1;
};

// Runs a command line through /bin/sh and throws std::runtime_error with its output when it
// fails: for the tools a test prepares data with (openssl, tools/publish_catalogue.py).
void RunTool(const std::string& commandLine);

}  // namespace Larkspur::Testing
