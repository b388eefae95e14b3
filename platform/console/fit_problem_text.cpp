/*
 * Words one text layout problem as a sentence fragment with sizes to one decimal. FitFault picks
 * the sentence by kind and fills it through Units and Beyond, while QuotedExcerpt prepares the
 * text's own words for the same report line. None of the functions keeps state, so they can be
 * called in any order.
 */
#include "platform/console/fit_problem_text.h"

#include <cstdio>

namespace Larkspur::Platform::Console {
namespace {

std::string Units(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

// How far `drawn` reaches beyond `box` on each side that it does, as "2.5 below, 12.0 right".
std::string Beyond(const Engine::Rect& box, const Engine::Rect& drawn) {
    const struct {
        float by;
        const char* side;
    } sides[] = {{drawn.YMax() - box.YMax(), "above"},
                 {box.y - drawn.y, "below"},
                 {box.x - drawn.x, "left"},
                 {drawn.XMax() - box.XMax(), "right"}};
    std::string text;
    for (const auto& side : sides) {
        // Overhangs of 1.0 or less go unmentioned. With y growing upward, a box at y 10 and a
        // drawing at y 7.5 give "2.5 below".
        if (side.by > 1.0f) {
            text += (text.empty() ? "" : ", ") + Units(side.by) + " " + side.side;
        }
    }
    return text;
}

}  // namespace

std::string QuotedExcerpt(std::string shown) {
    for (char& c : shown) {
        c = c == '\n' ? ' ' : c;
    }
    constexpr std::size_t Longest = 48;
    if (shown.size() > Longest) {
        std::size_t cut = Longest;
        // Bytes of the form 10xxxxxx continue a UTF-8 character. If a three-byte character fills
        // bytes 47 to 49, cut steps from 48 back to 47 and the whole character is dropped.
        while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) {
            --cut;  // never inside a character
        }
        shown = shown.substr(0, cut) + "...";
    }
    return "\"" + shown + "\"";
}

std::string FitFault(Engine::TextFitProblem::Kind kind, const Engine::Rect& box,
                     const Engine::Rect& drawn, const std::string& otherOrCutter) {
    switch (kind) {
        case Engine::TextFitProblem::Kind::RunsOut:
            return "runs out of its box (" + Units(box.width) + " x " + Units(box.height) +
                   ") by " + Beyond(box, drawn);
        case Engine::TextFitProblem::Kind::Cut:
            return "is cut off by " + otherOrCutter + " by " + Beyond(box, drawn);
        case Engine::TextFitProblem::Kind::Overlaps:
            return "runs into " + otherOrCutter + " over " + Units(box.width) + " x " +
                   Units(box.height);
    }
    return {};
}

}  // namespace Larkspur::Platform::Console
