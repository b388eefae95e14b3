/*
 * Moves children of one parent to the end of its child list and reads the order back as one string
 * of their names, which also shows whether the others kept their places.
 */
#include "engine/scene/scene_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/runtime_fixture.h"

namespace Engine {
namespace {

class SceneObjectOrderTest : public Testing::RuntimeFixture {
protected:
    [[nodiscard]] static std::string Order(const SceneObject& parent) {
        std::string out;
        for (const auto& child : parent.Children()) {
            out += child->Name();
        }
        return out;
    }
};

TEST_F(SceneObjectOrderTest, SetAsLastSiblingMovesOnlyThatChildToTheEnd) {
    SceneObject& parent = Root().CreateChild("P");
    SceneObject& a = parent.CreateChild("a");
    parent.CreateChild("b");
    parent.CreateChild("c");
    a.SetAsLastSibling();
    EXPECT_EQ(Order(parent), "bca");
    EXPECT_EQ(&parent.Child(2), &a) << "the same object, not a copy";
    a.SetAsLastSibling();
    EXPECT_EQ(Order(parent), "bca") << "the last stays last";
    // In "bca" index 1 is c; taking it out and putting it last gives "bac", so a moves up from
    // index 2 to 1.
    parent.Child(1).SetAsLastSibling();
    EXPECT_EQ(Order(parent), "bac");
    Root().SetAsLastSibling();  // the root has no siblings: nothing happens
}

}  // namespace
}  // namespace Engine
