#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
    // What a request of outside data (the online catalogue) asks beyond a plain GET.
    struct RequestOptions {
        // Sent as they are ("If-None-Match", "Range", ...).
        std::vector<std::pair<std::string, std::string>> headers;
        // More body bytes than this end an http(s) transfer as a DataProcessingError that
        // says so, whatever the server announced; 0 is no limit.
        std::uint64_t maxBytes = 0;
        // https only, plain http only to a loopback address; at most 5 redirects, each to
        // https. A URL that breaks this fails at once as a ConnectionError.
        bool secure = false;
        // Downloads to a file only: the SHA-256 the whole body must have. The file gets its
        // name only when it has it; otherwise a DataProcessingError that says so.
        std::optional<std::array<std::uint8_t, 32>> sha256;
        // Downloads to a file only: after a dropped connection the transfer keeps what arrived
        // and awaits resume (HttpRequest::AwaitsResume) until the caller calls Resume(), which
        // asks for the rest with a range request; up to this many times, after which a drop
        // is the failure. The back-off between is the caller's, on its own clock; a caller
        // that does not resume must dispose the request. Progress then counts against
        // maxBytes, when set.
        int resumeTries = 0;
    };

    virtual ~HttpClient() = default;

    // Any thread. The body is buffered in memory (HttpRequest::Data). A 304 answer to a
    // conditional request is a Success with an empty body and ResponseCode() 304.
    [[nodiscard]] virtual std::unique_ptr<HttpRequest> Get(std::string_view url,
                                                           const RequestOptions& options) = 0;
    [[nodiscard]] std::unique_ptr<HttpRequest> Get(std::string_view url) {
        return Get(url, RequestOptions{});
    }

    // Any thread. Streams the body into a temporary file beside `target` and renames it over
    // `target` only once the whole body has been received and every write and the close have
    // succeeded (and the flush to disk, where the backend flushes). On any failure or
    // cancellation the temporary file is
    // removed and `target` (an earlier copy included) is left exactly as it was; the request
    // then reports a failure, never Success. The folder of `target` must exist: it is not
    // created here. Memory use does not grow with the size of the body.
    [[nodiscard]] virtual std::unique_ptr<HttpRequest> DownloadToFile(
        std::string_view url, const std::filesystem::path& target,
        const RequestOptions& options) = 0;
    [[nodiscard]] std::unique_ptr<HttpRequest> DownloadToFile(std::string_view url,
                                                              const std::filesystem::path& target) {
        return DownloadToFile(url, target, RequestOptions{});
    }
};

}  // namespace Engine
