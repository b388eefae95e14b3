#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Larkspur::Platform::Desktop {

// One window per desktop session, as desktop apps behave: the first window holds the
// application's unique D-Bus name (GIO's GApplication, id org.larkspur.addons as in the
// launcher entry and AppStream); a second start finds it, asks it to come to the front and
// ends. The first hears that on a small thread of its own running the GApplication's main
// context, and pushes an SDL event (SDL_PushEvent is thread-safe) that the window handles on
// the main thread; the event loop keeps sleeping until then, so idle costs nothing.
class SingleInstance {
public:
    enum class Claim {
        First,   // this process holds the name (or there is no session bus: runs alone)
        Raised,  // another window holds it and was asked to come to the front
    };

    // Claims the name; without a session bus the window runs alone (see Note()).
    SingleInstance();
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    [[nodiscard]] Claim Result() const { return claim; }
    // For the app's log: why this window does not know of others; empty when it does.
    [[nodiscard]] const std::string& Note() const { return note; }

    // Once SDL is up: from now on (and for any request that arrived since the claim) a second
    // start pushes an SDL event of the type returned (0: nothing will come); stops with the
    // destructor.
    [[nodiscard]] std::uint32_t ListenForRaise();

private:
    struct Gio;
    std::unique_ptr<Gio> gio;  // the GApplication and the thread that hears it
    Claim claim = Claim::First;
    std::string note;
};

}  // namespace Larkspur::Platform::Desktop
