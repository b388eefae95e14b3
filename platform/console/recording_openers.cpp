/*
 * Stands in for the file opener, URL opener and file manager by appending each request to a list
 * that can be read back. Requests and reads take the same mutex within an object, so a reader sees
 * whole entries. Repeated requests stay as separate entries.
 */
#include "platform/console/recording_openers.h"

#include <algorithm>

namespace Larkspur::Platform {

namespace {

bool Contains(const std::vector<std::string>& list, std::string_view item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

Engine::OpenFileResult RecordingFileOpener::OpenFile(const Engine::JavaObject* activity,
                                                     std::string_view path) {
    {
        // The inner scope releases the lock before the request is passed on. The mutex is not
        // recursive, so holding it would deadlock if the other opener called back into this
        // object.
        std::lock_guard lock(mutex);
        opened.emplace_back(path);
    }
    return alsoOpenWith == nullptr ? Engine::OpenFileResult::Opened
                                   : alsoOpenWith->OpenFile(activity, path);
}

std::vector<std::string> RecordingFileOpener::Opened() const {
    // The returned copy is made before the guard unlocks, so later requests cannot change what the
    // caller holds.
    std::lock_guard lock(mutex);
    return opened;
}

bool RecordingFileOpener::WasOpened(std::string_view path) const {
    std::lock_guard lock(mutex);
    return Contains(opened, path);
}

void RecordingFileOpener::Clear() {
    std::lock_guard lock(mutex);
    opened.clear();
}

Engine::OpenUrlResult RecordingUrlOpener::OpenUrl(std::string_view url) {
    std::lock_guard lock(mutex);
    opened.emplace_back(url);
    return Engine::OpenUrlResult::Opened;
}

std::vector<std::string> RecordingUrlOpener::Opened() const {
    std::lock_guard lock(mutex);
    return opened;
}

bool RecordingUrlOpener::WasOpened(std::string_view url) const {
    // Contains runs under the lock because an append may reallocate the vector while it is being
    // searched.
    std::lock_guard lock(mutex);
    return Contains(opened, url);
}

void RecordingUrlOpener::Clear() {
    std::lock_guard lock(mutex);
    opened.clear();
}

Engine::ShowFileResult RecordingFileManager::ShowInFolder(std::string_view path) {
    std::lock_guard lock(mutex);
    shown.emplace_back(path);
    return Engine::ShowFileResult::Shown;
}

std::vector<std::string> RecordingFileManager::Shown() const {
    std::lock_guard lock(mutex);
    return shown;
}

}  // namespace Larkspur::Platform
