/*
 * Resizes a rectangle to its text or its children, and uses a cheap stamp of that content to tell
 * when measuring again is worthwhile. Refit stores the stamp it measured at; Update compares it
 * with a fresh one, but only after the scene's content revision has moved. Both the stamp and the
 * fitting descend into child fitters, so a change in a nested text reaches the outer rectangle.
 */
#include "engine/ui/content_size_fitter.h"

#include <algorithm>

#include "engine/runtime/runtime.h"
#include "engine/scene/reflect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"

namespace Engine {

std::uint64_t ContentSizeFitter::ContentStamp() const {
    if (auto* text = GetComponent<RichText>()) {
        return text->ContentRevision();
    }
    // Which children show, and what their texts say: a change of either changes the sum.
    std::uint64_t stamp = 0;
    for (const auto& child : Object().Children()) {
        if (!child->ActiveSelf() || child->IsDestroyed()) {
            continue;
        }
        // The count of showing children goes in the low bits and the text revisions are added from
        // bit 8 up: two children with texts at revisions 3 and 5 give 2 + 768 + 1280 = 2050.
        stamp += 1;
        if (auto* fitter = child->GetComponent<ContentSizeFitter>()) {
            stamp += fitter->ContentStamp() << 8;
        } else if (auto* text = child->GetComponent<RichText>()) {
            stamp += text->ContentRevision() << 8;
        }
    }
    return stamp;
}

void ContentSizeFitter::Refit() {
    auto* rect = GetComponent<RectTransform>();
    // Stored before the early return, so an object without a rectangle does not come back here on
    // every content change.
    measuredStamp = ContentStamp();
    if (rect == nullptr) {
        return;
    }
    const bool fitWidth = horizontalFit == FitMode::PreferredSize;
    const bool fitHeight = verticalFit == FitMode::PreferredSize;
    if (auto* text = GetComponent<RichText>()) {
        if (fitWidth) {
            rect->SetSizeWithCurrentAnchors(Axis::Horizontal, text->PreferredWidth());
        }
        if (fitHeight) {
            // The height comes second because it wraps at the width just set above.
            rect->SetSizeWithCurrentAnchors(Axis::Vertical, text->PreferredHeight(rect->Size().x));
        }
        return;
    }
    // Starting at 0 keeps the sizes from going negative; with no child to measure, the width
    // becomes 0 and the height just the padding.
    float right = 0;
    float bottom = 0;
    const Rect own = rect->CanvasRect();
    for (const auto& child : Object().Children()) {
        if (!child->ActiveSelf() || child->IsDestroyed()) {
            continue;
        }
        auto* childRect = child->GetComponent<RectTransform>();
        if (childRect == nullptr) {
            continue;
        }
        if (auto* childFitter = child->GetComponent<ContentSizeFitter>();
            childFitter != nullptr && childFitter->Enabled()) {
            // This changes the child's size, so it must come before its rectangle is read below.
            childFitter->Refit();
        }
        const Rect c = childRect->CanvasRect();
        right = std::max(right, c.XMax() - own.x);
        // y grows upwards, so the depth is measured from the top edge: a top at 100 and a child's
        // bottom at 20 need a height of 80.
        bottom = std::max(bottom, own.YMax() - c.y);
    }
    if (fitWidth) {
        rect->SetSizeWithCurrentAnchors(Axis::Horizontal, right);
    }
    if (fitHeight) {
        rect->SetSizeWithCurrentAnchors(Axis::Vertical, bottom + bottomPadding);
    }
}

void ContentSizeFitter::OnEnable() {
    Component::OnEnable();
    Refit();
}

void ContentSizeFitter::Update() {
    Component::Update();
    const std::uint64_t content = GetRuntime().Revisions().Content();
    if (content == contentSeen) {
        return;
    }
    contentSeen = content;
    // The revision above covers the whole scene; the stamp tells whether this object's own content
    // is what changed.
    if (ContentStamp() != measuredStamp) {
        Refit();
    }
}

void ContentSizeFitter::Reflect(Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("horizontalFit", horizontalFit);
    reflector.Field("verticalFit", verticalFit);
    reflector.Field("bottomPadding", bottomPadding);
    reflector.Op("Refit", std::function<void()>([this] { Refit(); }));
}

}  // namespace Engine
