#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <curl/curl.h>

#include "engine/services/http_client.h"
#include "engine/services/http_transfer.h"
#include "platform/files/atomic_file_writer.h"
#include "platform/files/file_io.h"
#include "platform/net/curl_library.h"

namespace Larkspur::Platform {

struct CurlSettings {
    long connectTimeoutSeconds = 30;
    // A transfer that receives nothing for this long is dropped as a ConnectionError, so a
    // dead server never leaves a request (and a poll loop waiting on it) running forever.
    long stallSeconds = 60;
    std::string userAgent = "Larkspur/0.1";
    // A private CA's certificates (PEM) that https is verified against instead of the
    // system's; empty: the system's.
    std::string caFile;
};

// One thread that runs every http(s) transfer of a client through a libcurl multi handle.
// New transfers and cancellations wake it at once (curl_multi_wakeup); the transfer state it
// writes is the thread-safe HttpTransfer. Destruction cancels what still runs and joins.
class CurlWorker {
public:
    // The library must outlive the worker.
    CurlWorker(const CurlLibrary& curl, const FileIo& io, CurlSettings settings,
               AtomicFileWriter::Durability durability);
    ~CurlWorker();
    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

    // Any thread. An empty `target` buffers the body in the transfer; otherwise the body is
    // streamed into `target` through an AtomicFileWriter.
    void Start(std::shared_ptr<Engine::HttpTransfer> transfer, std::string url,
               std::filesystem::path target, Engine::HttpClient::RequestOptions options = {});

private:
    struct Job;
    void Run();
    void AddPending();
    [[nodiscard]] bool Begin(Job& job);
    // Finishes the transfer, or returns true when a dropped download is to be resumed.
    [[nodiscard]] bool Complete(Job& job, CURLcode code);
    // Starts the next try of each waiting download its caller let resume; returns how long
    // the poll may wait.
    [[nodiscard]] int ResumeLetGo();
    static void FinishWithWriteError(Job& job);
    void Drop(Job& job);

    const CurlLibrary& curl;
    const FileIo& io;
    CurlSettings settings;
    AtomicFileWriter::Durability durability;
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::vector<std::unique_ptr<Job>> pending;
    bool stopping = false;
    std::vector<std::unique_ptr<Job>> active;   // worker thread only
    std::vector<std::unique_ptr<Job>> waiting;  // dropped downloads awaiting resume
    std::thread thread;
};

}  // namespace Larkspur::Platform
