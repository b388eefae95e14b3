#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/file_manager.h"
#include "engine/services/file_opener.h"
#include "engine/services/url_opener.h"

namespace Larkspur::Platform {

// Headless openers: they open nothing and keep, in order, every path or URL they were asked
// to open, exactly as given, so that the automation console (`expect opened PATH`) and tests
// can check what the app asked for. Every request is recorded and reported as handed over;
// the desktop's refusal rules are not applied here, so a check sees the app's own request.
// Thread-safe, though the app calls them on the main thread only.
class RecordingFileOpener final : public Engine::FileOpener {
public:
    // With `alsoOpenWith`, each request is recorded and then handed to that opener, whose
    // answer is returned (a window script that installs into a real game).
    explicit RecordingFileOpener(Engine::FileOpener* alsoOpenWith = nullptr)
        : alsoOpenWith(alsoOpenWith) {}

    Engine::OpenFileResult OpenFile(const Engine::JavaObject* activity,
                                    std::string_view path) override;

    [[nodiscard]] std::vector<std::string> Opened() const;
    // Whether `path` was asked for, compared exactly.
    [[nodiscard]] bool WasOpened(std::string_view path) const;
    void Clear();

private:
    Engine::FileOpener* alsoOpenWith;
    mutable std::mutex mutex;
    std::vector<std::string> opened;
};

class RecordingUrlOpener final : public Engine::UrlOpener {
public:
    Engine::OpenUrlResult OpenUrl(std::string_view url) override;

    [[nodiscard]] std::vector<std::string> Opened() const;
    [[nodiscard]] bool WasOpened(std::string_view url) const;
    void Clear();

private:
    mutable std::mutex mutex;
    std::vector<std::string> opened;
};

// The headless file manager: shows nothing and keeps every path it was asked to show.
class RecordingFileManager final : public Engine::FileManager {
public:
    Engine::ShowFileResult ShowInFolder(std::string_view path) override;

    [[nodiscard]] std::vector<std::string> Shown() const;

private:
    mutable std::mutex mutex;
    std::vector<std::string> shown;
};

}  // namespace Larkspur::Platform
