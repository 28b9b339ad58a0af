// The level map: the pages laid over twelve recycled page objects, locked
// and open levels, the marker's walk after a win, the play dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ScreenTestKit.hpp"
#include "level/GameEvents.hpp"
#include "platform/DrawList.hpp"
#include "platform/GameObject.hpp"
#include "platform/Sprite.hpp"
#include "shell/BranchPairSetup.hpp"
#include "shell/LevelSelectController.hpp"
#include "shell/MapLayout.hpp"
#include "shell/ProgressSaver.hpp"
#include "shell/SelectLevel.hpp"
#include "shell/ShellPopup.hpp"

namespace {

// Gives null when the scene has no MapCanvas or the canvas lacks the controller, so it is of use
// only after LevelSelect has opened.
LevelSelectController* Map(ScreenKit& k) {
    hp::GameObject* canvas = k.engine.scene().Find("MapCanvas");
    return canvas ? canvas->GetComponent<LevelSelectController>() : nullptr;
}

// Starts at 2 because level 1 is open without a key. Unlock(k, 3) writes LevelUnlocked-2 and
// LevelUnlocked-3; an upTo of 1 writes nothing. The tests call it before opening the map.
void Unlock(ScreenKit& k, int upTo) {
    for (int n = 2; n <= upTo; ++n) k.store.SetInt("LevelUnlocked-" + std::to_string(n), 1);
}

hp::Vec2 MarkerAt(LevelSelectController* map) {
    return map->SquirrelIcon->transform.localPosition.xy();
}

TEST(LevelMap, OnlyOpenLevelsTakeTapsAndShowTheirStars) {
    ScreenKit k;
    Unlock(k, 3);
    k.store.SetInt("LevelStar-1", 3);
    k.store.SetInt("LevelStar-2", 2);
    k.Open("LevelSelect");
    LevelSelectController* map = Map(k);
    ASSERT_NE(map, nullptr);
    struct Case {
        int level;
        bool open;
        const char* stars;
    } cases[] = {{1, true, "map/stars_3"}, {2, true, "map/stars_2"}, {3, true, "map/stars_0"},
                 {4, false, nullptr}};
    for (const Case& c : cases) {
        SelectLevel* b = map->ButtonOf(c.level);
        ASSERT_NE(b, nullptr) << c.level;
        EXPECT_EQ(b->unlocked(), c.open) << c.level;
        if (c.stars) {
            EXPECT_EQ(b->StarContainer->sprite, c.stars) << c.level;
        }
    }
    EXPECT_EQ(map->ButtonOf(3)->gameObject()->GetComponent<hp::SpriteRenderer>()->sprite,
              "map/level_current");  // the highest open level
    // The sum of the saved stars: 3 for level 1, 2 for level 2 and none for level 3.
    EXPECT_EQ(map->StarCounterDisplay->text, "5");
}

TEST(LevelMap, ScrollingToTheTopLoadsTheLastPageAndHidesWhatLiesPastLevel230) {
    ScreenKit k;
    k.Open("LevelSelect");
    LevelSelectController* map = Map(k);
    k.TickSeconds(0.8);  // the fade-in
    BranchPairSetup* pages = map->mapLoader;
    EXPECT_EQ(pages->min, 0);
    // Up the map a few pages at a time, as a drag would go.
    for (int i = 0; i < 200 && pages->max < BranchPairSetup::MAXFULLMAP; ++i) {
        map->SetContentY(map->ContentY() - 300);
        k.Tick();
    }
    EXPECT_EQ(pages->max, BranchPairSetup::MAXFULLMAP);
    EXPECT_EQ(pages->min, BranchPairSetup::MAXFULLMAP + 1 - BranchPairSetup::NUMBER_OF_MAP_FILE);
    // Page 22 ends with level 230; page 23 would hold 231 to 240.
    hp::GameObject* page22 = pages->GroupList[22 % 12];
    EXPECT_TRUE(page22->child(9)->activeSelf());
    EXPECT_EQ(page22->child(9)->GetComponent<SelectLevel>()->ID, 230);
    hp::GameObject* page23 = pages->GroupList[23 % 12];
    for (int j = 0; j < 10; ++j) EXPECT_FALSE(page23->child(j)->activeSelf()) << 231 + j;
    // Three button groups around the view are active, no more.
    int active = 0;
    for (hp::GameObject* g : pages->GroupList) active += g->activeSelf();
    EXPECT_EQ(active, 3);
}

TEST(LevelMap, AWinOfAnOldLevelStillWalksTheMarkerOnAndQueuesTheNext) {
    ScreenKit k;
    Unlock(k, 9);
    // Level 5 won again: the win opens level 6 (already open) and Next asks
    // for its dialog.
    k.map().LastVisit = 5;
    GameEvents events;
    ProgressSaver keeping(events, k.engine);
    events.win.Emit({5, 1000, 1000, 2, 8});
    EXPECT_EQ(k.map().NewUnlockedLevel, 6);
    LevelSelectController::ShowPlayDialog(k.engine, 6);
    k.Open("LevelSelect");
    LevelSelectController* map = Map(k);
    EXPECT_EQ(MarkerAt(map), map->ButtonPosition(5) + MapLayout::MarkerOffset(5));
    ASSERT_TRUE(k.TickUntil([&] { return !map->FinishedMoveSquirrelIcon; }, 2));
    ASSERT_TRUE(k.TickUntil([&] { return map->ConfirmPlayMenu->IsOpen(); }, 3));
    EXPECT_EQ(MarkerAt(map), map->ButtonPosition(6) + MapLayout::MarkerOffset(6));
    EXPECT_EQ(map->LevelText->text, "Level 6");
}

TEST(LevelMap, TheLastLevelsWinOpensNothingAndTheMarkerStays) {
    ScreenKit k;
    GameEvents events;
    ProgressSaver keeping(events, k.engine);
    // The first value is the level and the fourth its stars, as the LevelStar-230 check shows. The
    // stars are saved even though there is no level 231 to open, and NewUnlockedLevel stays at -1,
    // meaning none.
    events.win.Emit({230, 5000, 5000, 3, 12});
    EXPECT_EQ(k.store.GetInt("LevelStar-230"), 3);
    EXPECT_FALSE(k.store.HasKey("LevelUnlocked-231"));
    EXPECT_EQ(k.map().NewUnlockedLevel, -1);
    EXPECT_FALSE(k.map().needUpdateMoveSquirrelIcon);
}

TEST(LevelMap, ALevelsDialogShowsItsBestStarsAndTheCoins) {
    ScreenKit k;
    Unlock(k, 4);
    k.store.SetInt("LevelStar-3", 2);
    k.store.SetInt("coin", 57);
    k.Open("LevelSelect");
    LevelSelectController* map = Map(k);
    k.TickSeconds(0.8);
    ASSERT_TRUE(k.Press("Level3"));
    ASSERT_TRUE(k.TickUntil([&] { return map->ConfirmPlayMenu->IsOpen(); }));
    EXPECT_EQ(map->LevelText->text, "Level 3");
    // Two saved stars light the first two of the three star objects, at indexes 0 and 1.
    EXPECT_TRUE(map->HighestStars[0]->activeSelf());
    EXPECT_TRUE(map->HighestStars[1]->activeSelf());
    EXPECT_FALSE(map->HighestStars[2]->activeSelf());
    EXPECT_EQ(map->PlayDialogRemailCoinText->text, "57");
    // Opening the dialog is enough to store the visited level; Play has not been pressed.
    EXPECT_EQ(k.store.GetInt("LastVisitedLevel"), 3);
    // The back key closes the dialog first, then goes home.
    k.Back();
    k.TickSeconds(0.5);
    EXPECT_FALSE(map->ConfirmPlayMenu->IsOpen());
    k.Back();
    ASSERT_TRUE(k.TickUntil([&] { return k.screen() == "HomeScene"; }));
}

TEST(LevelMap, ALockedLevelIgnoresTaps) {
    ScreenKit k;
    k.Open("LevelSelect");
    // Lets the fade-in pass, so that it cannot be the reason the button refuses the press.
    k.TickSeconds(0.8);
    // Press gives up after half a second without sending a tap, because the locked button never
    // becomes pressable.
    EXPECT_FALSE(k.Press("Level2", 0.5));
    EXPECT_FALSE(k.map().needShowPlayDialog);
}

}  // namespace

namespace {

hp::Rect Box(const hp::DrawItem& d) {
    return hp::Rect::FromCenter(d.center, d.size);
}

TEST(LevelMapLook, LevelButtonsNeverShowUnderTheTopBarsButtonsAndThePagesMeetWithoutAGap) {
    ScreenKit k;
    Unlock(k, 40);
    k.Open("LevelSelect");
    LevelSelectController* map = Map(k);
    ASSERT_NE(map, nullptr);
    k.TickSeconds(0.8);
    int looked = 0, cutOff = 0;
    for (int step = 0; step < 40; ++step) {
        map->SetContentY(-80.f * step);
        k.Tick();
        hp::DrawList list;
        list.Build(k.engine);
        std::vector<hp::Rect> top, pages;
        for (const hp::DrawItem& d : list.items()) {
            if (d.what == "ui/button/home" || d.what == "ui/button/shop" ||
                d.what == "map/star_counter")
                top.push_back(Box(d));
            // The pages in the scroll view (not the meadow behind it all).
            if (d.what.rfind("map/page_", 0) == 0 && d.clipped) pages.push_back(Box(d));
        }
        ASSERT_EQ(top.size(), 3u);
        for (const hp::DrawItem& d : list.items()) {
            if (d.what.rfind("map/level_", 0) != 0) continue;
            ++looked;
            ASSERT_TRUE(d.clipped);
            const hp::Rect shown = Box(d).Intersect(d.clip);
            if (shown.empty()) continue;
            cutOff += shown.height() < Box(d).height() - 0.5f;
            for (const hp::Rect& t : top) EXPECT_FALSE(shown.Overlaps(t)) << "step " << step;
        }
        // From the screen's bottom to the bar, every row of pixels is a page's.
        std::sort(pages.begin(), pages.end(),
                  [](const hp::Rect& a, const hp::Rect& b) { return a.yMax > b.yMax; });
        float covered = 800;  // pixels, y down: the screen's bottom
        for (const hp::Rect& p : pages)
            if (p.yMax >= covered - 0.01f && p.yMin < covered) covered = p.yMin;
        EXPECT_LE(covered, top[0].yMax) << "a gap between pages at step " << step;
    }
    EXPECT_GT(looked, 100);
    EXPECT_GT(cutOff, 0);  // some were there, cut off at the bar
}

TEST(LevelMapLook, TheMarkerStandsBesideItsNumberAndTheCurrentLookWalksWithIt) {
    ScreenKit k;
    Unlock(k, 5);
    k.map().LastVisit = 5;
    GameEvents events;
    ProgressSaver keeping(events, k.engine);
    events.win.Emit({5, 1000, 1000, 2, 8});  // level 6 opens
    k.Open("LevelSelect");
    LevelSelectController* map = Map(k);
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(k.TickUntil([&] { return !map->FinishedMoveSquirrelIcon; }, 2));
    ASSERT_TRUE(k.TickUntil([&] { return map->FinishedMoveSquirrelIcon; }, 3));
    auto look = [&](int level) {
        return map->ButtonOf(level)->gameObject()->GetComponent<hp::SpriteRenderer>()->sprite;
    };
    EXPECT_EQ(look(6), "map/level_current");
    EXPECT_EQ(look(5), "map/level_open");
    EXPECT_EQ(k.map().CurrentID, 6);
    // The pin and the number it marks do not meet, at every place of a page.
    for (int level = 1; level <= 10; ++level) {
        const hp::Rect pin = hp::Rect::FromCenter(
            map->ButtonPosition(level) + MapLayout::MarkerOffset(level), MapLayout::kMarkerSize);
        const hp::Rect number = hp::Rect::FromCenter(map->ButtonPosition(level), {48, 40});
        EXPECT_FALSE(pin.Overlaps(number)) << level;
        // And the pin stays on the page.
        EXPECT_LE(std::abs(map->ButtonPosition(level).x + MapLayout::MarkerOffset(level).x) +
                      MapLayout::kMarkerSize.x / 2,
                  MapLayout::kPageWidth / 2)
            << level;
    }
    // Opened again, the map shows the new level as the current one.
    k.Open("LevelSelect");
    map = Map(k);
    k.TickSeconds(1);
    EXPECT_EQ(look(6), "map/level_current");
    EXPECT_EQ(look(5), "map/level_open");
}

}  // namespace
