#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/services/http_request.h"

namespace Engine {

// GET over http(s) and of local file URLs (the packaged assets), polled by the caller.
//
// A request starts at once and runs off the calling thread; the caller polls its handle
// (done flag, progress, result) or waits on it. Nothing is delivered through the dispatcher,
// so a synchronous wait on the main thread cannot hang. Failures are result classes with an
// error text, never exceptions: a connection that cannot be made, is dropped or stalls is a
// ConnectionError; an HTTP status of 400 or more is a ProtocolError (the code is kept); a body
// that cannot be stored is a DataProcessingError.
class HttpClient {
public:
    virtual ~HttpClient() = default;

    // Any thread. The body is buffered in memory (HttpRequest::Data).
    [[nodiscard]] virtual std::unique_ptr<HttpRequest> Get(std::string_view url) = 0;

    // Any thread. Streams the body into a temporary file beside `target` and renames it over
    // `target` only once the whole body has been received and every write and the close have
    // succeeded (and the flush to disk, where the backend flushes). On any failure or
    // cancellation the temporary file is
    // removed and `target` (an earlier copy included) is left exactly as it was; the request
    // then reports a failure, never Success. The folder of `target` must exist: it is not
    // created here. Memory use does not grow with the size of the body.
    [[nodiscard]] virtual std::unique_ptr<HttpRequest> DownloadToFile(
        std::string_view url, const std::filesystem::path& target) = 0;
};

}  // namespace Engine
