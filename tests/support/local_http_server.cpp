/*
 * Answers HTTP requests on a loopback port from a table of routes, one thread per connection. The
 * accept loop waits on the listening socket and on a pipe, and hands each connection to Answer,
 * which reads the request head, copies the matching route and sends it, cut short or paused if the
 * route says so. One mutex guards the routes, the request counts and the list of threads, and is
 * not held during socket traffic or a gate wait. Shutdown opens the gates, wakes the loop, joins
 * it and then joins the connections.
 */
#include "tests/support/local_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace Larkspur::Testing {

namespace {

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// send may take only part of the data, so the loop moves on by what was taken. MSG_NOSIGNAL turns
// a client that has gone into a false result instead of a SIGPIPE that would end the test process.
bool SendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Port 0 lets the system choose; getsockname then tells which port it was, in network byte order.
// The caller owns the returned descriptor.
int BindLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        throw std::runtime_error("socket failed");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        throw std::runtime_error("bind failed");
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

void Gate::Open() {
    {
        // The flag changes under the mutex so that a waiter between its check and its sleep cannot
        // miss the wake-up. A gate does not close again, so later waits return at once.
        std::lock_guard lock(mutex);
        open = true;
    }
    changed.notify_all();
}

void Gate::Wait() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return open; });
}

bool Gate::IsOpen() const {
    std::lock_guard lock(mutex);
    return open;
}

LocalHttpServer::LocalHttpServer() {
    listener = BindLoopback(port);
    if (::listen(listener, 16) != 0) {
        ::close(listener);
        throw std::runtime_error("listen failed");
    }
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        ::close(listener);
        throw std::runtime_error("pipe failed");
    }
    wakeRead = pipeEnds[0];
    wakeWrite = pipeEnds[1];
    // Started last, as the loop uses the listener and the pipe; a throw above leaves no thread to
    // join.
    acceptor = std::thread([this] { AcceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
    {
        std::lock_guard lock(mutex);
        for (auto& [path, route] : routes) {
            if (route.gate) {
                route.gate->Open();  // nothing may stay held once the test is over
            }
        }
    }
    const char byte = 1;
    // Without the wake-up the accept loop never ends and the join below would hang the test.
    if (::write(wakeWrite, &byte, 1) != 1) {
        std::perror("LocalHttpServer: waking the accept loop");
        std::abort();
    }
    acceptor.join();
    // No lock here: once the accept loop is joined nothing adds to the list, and holding the mutex
    // would block an Answer that still has to look up its route.
    for (auto& connection : connections) {
        connection.join();
    }
    ::close(listener);
    ::close(wakeRead);
    ::close(wakeWrite);
}

void LocalHttpServer::Serve(const std::string& path, Route route) {
    std::lock_guard lock(mutex);
    routes[path] = std::move(route);
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

int LocalHttpServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(mutex);
    const auto it = counts.find(path);
    return it == counts.end() ? 0 : it->second;
}

std::string LocalHttpServer::RefusingUrl() {
    int port = 0;
    const int fd = BindLoopback(port);
    ::close(fd);  // bound but never listening: connections to it are refused
    return "http://127.0.0.1:" + std::to_string(port) + "/refused";
}

void LocalHttpServer::AcceptLoop() {
    while (true) {
        pollfd fds[2] = {{listener, POLLIN, 0}, {wakeRead, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            continue;
        }
        // Checked before the listener, so shutdown wins over a connection that is still waiting.
        if ((fds[1].revents & POLLIN) != 0) {
            return;
        }
        const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            continue;
        }
        std::lock_guard lock(mutex);
        connections.emplace_back([this, connection] {
            Answer(connection);
            ::close(connection);
        });
    }
}

void LocalHttpServer::Answer(int connection) {
    std::string request;
    char buffer[4096];
    // The head may arrive in pieces, so read until its blank line. A client that closes earlier
    // gets no response and is not counted.
    while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return;
        }
        request.append(buffer, static_cast<std::size_t>(n));
    }
    // For "GET /a.txt HTTP/1.1" the spaces are at 3 and 10, so the path is the 6 characters from
    // 4: "/a.txt". A query string stays part of it.
    const auto firstSpace = request.find(' ');
    const auto secondSpace = request.find(' ', firstSpace + 1);
    const std::string path = request.substr(firstSpace + 1, secondSpace - firstSpace - 1);

    // A copy, so that the mutex is free while the body is sent or held; the destructor needs that
    // mutex to open the gates.
    Route route;
    {
        std::lock_guard lock(mutex);
        // Counted before the lookup and the response, so unknown paths count too and a client
        // holding its answer already finds itself included.
        ++counts[path];
        const auto it = routes.find(path);
        if (it == routes.end()) {
            route.status = 404;
            route.body = "no such page";
        } else {
            route = it->second;
        }
    }
    const std::string head = "HTTP/1.1 " + std::to_string(route.status) + " " +
                             Reason(route.status) +
                             "\r\nContent-Length: " + std::to_string(route.body.size()) +
                             "\r\nConnection: close\r\n\r\n";
    if (!SendAll(connection, head.data(), head.size())) {
        return;
    }
    std::size_t end = route.body.size();
    if (route.dropAfter >= 0) {
        end = std::min(end, static_cast<std::size_t>(route.dropAfter));
    }
    // With a 10-byte body, dropAfter 4 and pauseAt 6, the head promises 10, `end` is 4 and the
    // pause comes after min(6, 4) = 4 bytes; nothing is left to send after the gate, and the
    // client sees the stream end 6 bytes short.
    std::size_t sent = 0;
    if (route.gate) {
        sent = std::min(route.pauseAt, end);
        if (!SendAll(connection, route.body.data(), sent)) {
            return;
        }
        route.gate->Wait();
    }
    (void)SendAll(connection, route.body.data() + sent, end - sent);
    ::shutdown(connection, SHUT_WR);
}

}  // namespace Larkspur::Testing
