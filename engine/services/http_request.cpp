#include "engine/services/http_request.h"

#include <utility>

namespace Engine {

HttpRequest::HttpRequest(std::shared_ptr<HttpTransfer> transfer) : transfer(std::move(transfer)) {}

HttpRequest::~HttpRequest() {
    Dispose();
}

void HttpRequest::Dispose() {
    if (disposed) {
        return;
    }
    disposed = true;
    transfer->Cancel();
    // Every backend finishes a cancelled transfer promptly (within one step of its worker),
    // so this wait is short; it is what guarantees that no temporary file outlives the call.
    transfer->WaitUntilDone();
}

}  // namespace Engine
