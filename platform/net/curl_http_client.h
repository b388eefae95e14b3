#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>

#include "engine/services/http_client.h"
#include "platform/files/atomic_file_writer.h"
#include "platform/files/file_io.h"
#include "platform/net/background_jobs.h"
#include "platform/net/curl_worker.h"

namespace Larkspur::Platform {

// The desktop HTTP client: libcurl for http and https (loaded, and one worker thread for all
// of them started, with the first such request; see CurlLibrary), and local files, the packaged
// assets, by the kernel's copy path on a thread per transfer. See Engine::HttpClient for the
// contract.
//
// Destroying the client cancels every transfer that still runs and waits for its worker;
// handles that outlive the client then read as finished (a ConnectionError "Request aborted").
class CurlHttpClient final : public Engine::HttpClient {
public:
    struct Options {
        // The system calls behind local files and downloads; tests inject faults here.
        FileIo fileIo = FileIo::System();
        CurlSettings curl;
        // Whether a download is flushed to disk before it replaces its target. Both are by
        // default: a network download is kept and reused, and a private copy is handed to the
        // game at once, so either must survive a power cut whole. NoFlush is for benchmarks.
        AtomicFileWriter::Durability networkDownloads = AtomicFileWriter::Durability::Flush;
        AtomicFileWriter::Durability localCopies = AtomicFileWriter::Durability::Flush;
    };

    CurlHttpClient();
    explicit CurlHttpClient(Options options);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    using Engine::HttpClient::Get;
    [[nodiscard]] std::unique_ptr<Engine::HttpRequest> Get(std::string_view url,
                                                           const RequestOptions& options) override;
    using Engine::HttpClient::DownloadToFile;
    [[nodiscard]] std::unique_ptr<Engine::HttpRequest> DownloadToFile(
        std::string_view url, const std::filesystem::path& target,
        const RequestOptions& requestOptions) override;

    // Blocks until every transfer of a local file (a copy of a packaged add-on) started before
    // the call is done: a scripted run waits for them at the end of each frame, so that their
    // outcome reaches the app in a frame it can name. Any thread.
    void WaitForFileTransfers() { files.WaitUntilDone(); }

private:
    std::unique_ptr<Engine::HttpRequest> Begin(std::string_view url,
                                               const std::filesystem::path& target,
                                               const RequestOptions& requestOptions = {});
    CurlWorker& Curl();

    Options options;
    std::mutex curlMutex;
    std::unique_ptr<CurlLibrary> library;
    std::unique_ptr<CurlWorker> curl;  // declared after options: it reads options.fileIo
    BackgroundJobs files;
};

}  // namespace Larkspur::Platform
