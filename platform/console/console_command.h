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
        Frame,      // seconds: the frame's length
        Click,      // target, flag: force (the control's own press, wherever it lies)
        ClickLink,  // target, count: the link's index
        ClickAt,    // target, values: the point (canvas units from its lower-left corner)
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
        ExpectToggle,        // target, flag: on
        ExpectScroll,        // target, place
        ExpectCount,         // target, count
        ExpectFocus,         // target
        ExpectSound,         // flag: a click (true) or no sound
        ExpectColor,         // target, values: r g b a (0 to 255)
        ExpectRect,          // target, values: x y width height
        ExpectFits,          // target
        ExpectSdkCalls,      // formats (one), key: the call, count
        ExpectPages,         // words: the page record's paths, oldest first
        ExpectApplyMod,      // words: path pattern, save name, authority
        ExpectNotOpenedUrl,  // text: the URL
        Together,
        End,
        Fault,           // key: the operation, count: which one from now (1: the next), errorNumber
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
        PluginEarly,       // flag: success (true) or an error with text
        ReviewInfoFail,    // flag
        ReviewLaunchFail,  // flag
        CatalogueHold,
        CatalogueRelease,
        CatalogueWait,
        DownloadWait,
        DownloadReach,  // count: the percentage
        ExpectMods,     // count
        PicturesWait,
        ExpectPictures,  // values: downloading, waiting
        ExpectPicture,   // target, text: path pattern
        Screenshot,      // text: file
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
    std::vector<std::string> words;
    int errorNumber = 0;
    Place place = Place::Top;
};

// A line that is neither blank nor a comment, with its place in the script.
struct ScriptLine {
    int number = 0;
    std::string text;  // trailing spaces and the line ending dropped
};

}  // namespace Larkspur::Platform::Console
