// The layout check of `expect fits`: the engine finds the texts that do not show whole or
// that run into each other; this says which, where, and by how much.
#include <cstdio>

#include "engine/scene/scene_object.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_fit_check.h"
#include "platform/console/console_target.h"
#include "platform/console/engine_controls.h"

namespace Larkspur::Platform::Console {
namespace {

std::string Units(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

// The screen an object is on: the nearest object above it (or it) with a view component,
// as `dump` lists screens.
std::string ScreenOf(const Engine::SceneObject& object) {
    for (const Engine::SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        for (const auto& component : at->Components()) {
            const std::string name = ComponentTypeName(*component);
            if (name.size() > 4 && name.ends_with("View")) {
                return Describe(*at);
            }
        }
    }
    return "no screen";
}

std::string Quoted(Engine::RichText& text) {
    std::string shown = text.VisibleText();
    for (char& c : shown) {
        c = c == '\n' ? ' ' : c;
    }
    constexpr std::size_t Longest = 48;
    if (shown.size() > Longest) {
        std::size_t cut = Longest;
        while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) {
            --cut;  // never inside a character
        }
        shown = shown.substr(0, cut) + "...";
    }
    return "\"" + shown + "\"";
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
        if (side.by > 1.0f) {
            text += (text.empty() ? "" : ", ") + Units(side.by) + " " + side.side;
        }
    }
    return text;
}

}  // namespace

std::optional<std::vector<std::string>> EngineControls::TextFitProblems(Engine::SceneObject& root) {
    std::vector<std::string> lines;
    for (const Engine::TextFitProblem& problem : Engine::FindTextFitProblems(root)) {
        Engine::SceneObject& object = problem.text->Object();
        std::string line =
            ScreenOf(object) + ": " + Describe(object) + " " + Quoted(*problem.text) + " ";
        switch (problem.kind) {
            case Engine::TextFitProblem::Kind::RunsOut:
                line += "runs out of its box (" + Units(problem.box.width) + " x " +
                        Units(problem.box.height) + ") by " + Beyond(problem.box, problem.drawn);
                break;
            case Engine::TextFitProblem::Kind::Cut:
                line += "is cut off by " +
                        (problem.other != nullptr ? "the mask of " + Describe(*problem.other)
                                                  : std::string("the screen's edge")) +
                        " by " + Beyond(problem.box, problem.drawn);
                break;
            case Engine::TextFitProblem::Kind::Overlaps: {
                auto* other = problem.other->GetComponent<Engine::RichText>();
                line += "runs into " + Describe(*problem.other) + " " + Quoted(*other) + " over " +
                        Units(problem.box.width) + " x " + Units(problem.box.height);
                break;
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace Larkspur::Platform::Console
