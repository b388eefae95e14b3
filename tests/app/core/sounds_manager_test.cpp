/*
 * Tests how one sound level drives three things: the source's volume, the static on/off flag and
 * the stored preference. Clicks are counted in the audio history, so a suppressed click shows as
 * no new entry. The tests start the scene and set the level before any frame runs, so the default
 * applied in the first frame does not interfere.
 */
#include "app/core/sounds_manager.h"

#include <gtest/gtest.h>

#include "tests/support/app_scene_fixture.h"
#include "tests/support/param_names.h"

namespace Larkspur {
namespace {

class SoundsManagerTest : public Testing::AppSceneFixture {
protected:
    [[nodiscard]] std::size_t Clicks() const { return audio.History().size(); }
    // Reads the file itself and not the preferences in memory, which shows whether the setter has
    // already saved.
    [[nodiscard]] float StoredLevel() {
        std::string error;
        const auto entries = Engine::Preferences::ReadFile(preferences.File(), error);
        EXPECT_TRUE(entries.has_value()) << error;
        const auto it = entries->find("soundLv");
        EXPECT_NE(it, entries->end());
        // The expectation above does not end the function, so a missing key returns -1, which
        // equals no tested level.
        return it == entries->end() ? -1.0f : std::get<float>(it->second);
    }
};

TEST_F(SoundsManagerTest, SoundIsOffFromLaunchUntilTheLevelIsFirstSet) {
    runtime.StartScene();
    EXPECT_FALSE(SoundsManager::IsSoundOn());
    sounds->PlayClick();
    EXPECT_EQ(Clicks(), 0u);
}

struct LevelCase {
    float level;
    bool soundOn;
};

class SoundLevel : public SoundsManagerTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(SoundLevel, SetsTheVolumeTheFlagAndTheStoredLevel) {
    runtime.StartScene();
    sounds->SetSoundLevel(GetParam().level);
    EXPECT_FLOAT_EQ(sounds->SoundLevel(), GetParam().level);
    EXPECT_FLOAT_EQ(source->Volume(), GetParam().level);
    EXPECT_EQ(SoundsManager::IsSoundOn(), GetParam().soundOn);
    EXPECT_FLOAT_EQ(StoredLevel(), GetParam().level) << "on disk before the setter returns";
    sounds->PlayClick();
    EXPECT_EQ(Clicks(), GetParam().soundOn ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Levels, SoundLevel,
                         ::testing::Values(LevelCase{0.0f, false}, LevelCase{0.5f, true},
                                           LevelCase{1.0f, true}),
                         [](const ::testing::TestParamInfo<LevelCase>& testCase) {
                             return "Level" + Engine::Testing::ParamName(testCase.param.level);
                         });

// The flag can be changed apart from the level: 0.5 stays in both places, and the flag alone must
// block the click.
TEST_F(SoundsManagerTest, SwitchingSoundOffLeavesVolumeAndStoredLevelAlone) {
    runtime.StartScene();
    sounds->SetSoundLevel(0.5f);
    SoundsManager::SetIsSoundOn(false);
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(StoredLevel(), 0.5f);
    sounds->PlayClick();
    EXPECT_EQ(Clicks(), 0u);
}

// A click made while the source is busy is dropped, not queued: the history holds one entry before
// the wait and two after the third call.
TEST_F(SoundsManagerTest, AClickNeverStartsOverASoundOfTheSameSource) {
    runtime.StartScene();
    sounds->SetSoundLevel(1.0f);
    sounds->PlayClick();
    sounds->PlayClick();  // the first click (0.1 s) is still sounding
    EXPECT_EQ(Clicks(), 1u);
    Frames(7);  // 7/60 s > 0.1 s
    sounds->PlayClick();
    EXPECT_EQ(Clicks(), 2u);
    EXPECT_EQ(audio.History().back().clip, "sounds/click.wav");
}

}  // namespace
}  // namespace Larkspur
