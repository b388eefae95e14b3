/*
 * Checks the runtime's index from a class name to the live components of that class, kept in the
 * order they were attached. Components enter as they are attached and leave when the frame run
 * after a destroy request frees them, so the tests run a frame before they look again. The large
 * test keeps its own lists beside the index and compares the two between rounds of freeing.
 */
#include "engine/scene/components_by_type.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/runtime/runtime.h"
#include "tests/support/runtime_fixture.h"

namespace Engine {
namespace {

namespace Inner {
class Marker : public Component {};
}  // namespace Inner
class Other : public Component {};

class ComponentsByTypeTest : public Testing::RuntimeFixture {
protected:
    [[nodiscard]] std::vector<Component*> Of(std::string_view name) {
        // An unknown name gives a null pointer, turned here into an empty list so that the tests
        // can compare both cases alike.
        const auto* found = runtime.Components().Find(name);
        return found == nullptr ? std::vector<Component*>{} : *found;
    }
};

TEST_F(ComponentsByTypeTest, ClassesAreFoundByEitherNameInTheOrderAttached) {
    SceneObject& b = Root().CreateChild("B");
    SceneObject& a = Root().CreateChild("A");
    // Being inactive does not keep an object's components out of the index: B's marker must still
    // be found, and come first.
    b.SetActive(false);
    auto& first = b.AddComponent<Inner::Marker>();
    auto& second = a.AddComponent<Inner::Marker>();
    auto& other = a.AddComponent<Other>();
    EXPECT_EQ(Of("Marker"), (std::vector<Component*>{&first, &second}));
    EXPECT_EQ(Of("Engine::(anonymous namespace)::Inner::Marker"), Of("Marker"));
    EXPECT_EQ(Of("Other"), (std::vector<Component*>{&other}));
    EXPECT_TRUE(Of("Missing").empty());
}

TEST_F(ComponentsByTypeTest, AComponentLeavesWhenItIsFreed) {
    SceneObject& a = Root().CreateChild("A");
    SceneObject& b = Root().CreateChild("B");
    auto& kept = a.AddComponent<Inner::Marker>();
    auto& alone = a.AddComponent<Other>();
    b.AddComponent<Inner::Marker>();
    runtime.StartScene();
    b.Destroy();
    // Here a single component goes while its object stays, whereas b goes as a whole object.
    runtime.GetLifecycle().RequestDestroy(alone);
    Frames(1);
    EXPECT_EQ(Of("Marker"), (std::vector<Component*>{&kept}));
    EXPECT_TRUE(Of("Other").empty());
}

// A scene large enough that gaps are closed several times over, freed in pieces in the orders
// a teardown or a closing screen takes (last first, first first, everything), with new
// components attached between: the index holds exactly those left, in the order attached.
TEST_F(ComponentsByTypeTest, FreeingALargeSceneInPiecesLeavesExactlyTheRestInOrder) {
    std::vector<SceneObject*> objects;
    std::vector<Component*> markers;
    std::vector<Component*> others;
    const auto attach = [&](int count) {
        for (int i = 0; i < count; ++i) {
            SceneObject& object = Root().CreateChild("Item");
            objects.push_back(&object);
            markers.push_back(&object.AddComponent<Inner::Marker>());
            others.push_back(&object.AddComponent<Other>());
        }
    };
    // Frees the objects `goes` picks by their position, requested last first or first first.
    const auto freeObjects = [&](auto&& goes, bool lastFirst) {
        // The picked positions are collected before anything is destroyed, so the order of the
        // requests can be turned around without touching the lists.
        std::vector<std::size_t> picked;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (goes(i)) {
                picked.push_back(i);
            }
        }
        if (lastFirst) {
            std::reverse(picked.begin(), picked.end());
        }
        for (const std::size_t i : picked) {
            objects[i]->Destroy();
        }
        Frames(1);
        for (auto* list : {&markers, &others}) {
            // The lists run in parallel with the objects, one entry each, so the same positions
            // are dropped from all of them. The count starts again for each list.
            std::size_t at = 0;
            std::erase_if(*list, [&](Component*) { return goes(at++); });
        }
        std::size_t at = 0;
        std::erase_if(objects, [&](SceneObject*) { return goes(at++); });
    };
    attach(3000);
    runtime.StartScene();

    // Of 3000 objects this frees 1000 (positions 1, 4, 7 and so on) and leaves 2000.
    freeObjects([](std::size_t i) { return i % 3 == 1; }, true);
    EXPECT_EQ(Of("Marker"), markers);
    attach(500);
    // Now 2500 objects are left, the 500 new ones last. Freeing the first 1200 leaves 800 old and
    // 500 new, so the order must hold across the two batches.
    freeObjects([](std::size_t i) { return i < 1200; }, false);
    EXPECT_EQ(Of("Marker"), markers);
    EXPECT_EQ(Of("Other"), others);
    freeObjects([](std::size_t) { return true; }, false);
    EXPECT_TRUE(Of("Marker").empty());
    EXPECT_TRUE(Of("Other").empty());
}

TEST(ComponentsByTypeName, DropsNamespacesAndTemplateArguments) {
    // The template argument has a :: of its own: cutting at the last one in the whole string would
    // leave "D>" instead of "View".
    EXPECT_EQ(ComponentsByType::ClassName("A::B::View<C::D>"), "View");
    EXPECT_EQ(ComponentsByType::ClassName("View"), "View");
}

}  // namespace
}  // namespace Engine
