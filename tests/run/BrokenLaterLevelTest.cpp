// A broken level file takes that level and the later ones away, never the
// levels before it: they load, play and show on the map.
#include <gtest/gtest.h>

#include "run/RunHelpers.hpp"
#include "services/AppServices.hpp"
#include "shell/LevelSelectController.hpp"
#include "shell/SelectLevel.hpp"
#include "shell/Screens.hpp"
#include "shell/ShellState.hpp"
#include "platform/GameObject.hpp"
#include "platform/PreferenceStore.hpp"

namespace {

std::filesystem::path LaterBroken() {
    return std::filesystem::path(HATCHPOP_TEST_DATA) / "app" / "later_broken";
}

// One options object serves both runs. Level 1 is won with exit code 0 although an error event
// names Level_1_2.json; asking for level 2 itself gives exit code 2, with the file and
// "@remainingBubble" in the result's message.
TEST(BrokenLaterLevel, TheLevelsBeforeItStillPlayAndItSaysWhichFileIsBroken) {
    HeadlessOptions o;
    o.dataFolder = LaterBroken();
    o.bot = true;
    o.level = 1;
    const apptest::Run first = apptest::RunLevel(o);
    EXPECT_EQ(first.result.exitCode, 0) << first.result.message;
    // ASSERT rather than EXPECT, since the next check dereferences the pointer.
    ASSERT_NE(first.First("error"), nullptr);
    EXPECT_NE((*first.First("error"))["message"].get<std::string>().find("Level_1_2.json"),
              std::string::npos);
    EXPECT_EQ(first.result.result, "win");

    o.level = 2;
    const apptest::Run second = apptest::RunLevel(o);
    EXPECT_EQ(second.result.exitCode, 2);
    EXPECT_NE(second.result.message.find("Level_1_2.json"), std::string::npos);
    EXPECT_NE(second.result.message.find("@remainingBubble"), std::string::npos);
}

TEST(BrokenLaterLevel, TheMapKeepsTheLevelsPastTheBrokenFileLocked) {
    // Declared before the engine, which is handed its address, so the store is destroyed after it.
    hp::PreferenceStore store = hp::PreferenceStore::OpenInMemory();
    hp::Engine engine;
    engine.viewport = {0, 0, 480, 800};
    AppServices::UseStore(engine, &store);
    // The stored progress says levels 2 and 3 are unlocked; the map must still show them locked,
    // since just one level was loaded.
    store.SetInt("LevelUnlocked-2", 1);
    store.SetInt("LevelUnlocked-3", 1);
    ScreensOptions screens;
    screens.dataFolder = LaterBroken();
    RegisterScreens(engine, screens);
    engine.scenes.LoadScene("LoadingScene");
    // Set before the first tick, so the target is in place when the loading scene is ticked.
    AppServices::Of(engine).Shared<LoadingTarget>().NextSceneName = "LevelSelect";
    // Stops at the map or after 120 ticks (2 s), so a load that does not finish cannot hang the
    // test.
    for (int i = 0; i < 120 && engine.scenes.activeSceneName() != "LevelSelect"; ++i) engine.Tick();
    engine.Tick();
    const LevelShelf& shelf = AppServices::Of(engine).Shared<LevelShelf>();
    EXPECT_TRUE(shelf.checked);
    EXPECT_EQ(shelf.levelsLoaded, 1);
    EXPECT_NE(shelf.problem.find("Level_1_2.json"), std::string::npos);
    auto* map = engine.scene().Find("MapCanvas")->GetComponent<LevelSelectController>();
    EXPECT_TRUE(map->ButtonOf(1)->unlocked());
    EXPECT_FALSE(map->ButtonOf(2)->unlocked());
    EXPECT_FALSE(map->ButtonOf(3)->unlocked());
}

}  // namespace
