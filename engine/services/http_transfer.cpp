/*
 * Carries one transfer's state from the worker that fills it to the threads that read it. One
 * mutex guards the outcome, the headers, the body and both hooks, while progress and the done,
 * cancelled and resume flags are atomics. Finish works in two stages: finishing marks the outcome
 * as recorded, then done is set after the done hook has run, which releases the waiters. Cancel
 * and Resume only change a flag and call the wake hook; acting on it is left to the worker.
 */
#include "engine/services/http_transfer.h"

#include <algorithm>
#include <utility>

namespace Engine {

std::string_view HttpResultName(HttpResult result) {
    switch (result) {
        case HttpResult::InProgress:
            return "InProgress";
        case HttpResult::Success:
            return "Success";
        case HttpResult::ConnectionError:
            return "ConnectionError";
        case HttpResult::ProtocolError:
            return "ProtocolError";
        case HttpResult::DataProcessingError:
            return "DataProcessingError";
    }
    return "InProgress";
}

HttpResult HttpTransfer::Result() const {
    std::lock_guard lock(mutex);
    return result;
}

long HttpTransfer::ResponseCode() const {
    std::lock_guard lock(mutex);
    return responseCode;
}

std::string HttpTransfer::Error() const {
    std::lock_guard lock(mutex);
    return error;
}

int HttpTransfer::ErrorNumber() const {
    std::lock_guard lock(mutex);
    return errorNumber;
}

std::string HttpTransfer::ResponseHeader(std::string_view name) const {
    // Folds only A to Z, whatever the locale, so "etag" finds "ETag". When a name occurs twice,
    // the first value wins.
    const auto sameName = [name](const std::string& other) {
        return std::ranges::equal(other, name, [](char a, char b) {
            const auto lower = [](char c) {
                return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
            };
            return lower(a) == lower(b);
        });
    };
    std::lock_guard lock(mutex);
    for (const auto& [key, value] : responseHeaders) {
        if (sameName(key)) {
            return value;
        }
    }
    return {};
}

void HttpTransfer::SetResponseHeaders(std::vector<std::pair<std::string, std::string>> headers) {
    std::lock_guard lock(mutex);
    responseHeaders = std::move(headers);
}

std::vector<std::byte> HttpTransfer::Data() const {
    std::lock_guard lock(mutex);
    return data;
}

std::vector<std::byte> HttpTransfer::TakeData() {
    std::lock_guard lock(mutex);
    return std::exchange(data, {});
}

void HttpTransfer::WaitUntilDone() const {
    std::unique_lock lock(mutex);
    // Relaxed is enough because done is set under this same mutex.
    doneChanged.wait(lock, [this] { return done.load(std::memory_order_relaxed); });
}

bool HttpTransfer::WaitUntilDone(std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex);
    return doneChanged.wait_for(lock, limit,
                                [this] { return done.load(std::memory_order_relaxed); });
}

void HttpTransfer::Cancel() {
    // The hook runs under the lock so that the worker cannot finish (and its owner go away)
    // while the hook is waking it.
    std::lock_guard lock(mutex);
    if (done.load(std::memory_order_relaxed) || cancelled.load(std::memory_order_relaxed)) {
        return;
    }
    // Set before the hook runs, so a worker woken by it already sees the request.
    cancelled.store(true, std::memory_order_release);
    if (wakeHook) {
        wakeHook();
    }
}

void HttpTransfer::Resume() {
    std::lock_guard lock(mutex);
    // The exchange lets one Resume through per wait; a second call finds the flag false and does
    // not wake the worker again.
    if (done.load(std::memory_order_relaxed) ||
        !awaitingResume.exchange(false, std::memory_order_acq_rel)) {
        return;
    }
    if (wakeHook) {
        wakeHook();
    }
}

void HttpTransfer::SetWakeHook(std::function<void()> hook) {
    std::lock_guard lock(mutex);
    wakeHook = std::move(hook);
}

void HttpTransfer::SetProgress(float value) {
    progress.store(std::clamp(value, 0.0f, 1.0f), std::memory_order_relaxed);
}

void HttpTransfer::SetResponseCode(long code) {
    std::lock_guard lock(mutex);
    responseCode = code;
}

void HttpTransfer::AppendData(std::span<const std::byte> bytes) {
    std::lock_guard lock(mutex);
    data.insert(data.end(), bytes.begin(), bytes.end());
}

void HttpTransfer::SetData(std::vector<std::byte> bytes) {
    std::lock_guard lock(mutex);
    data = std::move(bytes);
}

void HttpTransfer::WhenDone(std::function<void()> hook) {
    {
        std::lock_guard lock(mutex);
        // Tests finishing rather than done: once Finish has taken doneHook, a hook stored here
        // would never run.
        if (!finishing) {
            doneHook = std::move(hook);
            return;
        }
    }
    hook();
}

void HttpTransfer::Finish(HttpResult outcome, std::string errorText, int fileErrorNumber) {
    std::function<void()> hook;
    {
        std::lock_guard lock(mutex);
        if (finishing) {
            return;
        }
        finishing = true;
        result = outcome;
        error = std::move(errorText);
        errorNumber = fileErrorNumber;
        // A Cancel that arrives between here and the setting of done finds no hook, so it cannot
        // wake a worker that is already finishing.
        wakeHook = nullptr;
        if (outcome == HttpResult::Success) {
            progress.store(1.0f, std::memory_order_relaxed);
        }
        hook = std::move(doneHook);
    }
    // Outside the lock: the hook may read the outcome.
    if (hook) {
        // A hook that blocks here holds back every waiter, since done is still false.
        hook();
    }
    {
        // Setting done under the mutex closes the gap between a waiter's test and its sleep;
        // without the lock the notification could fall in between and be missed.
        std::lock_guard lock(mutex);
        done.store(true, std::memory_order_release);
    }
    doneChanged.notify_all();
}

}  // namespace Engine
