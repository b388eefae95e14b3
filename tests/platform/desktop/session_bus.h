/*
 * Gives desktop tests a D-Bus session of their own and a file manager to call on it.
 * PrivateSessionBus writes a configuration, runs dbus-daemon and hands out the address the daemon
 * announces; FakeFileManager connects to such an address and records calls. The bus must be up
 * first, since the fake connects in its constructor and throws if it cannot. Calls arrive on the
 * fake's thread through its own GLib main context and reach the test's thread through a list
 * guarded by a mutex.
 */
#pragma once

#include <gio/gio.h>
#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/desktop/announcing_program.h"

namespace Larkspur::Platform::Desktop::Testing {

// A session bus of the test's own: dbus-daemon started with a session configuration that
// lists no services to start, so nothing of the machine's answers on it. Throws when
// dbus-daemon is missing or does not come up.
class PrivateSessionBus {
public:
    explicit PrivateSessionBus(const std::filesystem::path& folder) {
        const std::filesystem::path config = folder / "session.conf";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the daemon reads it. With unix:dir the daemon picks the socket's name
        // in the folder itself, so the address is known only once it is printed.
        std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus "
                                 "Configuration 1.0//EN\" "
                                 "\"http://www.freedesktop.org/standards/dbus/1.0/"
                                 "busconfig.dtd\">\n"
                                 "<busconfig><type>session</type>"
                                 "<listen>unix:dir="
                              << folder.string()
                              << "</listen><auth>EXTERNAL</auth>"
                                 "<policy context=\"default\">"
                                 "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                 "<allow eavesdrop=\"true\"/><allow own=\"*\"/>"
                                 "</policy></busconfig>\n";
        // The configuration is a session bus's (its <type>), but without the machine's own
        // service folders: --session would read those. Its notes (an fd limit it may not
        // raise) are the daemon's, not the test's.
        const AnnouncedServer started = StartAnnouncingServer(
            {"dbus-daemon", "--config-file=" + config.string(), "--nofork", "--print-address={fd}"},
            "is dbus installed?", true, std::chrono::seconds(10));
        pid = started.pid;
        address = started.line;
    }
    ~PrivateSessionBus() { Stop(); }
    // A copy would signal and reap the same process a second time.
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    [[nodiscard]] const std::string& Address() const { return address; }

private:
    void Stop() {
        // The guard matters because kill with pid 0 signals the caller's whole process group.
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            // Waiting reaps the daemon, so no zombie is left and it is gone when the destructor
            // returns.
            int status = 0;
            ::waitpid(pid, &status, 0);
            pid = 0;
        }
    }

    pid_t pid = 0;
    std::string address;
};

// A stand-in for a desktop's file manager on a bus: it owns org.freedesktop.FileManager1 and
// keeps the URIs of every ShowItems call, answered on a thread of its own.
class FakeFileManager {
public:
    explicit FakeFileManager(const std::string& address) {
        GError* error = nullptr;
        // The message bus flag makes the connection introduce itself to the daemon, which it must
        // do before it can own a name.
        connection = g_dbus_connection_new_for_address_sync(
            address.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        if (connection == nullptr) {
            // The text is copied first, because clearing the error frees it.
            const std::string why = error->message;
            g_clear_error(&error);
            throw std::runtime_error("the fake file manager cannot reach the bus: " + why);
        }
        // An object's calls are delivered to the context that is the thread's default when it is
        // registered. Without this push they would go to the global context, which nothing here
        // runs.
        g_main_context_push_thread_default(context);
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(
            "<node><interface name='org.freedesktop.FileManager1'>"
            "<method name='ShowItems'><arg type='as' name='URIs' direction='in'/>"
            "<arg type='s' name='StartupId' direction='in'/></method>"
            "</interface></node>",
            nullptr);
        static const GDBusInterfaceVTable table{&FakeFileManager::OnCall, nullptr, nullptr, {}};
        g_dbus_connection_register_object(connection, "/org/freedesktop/FileManager1",
                                          node->interfaces[0], &table, this, nullptr, nullptr);
        // The registration keeps its own reference to the interface, so the node can be released.
        g_dbus_node_info_unref(node);
        g_main_context_pop_thread_default(context);
        // The name is requested only after the object is registered, so a client that sees the
        // name also finds the object.
        GVariant* reply = g_dbus_connection_call_sync(
            connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "RequestName", g_variant_new("(su)", "org.freedesktop.FileManager1", 4u),
            G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
        if (reply == nullptr) {
            throw std::runtime_error("the fake file manager cannot own its name");
        }
        g_variant_unref(reply);
        // Started last, once nothing in the constructor can fail any more. A call that arrives
        // earlier waits in the context until the loop runs.
        thread = std::thread([this] {
            g_main_context_push_thread_default(context);
            while (!stop) {
                // TRUE blocks until there is something to dispatch, so setting stop is not enough
                // to end the loop; it also needs a wakeup.
                g_main_context_iteration(context, TRUE);
            }
            g_main_context_pop_thread_default(context);
        });
    }
    ~FakeFileManager() {
        // The flag is set before the wakeup, so the woken loop sees it. The join comes before the
        // releases because the thread uses the context and the connection until it ends.
        stop = true;
        g_main_context_wakeup(context);
        thread.join();
        g_dbus_connection_close_sync(connection, nullptr, nullptr);
        g_object_unref(connection);
        g_main_context_unref(context);
    }
    FakeFileManager(const FakeFileManager&) = delete;
    FakeFileManager& operator=(const FakeFileManager&) = delete;

    // The URIs of the first call, waiting at most five seconds for it; empty without one.
    std::vector<std::string> FirstCall() {
        std::unique_lock lock(mutex);
        // The condition is tested before any waiting, so a call recorded earlier returns at once.
        // The result is copied while the lock is held.
        called.wait_for(lock, std::chrono::seconds(5), [this] { return !calls.empty(); });
        return calls.empty() ? std::vector<std::string>{} : calls.front();
    }
    [[nodiscard]] std::size_t CallCount() {
        std::lock_guard lock(mutex);
        return calls.size();
    }

private:
    static void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                       const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation,
                       gpointer self) {
        auto& fake = *static_cast<FakeFileManager*>(self);
        if (g_strcmp0(method, "ShowItems") == 0) {
            GVariantIter* uris = nullptr;
            const gchar* startup = nullptr;
            // The iterator is owned here and freed below, while strings read with & still belong
            // to the parameters and must not be freed. That is why each URI is copied into a
            // std::string.
            g_variant_get(parameters, "(as&s)", &uris, &startup);
            std::vector<std::string> call;
            for (const gchar* uri = nullptr; g_variant_iter_next(uris, "&s", &uri);) {
                call.emplace_back(uri);
            }
            g_variant_iter_free(uris);
            std::lock_guard lock(fake.mutex);
            fake.calls.push_back(std::move(call));
            fake.called.notify_all();
        }
        // The lock ended with the block above, and the call is already recorded, so a caller that
        // has its reply can count on finding it in the list.
        g_dbus_method_invocation_return_value(invocation, nullptr);
    }

    GMainContext* context = g_main_context_new();
    GDBusConnection* connection = nullptr;
    std::thread thread;
    // Atomic because the destructor writes it and the loop reads it without the mutex.
    std::atomic<bool> stop = false;
    std::mutex mutex;
    std::condition_variable called;
    // One inner list per ShowItems call, in order of arrival: a single call with two URIs gives
    // one entry of two strings.
    std::vector<std::vector<std::string>> calls;
};

}  // namespace Larkspur::Platform::Desktop::Testing
