// Expectations on how the UI is drawn and laid out: colours, pictures, rectangles, fitting texts.
#include "platform/console/console.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/ui/canvas.h"
#include "engine/ui/text_language.h"
#include "platform/console/console_messages.h"
#include "platform/console/fit_problem_text.h"
#include "platform/console/wildcard.h"

namespace Larkspur::Platform::Console {
namespace {

std::string ColorText(const std::vector<float>& bytes) {
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", static_cast<unsigned>(bytes[0]),
                  static_cast<unsigned>(bytes[1]), static_cast<unsigned>(bytes[2]),
                  static_cast<unsigned>(bytes[3]));
    return text;
}

std::string Units(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

}  // namespace

std::optional<Failure> Console::ExpectColor(const Target& target,
                                            const std::vector<float>& rgba) const {
    Resolved at;
    if (auto failure = ResolveControl(target, at)) {
        return failure;
    }
    const auto color = world.controls->GraphicColor(*at.object);
    if (!color) {
        return Found("no image or text on " + Describe(*at.object));
    }
    // Compared as the 8-bit channels a script writes: a fade's float that rounds to the byte
    // written holds.
    const float channels[] = {color->r, color->g, color->b, color->a};
    std::vector<float> actual;
    for (float channel : channels) {
        actual.push_back(std::round(std::fmin(std::fmax(channel, 0.0f), 1.0f) * 255.0f));
    }
    if (actual == rgba) {
        return std::nullopt;
    }
    return Found("the colour on " + Describe(*at.object) + " is " + ColorText(actual));
}

// A picture from outside the assets (the online catalogue's cache) is named relative to the
// data folder, as `expect file` names files, so a script need not know where that lies.
std::optional<Failure> Console::ExpectPicture(const Target& target,
                                              const std::string& pattern) const {
    Resolved at;
    if (auto failure = ResolveControl(target, at)) {
        return failure;
    }
    const auto picture = world.controls->ImagePicture(*at.object);
    if (!picture) {
        return Found("no image on " + Describe(*at.object));
    }
    std::string shown = *picture;
    if (const std::filesystem::path file(shown); file.is_absolute()) {
        std::error_code ignored;  // a folder that cannot be made absolute is compared as it is
        const std::filesystem::path inData =
            file.lexically_relative(std::filesystem::absolute(world.dataFolder, ignored));
        if (!inData.empty() && *inData.begin() != "..") {
            shown = inData.generic_string();
        }
    }
    if (WildcardMatch(pattern, shown)) {
        return std::nullopt;
    }
    return Found("the image on " + Describe(*at.object) + " shows " +
                 (shown.empty() ? std::string("no picture") : shown));
}

std::optional<Failure> Console::ExpectRect(const Target& target,
                                           const std::vector<float>& wanted) const {
    Resolved at;
    if (auto failure = ResolveControl(target, at)) {
        return failure;
    }
    const auto rect = world.controls->LaidOutRect(*at.object);
    if (!rect) {
        return Found("no rectangle on " + Describe(*at.object));
    }
    // Half a unit: the layout's float error stays far below it, a unit's change does not.
    constexpr float Tolerance = 0.5f;
    const float actual[] = {rect->x, rect->y, rect->width, rect->height};
    bool holds = true;
    for (std::size_t i = 0; i < 4; ++i) {
        holds = holds && std::fabs(actual[i] - wanted[i]) <= Tolerance;
    }
    if (holds) {
        return std::nullopt;
    }
    return Found("the rectangle of " + Describe(*at.object) + " is " + Units(rect->x) + " " +
                 Units(rect->y) + " " + Units(rect->width) + " " + Units(rect->height));
}

std::optional<Failure> Console::ExpectFits(const Target& target) const {
    Resolved at;
    if (auto failure = ResolveControl(target, at)) {
        return failure;
    }
    auto problems = world.controls->TextFitProblems(*at.object);
    if (!problems) {
        return Found("no layout check in this run");
    }
    // What the window draws over the app lies over every canvas, so a canvas is checked with it.
    if (world.overlayTexts != nullptr && at.object->GetComponent<Engine::Canvas>() != nullptr) {
        for (const OverlayTextProblem& problem : world.overlayTexts->FitProblems()) {
            problems->push_back("over the app: " + QuotedExcerpt(problem.text) + " " +
                                FitFault(problem.kind, problem.box, problem.drawn,
                                         problem.kind == Engine::TextFitProblem::Kind::Cut
                                             ? std::string("the screen's edge")
                                             : QuotedExcerpt(problem.other)));
        }
    }
    if (problems->empty()) {
        return std::nullopt;
    }
    const auto* language = world.runtime->Services().TryResolve<Engine::TextLanguage>();
    std::string found = "in the language \"" +
                        std::string(language != nullptr ? language->TextLanguageCode() : "") +
                        "\", " + std::to_string(problems->size()) + " text problem" +
                        (problems->size() == 1 ? "" : "s") + ":";
    for (const std::string& problem : *problems) {
        found += "\n  " + problem;
    }
    return Found(found);
}

}  // namespace Larkspur::Platform::Console
