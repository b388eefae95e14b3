#pragma once

#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Larkspur::Testing {

// Lets a test hold a response half-way and release it when it has checked what it wants,
// so a "slow" body is slow for exactly as long as the test needs, with no sleeps.
class Gate {
public:
    void Open();
    // Server side: waits until opened.
    void Wait();
    [[nodiscard]] bool IsOpen() const;

private:
    mutable std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
};

// A tiny HTTP/1.1 server on 127.0.0.1, on a port the system picks, for tests of HTTP
// clients. It answers GET requests from a table of routes, one thread per connection, and
// closes each connection after its response.
class LocalHttpServer {
public:
    struct Route {
        int status = 200;
        std::string body;
        // Sends a Content-Length of the whole body but closes the connection after this
        // many bytes of it (a dropped connection). Negative: send it all.
        long dropAfter = -1;
        // When set, sends `pauseAt` bytes of the body, waits for the gate, then the rest.
        std::shared_ptr<Gate> gate;
        std::size_t pauseAt = 0;

        static Route Ok(std::string body) { return WithStatus(200, std::move(body)); }
        static Route WithStatus(int status, std::string body) {
            Route route;
            route.status = status;
            route.body = std::move(body);
            return route;
        }
        static Route Dropped(std::string body, long after) {
            Route route = Ok(std::move(body));
            route.dropAfter = after;
            return route;
        }
        static Route Held(std::string body, std::shared_ptr<Gate> gate, std::size_t at) {
            Route route = Ok(std::move(body));
            route.gate = std::move(gate);
            route.pauseAt = at;
            return route;
        }
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Any thread; routes may be added while the server runs. Unknown paths get a 404.
    void Serve(const std::string& path, Route route);
    [[nodiscard]] int Port() const { return port; }
    // "http://127.0.0.1:PORT" + path.
    [[nodiscard]] std::string Url(const std::string& path) const;
    [[nodiscard]] int RequestCount(const std::string& path) const;

    // A URL on 127.0.0.1 at which nothing listens (the port was bound and released).
    [[nodiscard]] static std::string RefusingUrl();

private:
    void AcceptLoop();
    void Answer(int connection);

    int listener = -1;
    int wakeRead = -1;
    int wakeWrite = -1;
    int port = 0;
    mutable std::mutex mutex;
    std::map<std::string, Route> routes;
    std::map<std::string, int> counts;
    std::vector<std::thread> connections;
    std::thread acceptor;
};

}  // namespace Larkspur::Testing
