#pragma once

#include <coroutine>
#include <exception>
#include <utility>

#include "engine/core/contract.h"
#include "engine/time/clock.h"

namespace Engine {

// What a suspended routine waits for.
enum class WaitKind { None, Seconds, EndOfFrame, NextFrame };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
};

// A resumable procedure: a C++20 coroutine that waits with `co_await WaitSeconds{s}`,
// `co_await WaitForEndOfFrame{}` or `co_await WaitForNextFrame{}`. The handle owns the
// coroutine frame and is move-only; destroying the handle destroys the frame, so steps not
// yet reached never run. A routine does nothing until the scheduler starts it.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        WaitRequest wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    [[nodiscard]] bool Valid() const { return static_cast<bool>(handle); }
    [[nodiscard]] bool Done() const { return !handle || handle.done(); }

    // Runs the routine to its next wait (or its end). Returns the exception that escaped the
    // step, if any; the routine is then done. Needs a routine that is not done: resuming a
    // finished coroutine is undefined, so it is a contract failure in every build.
    std::exception_ptr Step() {
        Expects(!Done(), "Routine::Step on an empty or finished routine");
        handle.promise().wait = {};
        handle.resume();
        return std::exchange(handle.promise().error, nullptr);
    }
    [[nodiscard]] WaitRequest PendingWait() const { return handle.promise().wait; }

    void Reset() {
        if (handle) {
            handle.destroy();
            handle = {};
        }
    }

private:
    Handle handle;
};

// Waits `seconds` of game time; zero or less waits for the next frame.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {WaitKind::Seconds, seconds};
    }
    void await_resume() const noexcept {}
};

// Waits until the end of the current frame, after rendering.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {WaitKind::EndOfFrame, 0};
    }
    void await_resume() const noexcept {}
};

// Waits one frame: resumes in the routine phase of the next frame.
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {WaitKind::NextFrame, 0};
    }
    void await_resume() const noexcept {}
};

}  // namespace Engine
