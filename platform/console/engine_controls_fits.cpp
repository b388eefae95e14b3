// The layout check of `expect fits`: the engine finds the texts that do not show whole or
// that run into each other; this says which, where, and by how much.
#include "engine/scene/scene_object.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_fit_check.h"
#include "platform/console/console_target.h"
#include "platform/console/engine_controls.h"
#include "platform/console/fit_problem_text.h"

namespace Larkspur::Platform::Console {
namespace {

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

std::string Named(Engine::SceneObject& object) {
    auto* text = object.GetComponent<Engine::RichText>();
    return Describe(object) + " " + QuotedExcerpt(text->VisibleText());
}

}  // namespace

std::optional<std::vector<std::string>> EngineControls::TextFitProblems(Engine::SceneObject& root) {
    std::vector<std::string> lines;
    for (const Engine::TextFitProblem& problem : Engine::FindTextFitProblems(root)) {
        Engine::SceneObject& object = problem.text->Object();
        std::string otherOrCutter;
        if (problem.kind == Engine::TextFitProblem::Kind::Overlaps) {
            otherOrCutter = Named(*problem.other);
        } else if (problem.kind == Engine::TextFitProblem::Kind::Cut) {
            otherOrCutter = problem.other != nullptr ? "the mask of " + Describe(*problem.other)
                                                     : std::string("the screen's edge");
        }
        lines.push_back(ScreenOf(object) + ": " + Named(object) + " " +
                        FitFault(problem.kind, problem.box, problem.drawn, otherOrCutter));
    }
    return lines;
}

}  // namespace Larkspur::Platform::Console
