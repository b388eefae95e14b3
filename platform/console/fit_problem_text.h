#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/ui/text_fit_check.h"

namespace Larkspur::Platform::Console {

// How `expect fits` words a text problem, for the scene's texts and for those drawn over it.

// The text as it shows, on one line and at most about 48 bytes long, in quotes.
[[nodiscard]] std::string QuotedExcerpt(std::string shown);

// What is wrong, after the text's name: "runs out of its box (W x H) by 2.5 below, 12.0
// right", "is cut off by `cutter` by ...", or "runs into `other` over W x H" (`box` is where
// the texts meet). `otherOrCutter` names the other text, or what cuts this one.
[[nodiscard]] std::string FitFault(Engine::TextFitProblem::Kind kind, const Engine::Rect& box,
                                   const Engine::Rect& drawn, const std::string& otherOrCutter);

}  // namespace Larkspur::Platform::Console
