/*
 * Routes each request by the kind of its URL, to the one curl worker or to a background thread,
 * and returns a handle on the shared transfer. Get and DownloadToFile both end in Begin, where an
 * empty target means the body is kept in memory. A refused URL comes back as a finished transfer,
 * but the first http request can throw if libcurl cannot be loaded or started.
 */
#include "platform/net/curl_http_client.h"

#include <utility>

#include "engine/services/secure_url.h"
#include "platform/net/local_file_transfer.h"
#include "platform/net/request_url.h"

namespace Larkspur::Platform {

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}

CurlHttpClient::CurlHttpClient(Options options) : options(std::move(options)) {}

// After this body `files` is the first member to go; it joins its threads while `options`, which
// they point into, still exists.
CurlHttpClient::~CurlHttpClient() {
    curl.reset();  // before the library it calls
}

CurlWorker& CurlHttpClient::Curl() {
    // Held through creation, so that two first requests on different threads share one worker. The
    // reference returned stays valid without the lock, as only the destructor resets `curl`.
    std::lock_guard lock(curlMutex);
    if (!curl) {
        // A library left from an attempt whose worker could not be made is used again.
        if (!library) {
            library = std::make_unique<CurlLibrary>();
        }
        curl = std::make_unique<CurlWorker>(*library, options.fileIo, options.curl,
                                            options.networkDownloads);
    }
    return *curl;
}

std::unique_ptr<Engine::HttpRequest> CurlHttpClient::Get(std::string_view url,
                                                         const RequestOptions& requestOptions) {
    return Begin(url, {}, requestOptions);
}

std::unique_ptr<Engine::HttpRequest> CurlHttpClient::DownloadToFile(
    std::string_view url, const std::filesystem::path& target,
    const RequestOptions& requestOptions) {
    if (target.empty()) {
        // An empty target would otherwise mean "buffer it" below.
        auto transfer = std::make_shared<Engine::HttpTransfer>();
        transfer->Finish(Engine::HttpResult::DataProcessingError,
                         "Cannot download " + UrlForDisplay(url) + ": no target file");
        return std::make_unique<Engine::HttpRequest>(std::move(transfer));
    }
    return Begin(url, target, requestOptions);
}

std::unique_ptr<Engine::HttpRequest> CurlHttpClient::Begin(std::string_view url,
                                                           const std::filesystem::path& target,
                                                           const RequestOptions& requestOptions) {
    auto transfer = std::make_shared<Engine::HttpTransfer>();
    auto request = std::make_unique<Engine::HttpRequest>(transfer);
    // Checked before the URL is parsed, so a refused request starts neither the worker nor a
    // thread.
    if (requestOptions.secure && !Engine::IsSecureUrl(url)) {
        transfer->Finish(Engine::HttpResult::ConnectionError,
                         "Cannot GET " + UrlForDisplay(url) +
                             ": only https is allowed (plain http only to a loopback address)");
        return request;
    }
    const RequestUrl parsed = ParseRequestUrl(url);
    switch (parsed.kind) {
        case RequestUrl::Kind::Http:
            Curl().Start(transfer, std::string(url), target, requestOptions);
            break;
        case RequestUrl::Kind::LocalFile:
            // The job outlives this call, so it holds its own copies of the transfer, source and
            // target; only `io` is a pointer, into the client's options.
            files.Start(transfer, [io = &options.fileIo, transfer, source = parsed.localPath,
                                   target, durability = options.localCopies] {
                if (target.empty()) {
                    RunLocalFileGet(*io, source, *transfer);
                } else {
                    RunLocalFileDownload(*io, source, target, *transfer, durability);
                }
            });
            break;
        case RequestUrl::Kind::Unsupported:
            transfer->Finish(Engine::HttpResult::ConnectionError,
                             "Cannot GET " + UrlForDisplay(url) + ": " + parsed.problem);
            break;
    }
    return request;
}

}  // namespace Larkspur::Platform
