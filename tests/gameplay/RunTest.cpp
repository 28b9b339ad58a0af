// The level run: the set-up from the screen and the level file, the opening
// pan and its tap, "Ready...Go", the HUD, the banner and the dragon.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/GameSceneLayout.hpp"
#include "common/TestScreen.hpp"
#include "gameplay/GameplayScaler.hpp"
#include "platform/Animation.hpp"
#include "platform/Physics.hpp"

namespace {

// A board of mapSizeY rows: a full top row and a few colours under it, so
// the camera starts high above its resting place.
MapData TallLevel(int moves = 20) {
    std::vector<TestScreen::Cell> cells = TestScreen::TopRow(8, {0, 1, 2, 3});
    cells.push_back({5, 7, 1, 0, -1});
    MapData level = TestScreen::Level(cells, moves);
    level.bombFill = 0.25f;  // the red lantern takes part
    return level;
}

float CameraY(const TestScreen& s) {
    return s.camera->transform().position().y;
}

}  // namespace

TEST(LevelRun, TheScreenSetsWallsAndBubbleSizeSoTwelveBubblesSpanIt) {
    struct Case {
        float width, height;
    };
    for (Case k : {Case{480, 800}, Case{450, 800}, Case{600, 800}}) {
        hp::Engine engine;
        engine.viewport = {0, 0, k.width, k.height};
        GameSceneOptions opts;
        opts.dataFolder = std::string(HATCHPOP_TEST_DATA) + "/board/basic";
        opts.level = 1;
        ASSERT_TRUE(BuildGameScene(engine.scene(), opts));
        engine.Tick();  // the first frame starts the level
        const float half = k.width / k.height * 5;
        const LevelContext& level = LevelContext::Of(engine.scene());
        EXPECT_FLOAT_EQ(level.LeftWall, 0.05f - half);
        EXPECT_FLOAT_EQ(level.RightWall, half - 0.05f);
        EXPECT_FLOAT_EQ(level.BUBBLE_RADIUS * 12, 2 * half);
        EXPECT_FLOAT_EQ(level.BUBBLE_SCALE, level.BUBBLE_RADIUS / 0.6f);
        EXPECT_FLOAT_EQ(level.BUBBLE_COLLIDE_RADIUS, level.BUBBLE_RADIUS - 0.14f);
        EXPECT_TRUE(level.controller->CallStarted());
    }
}

TEST(LevelRun, TheRegisteredScreenPlaysTheCurrentLevelEachTimeItOpens) {
    hp::Engine engine;
    GameSceneOptions opts;
    opts.dataFolder = std::string(HATCHPOP_TEST_DATA) + "/board/basic";
    opts.level = 2;
    RegisterGameScene(engine, opts);
    auto levelPlayed = [&] {
        engine.scenes.LoadScene("GameScene");
        engine.Tick();  // builds and switches at the end of this tick
        engine.Tick();  // the first frame starts the level
        const GameplayController* c = LevelContext::Of(engine.scene()).controller;
        return c && c->Board() ? c->Board()->playedLevel() : 0;
    };
    EXPECT_EQ(levelPlayed(), 2);
    AppServices::Of(engine).globalData.SetCurrentLevel(3);  // the next level, as the win menu would
    EXPECT_EQ(levelPlayed(), 3);
}

TEST(LevelRun, TwentyMovesShowThirtyShotsBeforeAndAfterTheSlotsFill) {
    TestScreen s(TallLevel(20));
    EXPECT_EQ(s.controller->BubbleShoot(), 30);
    EXPECT_EQ(s.gameManager->RemainBubbleShoot, 30);
    EXPECT_EQ(s.controller->GetDisplay().txtRemain->text, "30");
    s.PlayUntilReady();
    ASSERT_TRUE(s.TickUntil(
        [&] { return s.controller->WaitingBubble() && s.controller->WaitingBubble() != s.controller->LoadedBubble(); }));
    s.Tick();
    EXPECT_EQ(s.gameManager->RemainBubbleShoot, 28);
    EXPECT_EQ(s.controller->GetDisplay().txtRemain->text, "30");
}

TEST(LevelRun, TheLevelFileFillsTheCountersAndTheStarMarkers) {
    MapData level = TallLevel(0);
    level.targets = {300, 600, 1200};
    level.bombFill = 0.25f;
    level.forcedFirstBubble = 2;
    level.forcedSecondBubble = 3;
    TestScreen s(level);
    EXPECT_EQ(s.controller->BubbleShoot(), 10);  // no moves still gives ten shots
    EXPECT_EQ(s.gameManager->forcedFirstBubble, 2);
    EXPECT_EQ(s.gameManager->forcedSecondBubble, 3);
    EXPECT_FLOAT_EQ(s.gameManager->bombFill, 0.25f);
    EXPECT_EQ(s.gameManager->targetPanda, level.target);
    EXPECT_EQ(s.controller->GetDisplay().txtTarget->text, "0/" + std::to_string(level.target));
    // The bar spans -60..60 and the third marker sits at its right end.
    EXPECT_FLOAT_EQ(s.controller->GetDisplay().StarTargetFlags[0]->transform.localPosition.x, -30);
    EXPECT_FLOAT_EQ(s.controller->GetDisplay().StarTargetFlags[1]->transform.localPosition.x, 0);
    EXPECT_FLOAT_EQ(s.controller->GetDisplay().StarTargetFlags[2]->transform.localPosition.x, 60);
}

TEST(LevelRun, ALevelWithoutStarScoresLeavesTheMarkersWhereTheyAre) {
    MapData level = TallLevel();
    level.targets = {0, 0, 0};
    TestScreen s(level);
    for (hp::GameObject* flag : s.controller->GetDisplay().StarTargetFlags)
        EXPECT_TRUE(std::isfinite(flag->transform.localPosition.x));
}

TEST(LevelRun, ACameraAlreadyAtRestEndsThePanAtOnce) {
    TestScreen s(TallLevel());
    s.camera->transform().setPosition({0, 0, -10});
    s.Tick();  // the pan starts with no way to go
    EXPECT_FLOAT_EQ(s.controller->StartDistance(), 0);
    ASSERT_TRUE(s.TickUntil([&] { return s.controller->GetDisplay().popup->activeSelf(); }, 2));
    EXPECT_TRUE(s.TickUntil([&] { return s.controller->GameStarted(); }, 1.5));
}

TEST(LevelRun, TheOpeningPanTakesItsTimeThenReadyGoThenPlay) {
    TestScreen s(TallLevel());
    const float startY = CameraY(s);
    ASSERT_GT(startY, 0);
    s.Tick();  // the board is built: the pan starts
    ASSERT_TRUE(s.controller->AllLoadingDone());
    EXPECT_FLOAT_EQ(s.controller->CamMoveTime(), 0.15f * 8);
    EXPECT_FLOAT_EQ(s.controller->StartDistance(), startY);
    const double panStart = s.engine.clock.time;

    s.TickSeconds(s.controller->CamMoveTime() - 0.05);
    EXPECT_GT(CameraY(s), 0);
    EXPECT_FALSE(s.controller->StartGamePhase1Ended());
    ASSERT_TRUE(s.TickUntil([&] { return s.controller->GetDisplay().popup->activeSelf(); }, 1));
    EXPECT_FLOAT_EQ(CameraY(s), 0);
    EXPECT_TRUE(s.controller->StartGamePhase1Ended());
    EXPECT_NEAR(s.engine.clock.time - panStart, s.controller->CamMoveTime(), 0.05);
    EXPECT_TRUE(s.bottles->bottleRed->gameObject()->activeSelf());  // its fill value is set
    EXPECT_EQ(s.controller->GetDisplay().popup->child(2)->GetComponent<hp::TextRenderer>()->text,
              "Ready...Go");

    // Shooting is allowed 1.4 s after the banner: not at 1.35 s, at 1.45 s.
    s.TickSeconds(1.35);
    EXPECT_FALSE(s.controller->GameStarted());
    s.TickSeconds(0.1);
    EXPECT_TRUE(s.controller->GameStarted());
}

TEST(LevelRun, ATapDuringThePanHurriesItToFourTimesItsSpeed) {
    TestScreen s(TallLevel());
    s.Tick();
    s.TickSeconds(0.3);
    const float y = CameraY(s);
    const float speed = s.controller->StartDistance() / s.controller->CamMoveTime();
    s.TouchBegan({0, 0, 0});
    EXPECT_TRUE(s.controller->StartGamePhase1Ended());
    // The rest of the way takes a quarter of the time it would have taken.
    const double rest = y / speed * 0.25;
    const double tapped = s.engine.clock.time;
    ASSERT_TRUE(s.TickUntil([&] { return CameraY(s) == 0; }, 2));
    EXPECT_NEAR(s.engine.clock.time - tapped, rest, 0.04);
    ASSERT_TRUE(s.TickUntil([&] { return s.controller->GetDisplay().popup->activeSelf(); }, 1));
    EXPECT_TRUE(s.TickUntil([&] { return s.controller->GameStarted(); }, 1.5));
}

TEST(LevelRun, ATapBeforeTheBoardIsBuiltDoesNothing) {
    TestScreen s(TallLevel());
    s.board->didFinishLoading = false;  // as while a board is still being built
    s.TouchBegan({0, 0, 0});
    s.Press({0, 0, 0});
    s.TickSeconds(0.5);
    EXPECT_FALSE(s.controller->AllLoadingDone());
    // Once it is built the pan starts, unhurried by the earlier taps.
    s.board->didFinishLoading = true;
    s.Tick();
    EXPECT_TRUE(s.controller->AllLoadingDone());
    s.TickSeconds(0.3);
    EXPECT_FALSE(s.controller->StartGamePhase1Ended());
    EXPECT_GT(CameraY(s), 0);
}

TEST(LevelRun, PressesDuringThePanAndReadyGoNeitherAimNorShoot) {
    TestScreen s(TallLevel());
    s.Tick();
    s.TouchBegan({0, 0, 0});  // hurries the pan
    ASSERT_TRUE(s.TickUntil([&] { return s.controller->GetDisplay().popup->activeSelf(); }, 2));
    for (int i = 0; i < 3; ++i) {
        s.Throw(90);
        s.TickSeconds(0.3);
    }
    EXPECT_FALSE(s.controller->GameStarted());
    EXPECT_EQ(s.controller->ShootCount(), 0);
    EXPECT_FALSE(s.controller->IsUsingArrow());
    EXPECT_TRUE(s.controller->FlyingBubbles().empty());
}

TEST(LevelRun, TheLowShotsFlagFollowsTheCounter) {
    TestScreen s(TallLevel());
    s.PlayUntilReady();
    s.Throw(90);  // the warning comes only once a shot has gone
    ASSERT_TRUE(s.TickUntil([&] { return s.ShotReady(); }));
    ASSERT_EQ(s.controller->ShootCount(), 1);
    s.gameManager->RemainBubbleShoot = 8;
    s.Tick();
    EXPECT_TRUE(s.controller->Has10MovesLeft());
    // Shots added back above the line: the flag clears and the dragon idles.
    s.controller->SetAnimation(Const::Momy_State_Buon);
    s.gameManager->RemainBubbleShoot = 12;
    s.Tick();
    EXPECT_FALSE(s.controller->Has10MovesLeft());
    EXPECT_EQ(s.controller->GetDisplay().skeAnim->AnimationName, Const::Momy_State_DungYen);
}

TEST(LevelRun, TheBannerShowsItsIconAndSlidesInAndOut) {
    TestScreen s(TallLevel());
    s.PlayUntilReady();  // "Ready...Go" has come and gone
    s.TickSeconds(0.1);
    ASSERT_FALSE(s.controller->GetDisplay().popup->activeSelf());
    hp::GameObject* icons = s.controller->GetDisplay().popup->child(1);
    hp::GameObject* text = s.controller->GetDisplay().popup->child(2);

    s.controller->showPopup("You win", true, false);
    EXPECT_TRUE(icons->activeSelf());
    EXPECT_TRUE(icons->child(0)->activeSelf());
    EXPECT_FALSE(icons->child(1)->activeSelf());
    EXPECT_FLOAT_EQ(text->transform.localPosition.x, 75);
    EXPECT_EQ(text->GetComponent<hp::TextRenderer>()->text, "You win");
    EXPECT_FLOAT_EQ(s.controller->GetDisplay().popup->transform.position().x, -5);

    s.TickSeconds(0.4);
    EXPECT_NEAR(s.controller->GetDisplay().popup->transform.position().x, 0, 1e-4);
    s.TickSeconds(0.95);  // still there just before the slide-out ends
    EXPECT_TRUE(s.controller->GetDisplay().popup->activeSelf());
    s.TickSeconds(0.1);
    EXPECT_FALSE(s.controller->GetDisplay().popup->activeSelf());
    EXPECT_NEAR(s.controller->GetDisplay().popup->transform.position().x, 5, 1e-4);

    s.controller->showPopup("You lose", false, true);
    EXPECT_FALSE(icons->child(0)->activeSelf());
    EXPECT_TRUE(icons->child(1)->activeSelf());
    s.controller->showPopup("10 Moves Left");
    EXPECT_FALSE(icons->activeSelf());
    EXPECT_FLOAT_EQ(text->transform.localPosition.x, 0);
}

TEST(LevelRun, ANewBannerIsNotSwitchedOffByTheOldOnesSlideOut) {
    TestScreen s(TallLevel());
    s.PlayUntilReady();
    s.controller->showPopup("10 Moves Left");
    s.TickSeconds(1.0);
    s.controller->showPopup("You win", true);
    s.TickSeconds(0.6);  // the first banner's slide-out would have ended by now
    EXPECT_TRUE(s.controller->GetDisplay().popup->activeSelf());
    EXPECT_NEAR(s.controller->GetDisplay().popup->transform.position().x, 0, 1e-4);
}

TEST(LevelRun, TheDragonPlaysNamedAnimations) {
    TestScreen s(TallLevel());
    s.controller->SetAnimation(Const::Momy_State_NemBong, false);
    EXPECT_EQ(s.controller->GetDisplay().skeAnim->AnimationName, Const::Momy_State_NemBong);
    EXPECT_FALSE(s.controller->GetDisplay().skeAnim->loop);
    s.controller->SetAnimation("");
    EXPECT_EQ(s.controller->GetDisplay().skeAnim->AnimationName, Const::Momy_State_NemBong);
    for (const std::string& name :
         {Const::Momy_State_DungYen, Const::Momy_State_NemBong, Const::Momy_State_Vui,
          Const::Momy_State_Buon, Const::Momy_State_NguocMatLen})
        EXPECT_TRUE(s.controller->GetDisplay().skeAnim->HasAnimation(name)) << name;
}

TEST(LevelRun, ScalersStretchTheLayoutToTheScreen) {
    struct Case {
        GameplayScaler::ScalePolicy policy;
        float width, height;
        hp::Vec3 scale;
    };
    const Case cases[] = {
        {GameplayScaler::ScalePolicy::WIDTH_ONLY, 450, 800, {450.f / 480.f, 1, 1}},
        {GameplayScaler::ScalePolicy::BOTH_SIDE, 450, 800, {450.f / 480.f, 450.f / 480.f, 1}},
        // Both terms follow the height: the layout's own 800/480, whatever the screen.
        {GameplayScaler::ScalePolicy::HEIGHT_ONLY, 450, 800, {1, 800.f / 480.f, 1}},
        {GameplayScaler::ScalePolicy::HEIGHT_ONLY, 700, 1000, {1, 800.f / 480.f, 1}},
    };
    for (const Case& k : cases) {
        hp::Engine engine;
        engine.viewport = {0, 0, k.width, k.height};
        engine.scene().CreateObject("Main Camera")->AddComponent<hp::Camera>()->orthographicSize =
            5;
        hp::GameObject* obj = engine.scene().CreateObject("Scaled");
        obj->AddComponent<GameplayScaler>(k.policy);
        EXPECT_NEAR(obj->transform.localScale.x, k.scale.x, 1e-5);
        EXPECT_NEAR(obj->transform.localScale.y, k.scale.y, 1e-5);
        EXPECT_FLOAT_EQ(obj->transform.localScale.z, 1);
        EXPECT_FLOAT_EQ(LevelContext::Of(engine.scene()).LeftWall, 0.1f - k.width / k.height * 5);
    }
}

TEST(LevelRun, TheLayoutKeepsTheAreasApartAndTheBoardAboveTheShooter) {
    const GameSceneLayout L;
    // The aiming area ends above the loaded slot, the swap area lies below it.
    EXPECT_LT(L.loadedPosition.y, L.touchableCenter.y - L.touchableSize.y / 2);
    EXPECT_LT(L.swapCenter.y + L.swapSize.y / 2, L.touchableCenter.y - L.touchableSize.y / 2);
    EXPECT_LT(L.loadedPosition.y, LevelContext().BotLimit);
    // The HUD strip (canvas) starts above where the top row rests.
    EXPECT_GT((L.hudBarPosition.y - L.hudBarSize.y / 2) * GameSceneLayout::kCanvasUnit,
              3.2f + 0.5f);
}
