#include "platform/net/curl_worker.h"

#include <strings.h>
#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "platform/files/atomic_file_writer.h"
#include "platform/net/download_hash.h"
#include "platform/net/request_url.h"

namespace Larkspur::Platform {

namespace {

constexpr const char* Aborted = "Request aborted";
constexpr int IdlePollMilliseconds = 1000;  // wakeups make this only an upper bound
constexpr long MaxRedirects = 10;
constexpr long MaxSecureRedirects = 5;

// The ways a connection ends early that a range request can mend: the server went away or
// stalled, not an answer it gave.
bool IsDroppedConnection(CURLcode code) {
    switch (code) {
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_COULDNT_CONNECT:  // on a resume only: see Complete
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
        case CURLE_SSL_CONNECT_ERROR:
            return true;
        default:
            return false;
    }
}

std::string Trimmed(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) {
        text.remove_suffix(1);
    }
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    return std::string(text);
}

}  // namespace

struct CurlWorker::Job {
    const CurlLibrary* curl = nullptr;
    const FileIo* io = nullptr;
    AtomicFileWriter::Durability durability = AtomicFileWriter::Durability::Flush;
    std::shared_ptr<Engine::HttpTransfer> transfer;
    std::string url;
    std::filesystem::path target;
    Engine::HttpClient::RequestOptions options;
    curl_slist* headers = nullptr;
    std::vector<std::pair<std::string, std::string>> responseHeaders;
    bool tooLarge = false;
    bool misplacedRange = false;  // a 206 that does not start where the kept bytes end
    // Downloads: what earlier tries of a resumed transfer kept, the tries left, and the hash
    // of every byte written so far.
    std::uint64_t kept = 0;
    int triesLeft = 0;
    int triesUsed = 0;
    std::unique_ptr<DownloadHash> hash;  // downloads with a SHA-256 to match only
    CURL* easy = nullptr;
    std::unique_ptr<AtomicFileWriter> writer;  // downloads to a file only
    // Tells a failed disk write from other causes of CURLE_WRITE_ERROR; see Complete.
    bool writeFailed = false;
    std::string statusLine;
    std::uint64_t bodyBytes = 0;  // of the current response (redirects start again)
    char errorBuffer[CURL_ERROR_SIZE] = {};

    Job() = default;
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;
    ~Job() {
        if (easy != nullptr) {
            curl->easyCleanup(easy);
        }
        if (headers != nullptr) {
            curl->slistFreeAll(headers);
        }
    }

    [[nodiscard]] std::string Failure(std::string_view why) const {
        return "Cannot GET " + UrlForDisplay(url) + ": " + std::string(why);
    }

    // A fresh temporary file, and the hash and count of its bytes from the start.
    [[nodiscard]] bool OpenWriter() {
        if (writer) {
            writer->Abort();
        }
        writer = std::make_unique<AtomicFileWriter>(*io, target, durability);
        kept = 0;
        if (hash) {
            hash->Restart();
        }
        return writer->Open();
    }

    // At the end of each response's headers: a resumed download's answer must continue the
    // kept bytes (206 from exactly there), or be the whole file again (200, a server that
    // ignores ranges), which starts the file afresh instead of appending it twice.
    [[nodiscard]] bool CheckResumedAnswer() {
        const long status = StatusCode();
        if (!writer || kept == 0 || status < 200 || status >= 300) {
            return true;
        }
        if (status == 200) {
            if (!OpenWriter()) {
                writeFailed = true;
                return false;
            }
            return true;
        }
        const std::string expected = "bytes " + std::to_string(kept) + "-";
        for (const auto& [name, value] : responseHeaders) {
            if (name.size() == 13 && strncasecmp(name.c_str(), "Content-Range", 13) == 0 &&
                value.starts_with(expected)) {
                return true;
            }
        }
        misplacedRange = true;
        return false;
    }

    // Gives 0 as long as no response has arrived, which the tests for 400 and above treat as no
    // HTTP error.
    [[nodiscard]] long StatusCode() const {
        long code = 0;
        curl->easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        return code;
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* context) {
        auto& job = *static_cast<Job*>(context);
        const size_t bytes = size * count;
        const std::span<const std::byte> chunk(reinterpret_cast<const std::byte*>(data), bytes);
        job.bodyBytes += bytes;
        const std::uint64_t total = job.kept + job.bodyBytes;
        const std::uint64_t limit = job.options.maxBytes;
        // The body of the final response only: a redirect's own body is not the data.
        if (limit != 0 && total > limit && job.StatusCode() < 300) {
            job.tooLarge = true;
            return 0;  // ends the transfer with CURLE_WRITE_ERROR
        }
        curl_off_t expected = -1;
        job.curl->easyGetinfo(job.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
        if (job.writer && limit != 0) {
            // A resumed download counts against the whole file, not the rest it asked for.
            job.transfer->SetProgress(
                static_cast<float>(static_cast<double>(total) / static_cast<double>(limit)));
        } else if (expected > 0) {
            // Set before the byte count, so that a reader who sees the bytes sees the progress.
            job.transfer->SetProgress(static_cast<float>(static_cast<double>(job.bodyBytes) /
                                                         static_cast<double>(expected)));
        }
        job.transfer->AddReceived(bytes);
        if (!job.writer) {
            job.transfer->AppendData(chunk);
            return bytes;
        }
        // An error page is not the file that was asked for: it never reaches the disk.
        if (job.StatusCode() >= 400) {
            return bytes;
        }
        if (!job.writer->Write(chunk)) {
            job.writeFailed = true;
            return 0;  // ends the transfer with CURLE_WRITE_ERROR
        }
        if (job.hash) {
            job.hash->Add(chunk);
        }
        return bytes;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* context) {
        auto& job = *static_cast<Job*>(context);
        const size_t bytes = size * count;
        std::string_view line(data, bytes);
        if (line == "\r\n" || line == "\n") {
            return job.CheckResumedAnswer() ? bytes : 0;  // 0 ends it with CURLE_WRITE_ERROR
        }
        if (line.starts_with("HTTP/")) {  // the status line of each response, redirects too
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
                line.remove_suffix(1);
            }
            job.statusLine = line;
            job.bodyBytes = 0;
            job.responseHeaders.clear();
        } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
            job.responseHeaders.emplace_back(Trimmed(line.substr(0, colon)),
                                             Trimmed(line.substr(colon + 1)));
        }
        return bytes;
    }

    // Called often during a transfer: the place where a cancelled one is stopped at once.
    static int OnProgress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        const auto& job = *static_cast<const Job*>(context);
        // Anything but zero makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK, which
        // Complete turns into the abort message.
        return job.transfer->IsCancelled() ? 1 : 0;
    }
};

CurlWorker::CurlWorker(const CurlLibrary& library, const FileIo& io, CurlSettings settings,
                       AtomicFileWriter::Durability durability)
    : curl(library),
      io(io),
      settings(std::move(settings)),
      durability(durability),
      multi(curl.multiInit()) {
    if (multi == nullptr) {
        throw std::runtime_error("Cannot start the HTTP client: curl_multi_init failed");
    }
    // Started last, once multi is known to exist: Run uses it from its first pass.
    thread = std::thread([this] { Run(); });
}

// The order matters. The flag is set before the wakeup so that the woken thread sees it, and the
// multi handle is freed only after the join, because Run uses it until it returns.
CurlWorker::~CurlWorker() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    curl.multiWakeup(multi);
    thread.join();
    curl.multiCleanup(multi);
}

void CurlWorker::Start(std::shared_ptr<Engine::HttpTransfer> transfer, std::string url,
                       std::filesystem::path target, Engine::HttpClient::RequestOptions options) {
    auto job = std::make_unique<Job>();
    job->options = std::move(options);
    job->curl = &curl;
    job->io = &io;
    job->durability = durability;
    job->transfer = std::move(transfer);
    job->url = std::move(url);
    job->target = std::move(target);
    // The hook only wakes the worker; the worker itself drops a cancelled transfer and
    // resumes one that was let resume.
    job->transfer->SetWakeHook([handle = multi, wakeup = curl.multiWakeup] { wakeup(handle); });
    {
        std::lock_guard lock(mutex);
        pending.push_back(std::move(job));
    }
    curl.multiWakeup(multi);
}

void CurlWorker::AddPending() {
    std::vector<std::unique_ptr<Job>> fresh;
    {
        std::lock_guard lock(mutex);
        fresh.swap(pending);
    }
    for (auto& job : fresh) {
        if (!job->target.empty()) {
            // Opened before any byte is fetched, so a folder that cannot take the file
            // fails at once.
            if (!job->OpenWriter()) {
                FinishWithWriteError(*job);
                continue;
            }
            job->triesLeft = job->options.resumeTries;
            if (job->options.sha256) {
                job->hash = std::make_unique<DownloadHash>();
            }
        }
        if (Begin(*job)) {
            active.push_back(std::move(job));
        }
    }
}

// Starts one try of a job: the whole body, or for a resumed download the rest after what the
// earlier tries kept. False when it could not start (the transfer is then finished).
bool CurlWorker::Begin(Job& job) {
    job.bodyBytes = 0;
    job.statusLine.clear();
    job.responseHeaders.clear();
    job.errorBuffer[0] = '\0';
    job.misplacedRange = false;
    job.easy = curl.easyInit();
    if (job.easy == nullptr) {
        job.transfer->Finish(Engine::HttpResult::ConnectionError,
                             job.Failure("curl_easy_init failed"));
        return false;
    }
    CURL* easy = job.easy;
    curl.easySetopt(easy, CURLOPT_URL, job.url.c_str());
    curl.easySetopt(easy, CURLOPT_PRIVATE, &job);
    curl.easySetopt(easy, CURLOPT_ERRORBUFFER, job.errorBuffer);
    curl.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Outside data is fetched over https alone once it leaves the first URL (which the
    // client checked): a redirect can never downgrade it to plain http.
    const bool secure = job.options.secure;
    curl.easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl.easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easySetopt(easy, CURLOPT_MAXREDIRS, secure ? MaxSecureRedirects : MaxRedirects);
    if (!settings.caFile.empty()) {
        curl.easySetopt(easy, CURLOPT_CAINFO, settings.caFile.c_str());
    }
    if (job.headers == nullptr) {
        for (const auto& [name, value] : job.options.headers) {
            job.headers = curl.slistAppend(job.headers, (name + ": " + value).c_str());
        }
    }
    const std::string range = std::to_string(job.kept) + "-";
    if (job.kept > 0) {
        // A plain Range header (curl copies it), not curl's resume, which fails on a server
        // that ignores it: CheckResumedAnswer restarts the file on a 200 instead.
        curl.easySetopt(easy, CURLOPT_RANGE, range.c_str());
    }
    if (job.headers != nullptr) {
        curl.easySetopt(easy, CURLOPT_HTTPHEADER, job.headers);
    }
    curl.easySetopt(easy, CURLOPT_CONNECTTIMEOUT, settings.connectTimeoutSeconds);
    curl.easySetopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl.easySetopt(easy, CURLOPT_LOW_SPEED_TIME, settings.stallSeconds);
    curl.easySetopt(easy, CURLOPT_USERAGENT, settings.userAgent.c_str());
    curl.easySetopt(easy, CURLOPT_WRITEFUNCTION, &Job::OnBody);
    curl.easySetopt(easy, CURLOPT_WRITEDATA, &job);
    curl.easySetopt(easy, CURLOPT_HEADERFUNCTION, &Job::OnHeader);
    curl.easySetopt(easy, CURLOPT_HEADERDATA, &job);
    curl.easySetopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl.easySetopt(easy, CURLOPT_XFERINFOFUNCTION, &Job::OnProgress);
    curl.easySetopt(easy, CURLOPT_XFERINFODATA, &job);
    if (curl.multiAddHandle(multi, easy) != CURLM_OK) {
        job.writer.reset();
        job.transfer->Finish(Engine::HttpResult::ConnectionError,
                             job.Failure("the transfer could not be started"));
        return false;
    }
    return true;
}

// A download that could not be written: the writer's one-line error, and its errno so the
// caller can tell a full disk from a refused folder.
void CurlWorker::FinishWithWriteError(Job& job) {
    const auto& failure = job.writer->Failure();
    job.transfer->Finish(Engine::HttpResult::DataProcessingError, job.writer->Error(),
                         failure ? failure->ErrorNumber() : 0);
}

bool CurlWorker::Complete(Job& job, CURLcode code) {
    const long status = job.StatusCode();
    job.transfer->SetResponseCode(status);
    job.transfer->SetResponseHeaders(job.responseHeaders);
    if (code == CURLE_OK && status >= 400) {
        if (job.writer) {
            job.writer->Abort();
        }
        const std::string line =
            job.statusLine.empty() ? "HTTP status " + std::to_string(status) : job.statusLine;
        job.transfer->Finish(Engine::HttpResult::ProtocolError, job.Failure(line));
        return false;
    }
    if (code == CURLE_OK) {
        if (job.hash) {
            if (job.hash->Digest() != *job.options.sha256) {
                job.writer->Abort();
                job.transfer->Finish(Engine::HttpResult::DataProcessingError,
                                     job.Failure("its SHA-256 is not the one expected"));
                return false;
            }
        }
        if (job.writer && !job.writer->Commit()) {
            FinishWithWriteError(job);
            return false;
        }
        job.transfer->Finish(Engine::HttpResult::Success);
        return false;
    }
    // Nothing listening at the first try is a server that is down, not a dropped transfer:
    // the user is told at once instead of after every back-off. Once the transfer has begun,
    // a refused reconnect is a server restarting, and counts as one of the tries.
    const bool refusedAtFirst = code == CURLE_COULDNT_CONNECT && job.triesUsed == 0;
    if (job.writer && job.triesLeft > 0 && IsDroppedConnection(code) && !refusedAtFirst &&
        status < 300) {
        // The connection went: what arrived stays in the open temporary file, and the next
        // try asks for the rest once the caller lets it (its back-off, on its clock).
        job.kept += job.bodyBytes;
        curl.easyCleanup(job.easy);
        job.easy = nullptr;
        --job.triesLeft;
        ++job.triesUsed;
        job.transfer->SetAwaitingResume();
        return true;
    }
    if (job.writer) {
        job.writer->Abort();
    }
    if (code == CURLE_WRITE_ERROR && job.tooLarge) {
        job.transfer->Finish(Engine::HttpResult::DataProcessingError,
                             job.Failure("the body is larger than " +
                                         std::to_string(job.options.maxBytes) + " bytes"));
        return false;
    }
    if (code == CURLE_WRITE_ERROR && job.misplacedRange) {
        job.transfer->Finish(
            Engine::HttpResult::ProtocolError,
            job.Failure("the server did not resume at byte " + std::to_string(job.kept)));
        return false;
    }
    if (code == CURLE_WRITE_ERROR && job.writeFailed) {
        FinishWithWriteError(job);
        return false;
    }
    if (code == CURLE_ABORTED_BY_CALLBACK && job.transfer->IsCancelled()) {
        job.transfer->Finish(Engine::HttpResult::ConnectionError, Aborted);
        return false;
    }
    const std::string why =
        job.errorBuffer[0] != '\0' ? std::string(job.errorBuffer) : curl.easyStrerror(code);
    job.transfer->Finish(Engine::HttpResult::ConnectionError, job.Failure(why));
    return false;
}

void CurlWorker::Drop(Job& job) {
    if (job.easy != nullptr) {
        curl.multiRemoveHandle(multi, job.easy);
    }
    if (job.writer) {
        job.writer->Abort();
    }
    job.transfer->Finish(Engine::HttpResult::ConnectionError, Aborted);
}

int CurlWorker::ResumeLetGo() {
    int pollMilliseconds = IdlePollMilliseconds;
    for (auto it = waiting.begin(); it != waiting.end();) {
        Job& job = **it;
        if (job.transfer->AwaitsResume()) {
            ++it;
            continue;
        }
        auto moved = std::move(*it);
        it = waiting.erase(it);
        if (Begin(job)) {
            active.push_back(std::move(moved));
        }
        pollMilliseconds = 0;  // perform it at once
    }
    return pollMilliseconds;
}

void CurlWorker::Run() {
    while (true) {
        AddPending();
        bool stop;
        {
            std::lock_guard lock(mutex);
            stop = stopping;
        }
        if (stop) {
            break;
        }
        int running = 0;
        curl.multiPerform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl.multiInfoRead(multi, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            Job* job = nullptr;
            curl.easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &job);
            const CURLcode code = message->data.result;
            curl.multiRemoveHandle(multi, message->easy_handle);
            const bool retry = Complete(*job, code);
            const auto found = std::find_if(active.begin(), active.end(), [job](const auto& entry) {
                return entry.get() == job;
            });
            if (retry) {
                waiting.push_back(std::move(*found));
            }
            active.erase(found);
        }
        const auto dropCancelled = [this](const auto& job) {
            if (!job->transfer->IsCancelled()) {
                return false;
            }
            Drop(*job);
            return true;
        };
        std::erase_if(active, dropCancelled);
        std::erase_if(waiting, dropCancelled);
        curl.multiPoll(multi, nullptr, 0, ResumeLetGo(), nullptr);
    }
    for (auto& job : active) {
        Drop(*job);
    }
    active.clear();
    for (auto& job : waiting) {
        Drop(*job);
    }
    waiting.clear();
    std::lock_guard lock(mutex);
    for (auto& job : pending) {
        job->transfer->Finish(Engine::HttpResult::ConnectionError, Aborted);
    }
    pending.clear();
}

}  // namespace Larkspur::Platform
