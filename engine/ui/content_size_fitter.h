#pragma once

#include <cstdint>

#include "engine/scene/component.h"

namespace Engine {

class RectTransform;

// Sizes its object's rectangle to what its content needs, along the axes set to
// PreferredSize (keeping the anchors, as SetSizeWithCurrentAnchors does):
// - with a RichText on the same object: the text's preferred width (unwrapped), and its
//   preferred height wrapped at the rectangle's width;
// - otherwise, from the active child rectangles, which hang from the top-left corner:
//   the height from this rectangle's top edge down to the lowest child's bottom edge, the
//   width from its left edge to the furthest child's right edge, and `bottomPadding` more
//   height below the lowest child (so that its last line keeps clear of the edge a scroll
//   view stops at). Children that carry an
//   enabled fitter of their own are fitted first, so fitted texts inside fitted content work.
//   Children stretched along a fitted axis would depend on the size being fitted: the scene
//   avoids them.
//
// It measures when it is enabled (so disabling and enabling it again re-measures at once),
// when asked through Refit, and in Update when what it measures changed since the last
// measure: its text, or which children show and what their texts say (a child moved or
// resized by code is seen at the next enabling or Refit). Update looks at its children only
// in a frame after the scene's content changed (SceneRevisions), so an idle frame costs one
// comparison however many children it has. While disabled it leaves the size alone. Main
// thread only.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained = 0, PreferredSize = 1 };

    [[nodiscard]] FitMode HorizontalFit() const { return horizontalFit; }
    void SetHorizontalFit(FitMode value) { horizontalFit = value; }
    [[nodiscard]] FitMode VerticalFit() const { return verticalFit; }
    void SetVerticalFit(FitMode value) { verticalFit = value; }
    [[nodiscard]] float BottomPadding() const { return bottomPadding; }
    void SetBottomPadding(float value) { bottomPadding = value; }

    // Measures and resizes now, whatever changed.
    void Refit();

    void Reflect(Reflector& reflector) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::PreferredSize;
    float bottomPadding = 0;
    [[nodiscard]] std::uint64_t ContentStamp() const;

    std::uint64_t measuredStamp = 0;
    std::uint64_t contentSeen = 0;  // the scene's content revision when it last looked
};

}  // namespace Engine
