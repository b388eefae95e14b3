/*
 * Checks a registry that makes components from names and finds the name for a given instance.
 * Registering a type ties its name to a factory and to an instance test, and the lookups answer
 * from those entries. The engine's own registration call is then checked against a list of names
 * that must be known.
 */
#include "engine/scene/component_registry.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/register_engine_components.h"

namespace Engine {
namespace {

class Base : public Component {};
class Derived : public Base {};

TEST(ComponentRegistryTest, MakesByNameAndNamesAnInstanceByItsExactType) {
    ComponentRegistry registry;
    registry.Register<Base>("Base");
    registry.Register<Derived>("Derived");
    auto made = registry.Create("Derived");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<Derived*>(made.get()), nullptr);
    EXPECT_EQ(registry.NameOf(*made), "Derived");
    EXPECT_EQ(registry.NameOf(Base{}), "Base");
    // The instance test follows inheritance, so a Derived passes as a Base, while NameOf goes by
    // the exact type.
    EXPECT_TRUE(registry.Find("Base")->isInstance(*made));
    EXPECT_FALSE(registry.Find("Derived")->isInstance(Base{}));
    EXPECT_EQ(registry.Create("Nope"), nullptr);
    // A type that was not registered gives an empty name rather than an error.
    EXPECT_EQ(registry.NameOf(Component{}), "");
}

TEST(ComponentRegistryTest, RefusesANameOrATypeTwice) {
    ComponentRegistry registry;
    registry.Register<Base>("Base");
    EXPECT_THROW(registry.Register<Derived>("Base"), std::invalid_argument);
    // The type is the clash here: one type under two names would leave NameOf without a single
    // answer.
    EXPECT_THROW(registry.Register<Base>("Other"), std::invalid_argument);
}

TEST(ComponentRegistryTest, KnowsTheEngineTypes) {
    ComponentRegistry registry;
    RegisterEngineComponents(registry);
    for (const char* name :
         {"Button", "Toggle", "ToggleGroup", "Image", "RichText", "ScrollRect", "ScrollSnap",
          "RectTransform", "Canvas", "ContentSizeFitter", "AudioSource"}) {
        EXPECT_NE(registry.Find(name), nullptr) << name;
    }
}

}  // namespace
}  // namespace Engine
