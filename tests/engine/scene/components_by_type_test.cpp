#include "engine/scene/components_by_type.h"

#include <gtest/gtest.h>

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
        const auto* found = runtime.Components().Find(name);
        return found == nullptr ? std::vector<Component*>{} : *found;
    }
};

TEST_F(ComponentsByTypeTest, ClassesAreFoundByEitherNameInTheOrderAttached) {
    SceneObject& b = Root().CreateChild("B");
    SceneObject& a = Root().CreateChild("A");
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
    runtime.GetLifecycle().RequestDestroy(alone);
    Frames(1);
    EXPECT_EQ(Of("Marker"), (std::vector<Component*>{&kept}));
    EXPECT_TRUE(Of("Other").empty());
}

TEST(ComponentsByTypeName, DropsNamespacesAndTemplateArguments) {
    EXPECT_EQ(ComponentsByType::ClassName("A::B::View<C::D>"), "View");
    EXPECT_EQ(ComponentsByType::ClassName("View"), "View");
}

}  // namespace
}  // namespace Engine
