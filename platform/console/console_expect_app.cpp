// Expectations on the app's own state: the page record and the sounds it played.
#include "platform/console/console.h"

#include <filesystem>

#include "engine/audio/recording_audio_device.h"
#include "platform/console/console_messages.h"

namespace Larkspur::Platform::Console {

std::optional<Failure> Console::ExpectPages(const std::vector<std::string>& pages) const {
    if (world.appState == nullptr) {
        return Found("no app state to read the page record from in this run");
    }
    const std::vector<std::string> record = world.appState->PagePaths();
    if (record == pages) {
        return std::nullopt;
    }
    // Written as the command takes it, so that it can be copied into a script.
    std::string spaced;
    for (const std::string& page : record) {
        spaced += (spaced.empty() ? "" : " ") + page;
    }
    return Found(record.empty() ? "the page record is empty" : "the page record is " + spaced);
}

std::optional<Failure> Console::ExpectSound(bool click) {
    if (world.audio == nullptr) {
        return Found("no record of sounds in this run");
    }
    const auto& history = world.audio->History();
    // A record cleared since the last check starts again from its beginning.
    const std::size_t from = soundMark <= history.size() ? soundMark : 0;
    soundMark = history.size();
    std::vector<std::string> played;
    bool clicked = false;
    for (std::size_t i = from; i < history.size(); ++i) {
        played.push_back(Quoted(history[i].clip));
        clicked = clicked || std::filesystem::path(history[i].clip).stem() == "click";
    }
    if (click ? clicked : played.empty()) {
        return std::nullopt;
    }
    return Found(played.empty() ? "no sound was played since the last expect sound"
                                : List(played) + " played since the last expect sound");
}

}  // namespace Larkspur::Platform::Console
