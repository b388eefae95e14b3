#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/http_client.h"
#include "engine/services/http_request.h"
#include "engine/services/http_transfer.h"

namespace Engine::Testing {

// An HTTP client for app tests, on the calling thread: a URL in `files` serves its text, a
// URL in `failures` ends as given, any other URL is a ConnectionError. A URL in `pending`
// stays running (progress as the test sets it) until Complete(url); disposing it cancels it.
// DownloadToFile writes the target only on success, and needs its folder to exist.
class FakeHttpClient final : public HttpClient {
public:
    struct Outcome {
        HttpResult result;
        std::string error;
        int errorNumber = 0;  // a local file's errno
    };

    std::map<std::string, std::string> files;
    std::map<std::string, Outcome> failures;
    std::set<std::string> pending;
    std::vector<std::string> requested;
    RequestOptions lastOptions;

    using HttpClient::Get;
    // The options are recorded (lastOptions) and otherwise not applied.
    std::unique_ptr<HttpRequest> Get(std::string_view url, const RequestOptions& options) override {
        lastOptions = options;
        return Start(std::string(url), {});
    }
    using HttpClient::DownloadToFile;
    std::unique_ptr<HttpRequest> DownloadToFile(std::string_view url,
                                                const std::filesystem::path& target,
                                                const RequestOptions& options) override {
        lastOptions = options;
        return Start(std::string(url), target);
    }

    // The running transfer of a pending URL.
    [[nodiscard]] HttpTransfer& RunningTransfer(const std::string& url) {
        return *running.at(url).transfer;
    }
    void Complete(const std::string& url) {
        const Running found = running.at(url);
        running.erase(url);
        Finish(url, found);
    }

private:
    struct Running {
        std::shared_ptr<HttpTransfer> transfer;
        std::filesystem::path target;
    };

    std::unique_ptr<HttpRequest> Start(const std::string& url,
                                       const std::filesystem::path& target) {
        requested.push_back(url);
        auto transfer = std::make_shared<HttpTransfer>();
        // The hook runs under the transfer's lock, so the cancelled transfer is finished from
        // a thread of its own, as a backend's worker would finish it. A resume leaves it
        // running: the test sets what happens next.
        std::weak_ptr<HttpTransfer> weak = transfer;
        transfer->SetWakeHook([this, weak] {
            finishers.emplace_back([weak] {
                if (auto t = weak.lock(); t && t->IsCancelled()) {
                    t->Finish(HttpResult::ConnectionError, "Request aborted");
                }
            });
        });
        if (pending.contains(url)) {
            running[url] = {transfer, target};
        } else {
            Finish(url, {transfer, target});
        }
        return std::make_unique<HttpRequest>(transfer);
    }

    void Finish(const std::string& url, const Running& r) {
        if (const auto failure = failures.find(url); failure != failures.end()) {
            r.transfer->Finish(failure->second.result, failure->second.error,
                               failure->second.errorNumber);
            return;
        }
        const auto file = files.find(url);
        if (file == files.end()) {
            r.transfer->Finish(HttpResult::ConnectionError, "Cannot read " + url);
            return;
        }
        if (r.target.empty()) {
            const auto* bytes = reinterpret_cast<const std::byte*>(file->second.data());
            r.transfer->SetData({bytes, bytes + file->second.size()});
        } else {
            if (!std::filesystem::is_directory(r.target.parent_path())) {
                r.transfer->Finish(HttpResult::DataProcessingError, "No such folder");
                return;
            }
            std::ofstream(r.target, std::ios::binary | std::ios::trunc) << file->second;
        }
        r.transfer->SetProgress(1.0f);
        r.transfer->Finish(HttpResult::Success);
    }

    std::map<std::string, Running> running;
    std::vector<std::jthread> finishers;
};

}  // namespace Engine::Testing
