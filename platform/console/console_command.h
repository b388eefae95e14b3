#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/ad_sdk.h"
#include "platform/console/console_target.h"

namespace Larkspur::Platform::Console {

// One parsed line of a console script. Only the fields its kind uses are set.
struct Command {
    enum class Kind {
        Frames,     // count
        Wait,       // count: the frames, ceil(seconds x 60)
        Click,      // target
        ClickLink,  // target, count: the link's index
        Scroll,     // target, count: notches (positive: toward the end)
        Key,        // count: the Engine::Key
        Type,       // target, text, flag: composing (true) or committed
        Pause,
        Resume,
        Clock,               // seconds (signed)
        Random,              // values
        ExpectActive,        // target, flag: active (true) or inactive
        ExpectText,          // target, text
        ExpectInteractable,  // target, flag
        ExpectLog,           // text, flag: log (true) or nolog
        ExpectLogCount,      // count, text
        ExpectBanner,        // flag: shown
        ExpectAd,            // formats (one)
        ExpectNoAd,
        ExpectFile,    // text: path pattern, flag: exists (true) or nofile
        ExpectPref,    // key, text: value
        ExpectNoPref,  // key
        ExpectOpened,  // text: path pattern, flag: opened (true) or notopened
        ExpectUrl,     // text: the URL
        ExpectNoUrl,
        ExpectToggle,    // target, flag: on
        ExpectScroll,    // target, place
        ExpectCount,     // target, count
        ExpectFocus,     // target
        AdsInit,         // flag
        AdsInitDelay,    // seconds
        AdsLatency,      // seconds
        AdsFill,         // formats, flag
        AdsDisplayFail,  // formats, flag
        AdsClose,
        AdsReward,
        GameInstalled,  // flag
        PluginHold,
        PluginRelease,
        PluginFail,        // text
        ReviewInfoFail,    // flag
        ReviewLaunchFail,  // flag
        Screenshot,        // text: file
        Dump,
    };

    // Where a scroll view stands along the axis it scrolls.
    enum class Place { Top, Bottom, Between };

    Kind kind = Kind::Dump;
    std::int64_t count = 0;
    double seconds = 0;
    std::optional<Target> target;
    std::string key;
    std::string text;
    bool flag = false;
    std::vector<Engine::AdFormat> formats;
    std::vector<float> values;
    Place place = Place::Top;
};

// A line that is neither blank nor a comment, with its place in the script.
struct ScriptLine {
    int number = 0;
    std::string text;  // trailing spaces and the line ending dropped
};

}  // namespace Larkspur::Platform::Console
