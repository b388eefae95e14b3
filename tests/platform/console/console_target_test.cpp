/*
 * Checks how a target typed at the console becomes an object or component of the scene, and what
 * the message says when it cannot. Resolve parses the text and looks it up from the scene root;
 * tables of targets then compare the resulting path, or a part of the message. An index after a
 * type counts components in scene order, unless a source that makes entries on request is
 * registered for that type. ItemView is looked up both ways: the scene holds three, the source
 * claims six.
 */
#include "platform/console/console_target.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/scene/indexed_components.h"

#include "tests/support/console_scene.h"

namespace Larkspur::Platform::Console::Testing {
namespace {

class ConsoleTarget : public ConsoleScene {
protected:
    // Parsing and lookup both write their reason into error, so a test reads one string whichever
    // of them refused. The runtime goes along because the sources of entries made on request are
    // registered there.
    std::optional<Resolved> Resolve(const std::string& text, std::string& error) {
        const auto target = ParseTarget(text, error);
        if (!target) {
            return std::nullopt;
        }
        return ResolveTarget(Root(), *target, error, &runtime);
    }
};

// Items made on request: entry i gets an ItemView under /Canvas/Made when first asked for;
// odd entries are not shown.
class MadeItems final : public Engine::IndexedComponentSource {
public:
    explicit MadeItems(Engine::SceneObject& parent) : parent(parent) {}
    [[nodiscard]] std::size_t IndexedCount() const override { return 6; }
    [[nodiscard]] Engine::Component* MakeOrFind(std::size_t index) override {
        // Null means in range but not shown, which has its own message: ItemView[3] is "not
        // shown", while ItemView[6] is out of range.
        if (index % 2 == 1) {
            return nullptr;
        }
        // An entry is made once and kept, so asking for ItemView[4] twice gives the same component
        // and no second child.
        if (made[index] == nullptr) {
            made[index] =
                &parent.CreateChild("Made" + std::to_string(index)).AddComponent<ItemView>();
        }
        return made[index];
    }
    Engine::SceneObject& parent;
    std::array<ItemView*, 6> made{};
};

struct Hit {
    const char* target;
    const char* path;     // the object it names
    bool namesComponent;  // whether it resolved to a component, not only an object
};

TEST_F(ConsoleTarget, TargetsNameTheObjectOfTheirComponentOrField) {
    // A field leads to the object it refers to, not to the one holding the field: ItemView[1] is
    // the item in /Canvas/List, but ItemView[1].button is on /Canvas/Menu/Play. A path or an
    // object field such as panel leaves the component null.
    const Hit cases[] = {
        {"MenuView", "/Canvas/Menu", true},
        {"MenuView[0]", "/Canvas/Menu", true},
        {"Larkspur::Platform::Console::Testing::MenuView", "/Canvas/Menu", true},
        {"MenuView.playButton", "/Canvas/Menu/Play", true},
        {"MenuView.title", "/Canvas/Menu/Title", true},
        {"MenuView.panel", "/Canvas/Menu/Panel", false},
        {"MenuView.items[1]", "/Canvas/Menu/Locked", true},
        {"ItemView", "/Canvas/Hidden/Item", true},  // inactive ones count, in scene order
        {"ItemView[1]", "/Canvas/List/Item", true},
        {"ItemView[0].button", "/Canvas/Hidden/Item", true},
        {"ItemView[1].button", "/Canvas/Menu/Play", true},
        {"Button[1]", "/Canvas/Menu/Locked", true},
        {"RichText[1]", "/Canvas/Menu/Title", true},
        {"/Canvas/Menu/Play", "/Canvas/Menu/Play", false},
        {"/Canvas/Hidden/Item", "/Canvas/Hidden/Item", false},
        {"/Canvas/Menu/", "/Canvas/Menu", false},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto resolved = Resolve(c.target, error);
        ASSERT_TRUE(resolved.has_value()) << c.target << ": " << error;
        EXPECT_EQ(resolved->object->Path(), c.path) << c.target;
        EXPECT_EQ(resolved->component != nullptr, c.namesComponent) << c.target;
    }
}

TEST_F(ConsoleTarget, ATypeMadeOnRequestMeansItsSourcesEntry) {
    MadeItems source(Root().CreateChild("Made"));
    runtime.IndexedSources().Add("ItemView", source);
    std::string error;
    const auto four = Resolve("ItemView[4]", error);
    ASSERT_TRUE(four.has_value()) << error;
    EXPECT_EQ(four->object->Path(), "/Made/Made4");
    EXPECT_EQ(Resolve("ItemView[4]", error)->component, four->component);
    EXPECT_FALSE(Resolve("ItemView[3]", error).has_value());
    EXPECT_NE(error.find("ItemView[3] is not shown"), std::string::npos) << error;
    EXPECT_FALSE(Resolve("ItemView[6]", error).has_value());
    EXPECT_NE(error.find("there are 6 entries for ItemView, so index 6 is out of range"),
              std::string::npos)
        << error;
    // Without the source the index counts scene components again, so 1 is the item in
    // /Canvas/List; with it, entry 1 is odd and would not be shown. The runtime belongs to the
    // fixture and outlives this local source.
    runtime.IndexedSources().Remove("ItemView", source);
    EXPECT_EQ(Resolve("ItemView[1]", error)->object->Path(), "/Canvas/List/Item");
}

TEST_F(ConsoleTarget, AFieldOfAnObjectFieldIsLookedUpOnThatObjectsComponents) {
    std::string error;
    // The panel is an object field; its object carries no component with that field.
    const auto viaObject = Resolve("MenuView.panel.playButton", error);
    // The message speaks of all the object's components, because an object field names no single
    // one; a step through a component, as in ItemView[1].button.playButton, names that component's
    // type instead.
    EXPECT_FALSE(viaObject.has_value());
    EXPECT_NE(error.find("none of its components has a field 'playButton'"), std::string::npos)
        << error;
}

struct Miss {
    const char* target;
    const char* error;
};

TEST_F(ConsoleTarget, TargetsThatNameNothingOrSeveralObjectsSaySo) {
    // The messages put in the index that was left out: "MenuView.unset" is reported as
    // MenuView[0].unset.
    const Miss cases[] = {
        {"MainMenuView", "no component of type MainMenuView in the scene"},
        {"ItemView[3]", "there are 3 components of type ItemView, so index 3 is out of range"},
        {"MenuView[1]", "there is 1 component of type MenuView, so index 1 is out of range"},
        {"MenuView.nothing",
         "MenuView has no reference field 'nothing' (its reference fields: playButton, title, "
         "panel, unset, items)"},
        {"MenuView.unset", "MenuView[0].unset is not set (null)"},
        {"ItemView[2].button", "ItemView[2].button is not set (null)"},
        {"MenuView.items", "MenuView[0].items is a list of 2; pick one with items[i]"},
        {"MenuView.items[2]", "MenuView[0].items holds 2 entries, so index 2 is out of range"},
        {"MenuView.title[0]", "MenuView[0].title is a single reference, not a list"},
        {"/Canvas/Nowhere", "no object named 'Nowhere' under /Canvas"},
        {"/Stage", "no object named 'Stage' under the scene root"},
        {"/Canvas/List/Item", "2 objects named 'Item' under /Canvas/List"},
        {"Button.", "a field name must follow '.'"},
        {"ItemView[1].button.playButton", "Button has no reference field 'playButton'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Resolve(c.target, error).has_value()) << c.target;
        EXPECT_NE(error.find(c.error), std::string::npos)
            << c.target << "\n  message: " << error << "\n  wanted:  " << c.error;
    }
}

TEST_F(ConsoleTarget, DestroyedComponentsNoLongerCount) {
    // The scene starts with three ItemViews, so index 2 is valid until this one goes; a frame runs
    // before the count is checked.
    Root().Find("Canvas/List")->Child(1).Destroy();
    Frames(1);
    std::string error;
    EXPECT_FALSE(Resolve("ItemView[2]", error).has_value());
    EXPECT_NE(error.find("there are 2 components"), std::string::npos) << error;
}

TEST(ComponentTypeName, DropsNamespacesAndTemplateArguments) {
    MenuView view;
    EXPECT_EQ(ComponentTypeName(view), "MenuView");
}

}  // namespace
}  // namespace Larkspur::Platform::Console::Testing
