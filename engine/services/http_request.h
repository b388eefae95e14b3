#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/http_transfer.h"

namespace Engine {

// The caller's handle on one GET. Every accessor may be called from any thread and returns
// at once (see HttpTransfer). Destroying the handle disposes the request.
class HttpRequest {
public:
    explicit HttpRequest(std::shared_ptr<HttpTransfer> transfer);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    [[nodiscard]] bool IsDone() const { return transfer->IsDone(); }
    [[nodiscard]] float DownloadProgress() const { return transfer->Progress(); }
    [[nodiscard]] std::uint64_t ReceivedBytes() const { return transfer->ReceivedBytes(); }
    [[nodiscard]] HttpResult Result() const { return transfer->Result(); }
    [[nodiscard]] bool Succeeded() const { return Result() == HttpResult::Success; }
    [[nodiscard]] long ResponseCode() const { return transfer->ResponseCode(); }
    [[nodiscard]] std::string Error() const { return transfer->Error(); }
    [[nodiscard]] int ErrorNumber() const { return transfer->ErrorNumber(); }
    [[nodiscard]] std::string ResponseHeader(std::string_view name) const {
        return transfer->ResponseHeader(name);
    }
    [[nodiscard]] std::vector<std::byte> Data() const { return transfer->Data(); }
    [[nodiscard]] std::vector<std::byte> TakeData() { return transfer->TakeData(); }

    // See HttpTransfer::WhenDone.
    void WhenDone(std::function<void()> hook) { transfer->WhenDone(std::move(hook)); }
    // A download that kept what arrived before a dropped connection and waits for Resume(),
    // which asks for the rest (RequestOptions::resumeTries).
    [[nodiscard]] bool AwaitsResume() const { return transfer->AwaitsResume(); }
    void Resume() { transfer->Resume(); }
    // Blocks until done; safe on the main thread (it never waits on the dispatcher).
    void WaitUntilDone() const { transfer->WaitUntilDone(); }
    [[nodiscard]] bool WaitUntilDone(std::chrono::milliseconds limit) const {
        return transfer->WaitUntilDone(limit);
    }

    // Cancels a running transfer and returns once the backend has let go of it: a cancelled
    // download has then removed its temporary file and left the target as it was. Repeated
    // calls do nothing.
    void Dispose();
    [[nodiscard]] bool IsDisposed() const { return disposed; }

private:
    std::shared_ptr<HttpTransfer> transfer;
    bool disposed = false;
};

}  // namespace Engine
