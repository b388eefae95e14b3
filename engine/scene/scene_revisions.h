#pragma once

#include <cstdint>

namespace Engine {

// Two counters that let a reader tell at once, without walking the scene, that nothing it
// depends on changed since it last looked:
// - Content: which objects and components are active and enabled, the tree's shape, and
//   what texts say; what content-sized layout measures.
// - Looks: everything a renderer draws from (content, rectangles, colours, sprites, control
//   states, draw order). Every content change is a change of looks too.
// The scene's setters count their changes here; a reader keeps the value it saw and compares.
// Main thread only.
class SceneRevisions {
public:
    [[nodiscard]] std::uint64_t Content() const { return content; }
    [[nodiscard]] std::uint64_t Looks() const { return looks; }

    void ContentChanged() {
        ++content;
        ++looks;
    }
    void LooksChanged() { ++looks; }

private:
    std::uint64_t content = 1;
    std::uint64_t looks = 1;
};

}  // namespace Engine
