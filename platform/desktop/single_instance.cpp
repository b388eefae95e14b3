#include "platform/desktop/single_instance.h"

#include <SDL.h>
#include <gio/gio.h>

#include <atomic>
#include <thread>

namespace Larkspur::Platform::Desktop {
namespace {

constexpr const char* ApplicationId = "org.larkspur.addons";

}  // namespace

struct SingleInstance::Gio {
    GMainContext* context = g_main_context_new();
    GApplication* application = nullptr;
    bool registered = false;
    std::uint32_t raiseEvent = 0;
    std::atomic<bool> stop = false;
    std::thread thread;

    ~Gio() {
        if (thread.joinable()) {
            stop = true;
            g_main_context_wakeup(context);
            thread.join();
        }
        if (application != nullptr) {
            g_object_unref(application);
        }
        g_main_context_unref(context);
    }

    void Listen() {
        g_main_context_push_thread_default(context);
        while (!stop) {
            g_main_context_iteration(context, TRUE);  // sleeps until a request or the stop
        }
        g_main_context_pop_thread_default(context);
    }

    static void OnActivate(GApplication* /*application*/, gpointer self) {
        SDL_Event raise{};
        raise.type = static_cast<Gio*>(self)->raiseEvent;
        SDL_PushEvent(&raise);
    }
};

SingleInstance::SingleInstance() : gio(std::make_unique<Gio>()) {
    // GDBus delivers the name's calls to the main context that was the thread default when it
    // registered: ours, which only the listening thread runs.
    g_main_context_push_thread_default(gio->context);
    gio->application = g_application_new(ApplicationId, G_APPLICATION_DEFAULT_FLAGS);
    GError* error = nullptr;
    gio->registered = g_application_register(gio->application, nullptr, &error) != FALSE;
    // Without a session bus GApplication registers anyway, as an instance of its own.
    if (gio->registered && g_application_get_dbus_connection(gio->application) == nullptr) {
        gio->registered = false;
    }
    if (!gio->registered) {
        note = std::string("No session bus, so a second start opens a second window (") +
               (error != nullptr ? error->message : "cannot connect") + ")";
        g_clear_error(&error);
    } else if (g_application_get_is_remote(gio->application) != FALSE) {
        g_application_activate(gio->application);
        // The request is sent asynchronously: it must leave before this process ends.
        g_dbus_connection_flush_sync(g_application_get_dbus_connection(gio->application), nullptr,
                                     nullptr);
        claim = Claim::Raised;
    } else {
        g_signal_connect(gio->application, "activate", G_CALLBACK(Gio::OnActivate), gio.get());
    }
    g_main_context_pop_thread_default(gio->context);
}

SingleInstance::~SingleInstance() = default;

std::uint32_t SingleInstance::ListenForRaise() {
    if (!gio->registered || claim != Claim::First || gio->thread.joinable()) {
        return 0;
    }
    gio->raiseEvent = SDL_RegisterEvents(1);
    if (gio->raiseEvent == static_cast<std::uint32_t>(-1)) {
        return 0;  // SDL has no event types left: the window just is not raised
    }
    gio->thread = std::thread([gio = gio.get()] { gio->Listen(); });
    return gio->raiseEvent;
}

}  // namespace Larkspur::Platform::Desktop
