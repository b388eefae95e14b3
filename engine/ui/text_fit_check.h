#pragma once

#include <vector>

#include "engine/core/math.h"

namespace Engine {

class RichText;
class SceneObject;
class TextMeasurer;
struct RichTextMarkup;
struct TextLayout;

// A text that does not show whole, or that runs into another text.
struct TextFitProblem {
    enum class Kind {
        RunsOut,   // its laid-out lines need more room than its rectangle
        Cut,       // a mask (or the screen's edge) cuts it where no scrolling shows it
        Overlaps,  // its lines run into those of `other`, and nothing opaque lies between
    };
    Kind kind = Kind::RunsOut;
    RichText* text = nullptr;
    SceneObject* other = nullptr;  // the other text's object (Overlaps), the mask's (Cut; null
                                   // at the screen's edge)
    Rect box;                      // the text's rectangle (RunsOut), the shown area (Cut), or
                                   // where the texts meet (Overlaps); canvas units
    Rect drawn;  // what the text's lines take (RunsOut: without their ink), canvas units
};

// Looks at every text shown below `root` (on an active object, enabled, not transparent, with
// something to show, and not hidden under an opaque image drawn after it) as the window draws
// it, in canvas units:
// - it runs out when its laid-out lines (their characters' boxes) reach more than a unit
//   beyond its rectangle (ink beyond it is no fault until something cuts or meets it);
// - it is cut when its lines or their ink lie beyond the masks above it or the screen (the
//   viewport of a scroll view or a paging strip counts as reaching as far as its content along
//   the axes it moves it, since moving shows that);
// - two texts overlap when the boxes of their lines (with their ink) meet by more than a unit
//   both ways where both are shown, unless an opaque image drawn between them covers that.
// Ink comes from the bound TextMeasurer's GlyphInk; a measurer without glyphs (the monospace
// one) counts the character boxes. Problems come in drawing order, each overlap once. Main
// thread only.
[[nodiscard]] std::vector<TextFitProblem> FindTextFitProblems(SceneObject& root);

// The lines of a laid-out text as the check above sees them: each line's visible characters
// with the ink of their glyphs (from `measurer`, which may be null: the characters' boxes
// only), lines with nothing visible left out; and the characters' boxes of every line
// together, without ink. For texts drawn outside the scene that are checked the same way.
struct TextLineBoxes {
    std::vector<Rect> inked;
    Rect laidOut;
};
[[nodiscard]] TextLineBoxes FindTextLineBoxes(const RichTextMarkup& markup,
                                              const TextLayout& layout,
                                              const TextMeasurer* measurer);

}  // namespace Engine
