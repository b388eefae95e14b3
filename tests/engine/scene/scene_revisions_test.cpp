/*
 * Makes one change at a time to a running interface and checks which of the two scene counters it
 * raises: Looks() in each listed case, Content() only in those marked as changing what layout
 * measures. The fixture builds and starts the scene, a case applies its change to that fixture,
 * and the test compares the counters from before and after. A last test checks that frames without
 * a change leave Looks() alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/toggle.h"
#include "tests/support/ui_fixture.h"

namespace Engine {
namespace {

// A started canvas holding a panel with a text, an image, a button and a toggle.
class SceneRevisionsTest : public Testing::UiFixture {
public:
    using UiFixture::canvas;
    SceneRevisionsTest() {
        panel = &canvasObject.CreateChild("Panel");
        panel->AddComponent<RectTransform>();
        text = &panel->CreateChild("Text").AddComponent<RichText>();
        image = &panel->CreateChild("Image").AddComponent<Image>();
        button = &panel->CreateChild("Button").AddComponent<Button>();
        toggle = &panel->CreateChild("Toggle").AddComponent<Toggle>();
        runtime.StartScene();
        // Run a frame so that work left over from starting the scene is done before a test reads
        // the counters; the idle test needs a settled scene to begin with.
        Frames(1);
    }

    // Public because the case lambdas are not members and reach these through a reference to the
    // fixture. The pointers only refer to objects held by the scene.
    SceneObject* panel = nullptr;
    RichText* text = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
    Toggle* toggle = nullptr;
};

struct RevisionCase {
    const char* name;
    std::function<void(SceneRevisionsTest&)> change;
    bool content;  // what content-sized layout measures changed too
};

class ASceneChange : public SceneRevisionsTest,
                     public ::testing::WithParamInterface<RevisionCase> {};

// What a renderer or a fitter skips on an unchanged revision must count as a change.
TEST_P(ASceneChange, IsCountedWhereItsReadersLook) {
    SceneRevisions& revisions = runtime.Revisions();
    const std::uint64_t content = revisions.Content();
    const std::uint64_t looks = revisions.Looks();
    GetParam().change(*this);
    EXPECT_GT(revisions.Looks(), looks);
    // Compares two truth values, so a case marked false also fails when Content() rises.
    EXPECT_EQ(revisions.Content() > content, GetParam().content);
}

INSTANTIATE_TEST_SUITE_P(
    SceneRevisions, ASceneChange,
    ::testing::Values(
        RevisionCase{"Deactivation", [](SceneRevisionsTest& test) { test.panel->SetActive(false); },
                     true},
        RevisionCase{"NewChild", [](SceneRevisionsTest& test) { test.panel->CreateChild("New"); },
                     true},
        RevisionCase{"Destroy", [](SceneRevisionsTest& test) { test.image->Object().Destroy(); },
                     true},
        RevisionCase{"Disable", [](SceneRevisionsTest& test) { test.image->SetEnabled(false); },
                     true},
        RevisionCase{"DrawOrder",
                     [](SceneRevisionsTest& test) { test.text->Object().SetAsLastSibling(); },
                     true},
        RevisionCase{"Text", [](SceneRevisionsTest& test) { test.text->SetText("changed"); }, true},
        RevisionCase{"Rectangle",
                     [](SceneRevisionsTest& test) {
                         // Moves the panel without resizing it: a renderer has a new place to draw
                         // at, while the measured sizes stay the same.
                         test.panel->GetComponent<RectTransform>()->SetAnchoredPosition({5, 5});
                     },
                     false},
        RevisionCase{"Colour", [](SceneRevisionsTest& test) { test.image->SetAlpha(0.5f); }, false},
        RevisionCase{"Sprite",
                     [](SceneRevisionsTest& test) { test.image->SetPreserveAspect(true); }, false},
        RevisionCase{"Interactable",
                     [](SceneRevisionsTest& test) { test.button->SetInteractable(false); }, false},
        RevisionCase{
            "Pressed",
            [](SceneRevisionsTest& test) { test.button->OnPointerDown(PointerEventData{}); },
            false},
        RevisionCase{"ToggleState", [](SceneRevisionsTest& test) { test.toggle->SetIsOn(true); },
                     false},
        RevisionCase{"SortingOrder",
                     [](SceneRevisionsTest& test) { test.canvas.SetSortingOrder(3); }, false}),
    [](const ::testing::TestParamInfo<RevisionCase>& param) { return param.param.name; });

// If an idle frame raised the counter, readers that skip on an unchanged revision would never get
// to skip.
TEST_F(SceneRevisionsTest, AnIdleFrameChangesNothing) {
    const std::uint64_t looks = runtime.Revisions().Looks();
    Frames(5);
    EXPECT_EQ(runtime.Revisions().Looks(), looks);
}

}  // namespace
}  // namespace Engine
