#include "app/ui/items/mod_state_view.h"

#include <gtest/gtest.h>

#include "app/ui/items/favourite_star.h"
#include "app/ui/items/installed_mark.h"
#include "engine/ui/toggle.h"
#include "tests/support/screen_scene.h"

namespace Larkspur::UI::Items {
namespace {

// A description page's star and badge for mod 1, on a page that is hidden at the start.
class ModStateViewTest : public Larkspur::Testing::ScreenScene {
protected:
    ModStateViewTest() : page(Root().CreateChild("Page")) {
        page.SetActive(false);
        toggle = &page.AddComponent<Engine::Toggle>();
        page.AddComponent<FavouriteStar>().modId = 1;
        auto& mark = page.AddComponent<InstalledMark>();
        mark.modId = 1;
        mark.label = &page.CreateChild("Badge");
        mark.label->SetActive(false);
        StartScene();
    }

    [[nodiscard]] Mods::Favourites& Favourites() {
        return runtime.Services().Resolve<Mods::Favourites>();
    }
    [[nodiscard]] Mods::InstalledMarks& Marks() {
        return runtime.Services().Resolve<Mods::InstalledMarks>();
    }

    Engine::SceneObject& page;
    Engine::Toggle* toggle = nullptr;
};

// What changed while the page was hidden shows when it is shown; while it is shown, a change
// shows at once; hidden, it holds no listener.
TEST_F(ModStateViewTest, ListensWhileShownAndCatchesUpWhenShown) {
    const std::size_t favouritesListeners = Favourites().OnChanged().Count();
    const std::size_t marksListeners = Marks().OnChanged().Count();
    Favourites().SetFavourite(1, true);
    Marks().Record(1, Mods::InstallWay::Automatic);

    page.SetActive(true);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(page.Child(0).ActiveSelf());
    EXPECT_EQ(Favourites().OnChanged().Count(), favouritesListeners + 1);
    EXPECT_EQ(Marks().OnChanged().Count(), marksListeners + 1);

    Favourites().SetFavourite(1, false);
    EXPECT_FALSE(toggle->IsOn());
    Favourites().SetFavourite(0, true);  // another mod's
    EXPECT_FALSE(toggle->IsOn());

    page.SetActive(false);
    EXPECT_EQ(Favourites().OnChanged().Count(), favouritesListeners);
    EXPECT_EQ(Marks().OnChanged().Count(), marksListeners);
}

}  // namespace
}  // namespace Larkspur::UI::Items
