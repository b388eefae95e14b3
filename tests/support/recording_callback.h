#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/java_proxy.h"

namespace Engine::Testing {

// A test's own com.mcpe.revevuzi.ReVevuziCallback: records each report with the thread it
// arrived on. Reports may arrive from any thread, so the record is locked.
class RecordingCallback final : public JavaProxy {
public:
    struct Report {
        bool success;
        std::string message;
        std::thread::id thread;
    };

    RecordingCallback() : JavaProxy("com.mcpe.revevuzi.ReVevuziCallback") {
        Implement("onSuccess", 0, [this](const std::vector<std::string>&) {
            Record({true, {}, std::this_thread::get_id()});
        });
        Implement("onError", 1, [this](const std::vector<std::string>& arguments) {
            Record({false, arguments[0], std::this_thread::get_id()});
        });
    }

    [[nodiscard]] std::vector<Report> Reports() const {
        std::lock_guard lock(mutex);
        return reports;
    }
    [[nodiscard]] std::size_t Count() const {
        std::lock_guard lock(mutex);
        return reports.size();
    }

private:
    void Record(Report report) {
        std::lock_guard lock(mutex);
        reports.push_back(std::move(report));
    }

    mutable std::mutex mutex;
    std::vector<Report> reports;
};

}  // namespace Engine::Testing
