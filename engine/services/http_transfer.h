#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// How a request ended. Only Success means the body arrived whole: a DataProcessingError is a
// body that could not be kept (a failed write of a download, a bad local file), so callers
// must not treat "neither a connection nor a protocol error" as success for downloads.
enum class HttpResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

[[nodiscard]] std::string_view HttpResultName(HttpResult result);

// The shared, thread-safe record of one transfer. The backend's worker writes it; the
// request handle (HttpRequest) reads it from any thread. Readers take at most a short
// internal lock and never wait on the worker or on the main-thread dispatcher, so a main
// thread may poll it in a busy loop without any risk of hanging.
class HttpTransfer {
public:
    HttpTransfer() = default;
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Reader side: any thread.
    [[nodiscard]] bool IsDone() const { return done.load(std::memory_order_acquire); }
    // 0 to 1; received / expected size while the size is known, 1 once it succeeded.
    [[nodiscard]] float Progress() const { return progress.load(std::memory_order_relaxed); }
    [[nodiscard]] std::uint64_t ReceivedBytes() const {
        return receivedBytes.load(std::memory_order_relaxed);
    }
    [[nodiscard]] HttpResult Result() const;
    // The HTTP status, 0 before the headers arrived and for file URLs.
    [[nodiscard]] long ResponseCode() const;
    // Empty unless the request failed.
    [[nodiscard]] std::string Error() const;
    // The errno of a failed local file step (reading a file URL, writing a download), so the
    // caller can tell the user what went wrong; 0 for every other outcome.
    [[nodiscard]] int ErrorNumber() const;
    // The value of a header of the final response ("ETag", "Last-Modified"; names compared
    // without case), empty when it had none.
    [[nodiscard]] std::string ResponseHeader(std::string_view name) const;
    // A copy of the body buffered so far (empty for downloads to a file).
    [[nodiscard]] std::vector<std::byte> Data() const;
    // Moves the buffered body out; later calls return what arrived since.
    [[nodiscard]] std::vector<std::byte> TakeData();
    // Blocks the calling thread until the transfer is done. It depends on the worker alone,
    // never on the dispatcher, so the main thread may call it.
    void WaitUntilDone() const;
    // As above with a limit; false when the limit passed first.
    [[nodiscard]] bool WaitUntilDone(std::chrono::milliseconds limit) const;

    // Runs `hook` once when the transfer is done: on the thread that finishes it, after the
    // outcome is recorded and before IsDone turns true or a waiter wakes, so that whoever sees
    // the transfer done knows the hook has run; at once, on the calling thread, when the
    // outcome is recorded already. A later call replaces a hook that has not run. The hook
    // must be short and must not wait for the main thread: it hands the outcome on (to the
    // dispatcher). Any thread.
    void WhenDone(std::function<void()> hook);
    // Asks the worker to stop. Any thread; does nothing once the transfer is done.
    void Cancel();
    [[nodiscard]] bool IsCancelled() const { return cancelled.load(std::memory_order_acquire); }
    // A download whose connection dropped keeps what arrived and waits here until Resume()
    // (see HttpClient::RequestOptions::resumeTries).
    [[nodiscard]] bool AwaitsResume() const {
        return awaitingResume.load(std::memory_order_acquire);
    }
    // Lets a download that awaits resume ask for the rest. Any thread; does nothing otherwise.
    void Resume();

    // Writer side: the backend's worker only.
    // Wakes the worker: called on Cancel() and Resume(), under the transfer's lock.
    void SetWakeHook(std::function<void()> hook);
    void SetAwaitingResume() { awaitingResume.store(true, std::memory_order_release); }
    void SetProgress(float value);
    void SetResponseCode(long code);
    // Replaces the headers kept: each response of a redirect chain starts afresh.
    void SetResponseHeaders(std::vector<std::pair<std::string, std::string>> headers);
    void AddReceived(std::uint64_t bytes) {
        receivedBytes.fetch_add(bytes, std::memory_order_relaxed);
    }
    void AppendData(std::span<const std::byte> bytes);
    // Replaces the buffered body at once (a body read in one piece).
    void SetData(std::vector<std::byte> bytes);
    // Records the outcome and wakes every waiter. Only the first call counts.
    void Finish(HttpResult outcome, std::string errorText = {}, int errorNumber = 0);

private:
    mutable std::mutex mutex;
    mutable std::condition_variable doneChanged;
    std::atomic<bool> done{false};
    std::atomic<bool> cancelled{false};
    std::atomic<bool> awaitingResume{false};
    std::atomic<float> progress{0.0f};
    std::atomic<std::uint64_t> receivedBytes{0};
    HttpResult result = HttpResult::InProgress;
    long responseCode = 0;
    std::string error;
    int errorNumber = 0;
    std::vector<std::byte> data;
    std::vector<std::pair<std::string, std::string>> responseHeaders;
    std::function<void()> wakeHook;
    std::function<void()> doneHook;
    bool finishing = false;  // the outcome is recorded; `done` follows once the hook has run
};

}  // namespace Engine
