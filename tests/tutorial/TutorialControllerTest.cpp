// The lessons on a level: which show at which moment, what each dismissal
// waits for and holds back meanwhile, the free booster, the lantern fills
// and the arrows.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "LessonKit.hpp"
#include "boosters/CoinManager.hpp"
#include "gameplay/GameState.hpp"
#include "leveldata/MapDataList.hpp"

namespace {

using Moment = TutorialAppear;
using Method = DismissMethod;

// Four lessons are loaded on each of three levels, and only those matching the level's world,
// index and moment may show. Level 3 shares index 3 with level 23 but lies in world 1, so matching
// on the index alone would wrongly show lessons there.
TEST(Lessons, ShowOnTheirWorldIndexAndMomentOnly) {
    struct Case {
        int level;
        int world, index;  // of the level's number
        const char* readyGo;
        const char* firstThrow;
    } cases[] = {
        {23, 3, 3, "A lesson of world 3, index 3", "thrown in world 3, index 3"},
        {30, 3, 10, "A lesson of world 3, index 10", ""},
        {3, 1, 3, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Ten levels make a world and the index runs from 1 to 10, so level 30 is world 3, index
        // 10 (2 * 10 + 10), not index 0 of world 4.
        EXPECT_EQ(MapDataList::WorldOf(c.level), c.world);
        EXPECT_EQ(MapDataList::IndexOf(c.level), c.index);
        TutorialItem thrown = Lesson(3, 3, Moment::afterFirstThrow, Method::afterClick, false);
        thrown.text = "thrown in world 3, index 3";
        LessonLevel l({Lesson(3, 3, Moment::afterReadyGo, Method::afterClick, false),
                       Lesson(3, 10, Moment::afterReadyGo, Method::afterClick, false), thrown,
                       Lesson(3, 3, Moment::onWinEvent, Method::afterClick, false)},
                      c.level);
        l.Ready();
        // The panel holds its text already broken into lines, so the expected text goes through
        // the same Wrap before it is compared.
        EXPECT_EQ(l.panel->PanelShown() ? l.panel->Text() : "", TutorialPanel::Wrap(c.readyGo, 22));
        l.FirstThrow();  // its press dismissed the first lesson
        EXPECT_EQ(l.panel->PanelShown() ? l.panel->Text() : "",
                  TutorialPanel::Wrap(c.firstThrow, 22));
        // The messages are counted as well as the panel read: a lesson shown too early and then
        // replaced would leave no trace on the panel. The lesson for onWinEvent must not have been
        // announced by now.
        EXPECT_EQ(l.shown.size(), (*c.readyGo ? 1u : 0u) + (*c.firstThrow ? 1u : 0u));
    }
}

// What each dismissal waits for, what it holds back meanwhile and what ends it.
TEST(Lessons, EveryDismissalWaitsForItsOwnAnswerAndHoldsBackTheRest) {
    struct Case {
        Method method;
        // Three separate holds: blocksAim means a press starts no aim, pauseInert that the pause
        // button is not interactable, pauseHeld that a request to pause is refused. The click
        // lessons tell the last two apart, for their button stays interactable while the pause is
        // still held back.
        bool blocksAim, pauseInert, pauseHeld;
        std::function<void(LessonLevel&)> answer;
        const char* by;
    } cases[] = {
        {Method::afterClick, false, false, true,
         [](LessonLevel& l) { l.s->Press(l.s->AtAngle(60)); }, "click"},
        // Only a touch: five seconds pass and it stays.
        {Method::eitherFiveSecondOrClick, false, false, true,
         [](LessonLevel& l) {
             l.s->TickSeconds(8);
             EXPECT_TRUE(l.panel->PanelShown());
             l.s->Press(l.s->AtAngle(60));
         },
         "click"},
        {Method::swapClick, true, true, true, [](LessonLevel& l) { l.Tap(l.s->SwapPoint()); },
         "swap"},
        // A lantern that is not full offers a fill in the shop's buy popup.
        {Method::buySomething, true, true, true, [](LessonLevel& l) { l.TapLantern(3); }, "shop"},
        // It waits for nothing: it only stays a while.
        {Method::afterFiveSecond, false, false, false,
         [](LessonLevel& l) { l.s->TickSeconds(5.5); }, "time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TutorialController::MethodName(c.method));
        LessonLevel l({Lesson(1, 3, Moment::afterReadyGo, c.method)}, 3);
        l.Ready();
        ASSERT_EQ(l.shown.size(), 1u);
        EXPECT_EQ(l.lessons->BlocksAim(), c.blocksAim);
        EXPECT_EQ(l.PauseTakes(), !c.pauseInert);
        EXPECT_EQ(l.lessons->BlocksPause(), c.pauseHeld);
        if (c.pauseHeld) {  // the back key pauses nothing while the lesson waits
            l.Back();
            // Time passes before the check so that a pause that came a little after the key would
            // be caught too.
            l.s->TickSeconds(0.4);
            EXPECT_FALSE(l.s->controller->GamePaused());
        }
        if (c.blocksAim) {
            // This press is made at an angle that would otherwise aim. It is released before the
            // case's own answer, so that the answer starts as a fresh gesture.
            l.s->Press(l.s->AtAngle(60));
            EXPECT_FALSE(l.s->controller->IsUsingArrow());
            l.s->Release(l.s->Outside());
        }
        c.answer(l);
        // The hide message is awaited first, for up to three seconds, since an answer such as the
        // swap takes time to finish. The panel and the pause are checked a little later still,
        // when both must be free again.
        ASSERT_TRUE(l.s->TickUntil([&] { return !l.hidden.empty(); }, 3)) << "never hidden";
        EXPECT_EQ(l.hidden[0], std::string("afterReadyGo by ") + c.by);
        l.s->TickSeconds(0.4);
        EXPECT_FALSE(l.panel->PanelShown());
        EXPECT_TRUE(l.PauseTakes());
        EXPECT_FALSE(l.lessons->BlocksPause());
    }
}

TEST(Lessons, ASwapLessonKeepsThePauseInertUntilTheSwapAndThenPausesAgain) {
    LessonLevel l({Lesson(1, 3, Moment::afterReadyGo, Method::swapClick)}, 3);
    l.Ready();
    // Waiting alone must not free the button: only the swap ends this lesson.
    l.s->TickSeconds(3);
    EXPECT_FALSE(l.PauseTakes());
    l.s->shell->PauseGame();  // what the button and the back key call
    EXPECT_FALSE(l.s->controller->GamePaused());
    l.Tap(l.s->SwapPoint());
    EXPECT_FALSE(l.PauseTakes());  // until the swap is done and the lesson hidden
    ASSERT_TRUE(l.s->TickUntil([&] { return l.PauseTakes(); }, 2));
    EXPECT_EQ(l.hidden, std::vector<std::string>{"afterReadyGo by swap"});
    // The same key that a waiting lesson refuses must work again once it is hidden, which shows
    // that the hold was lifted and not just the button redrawn.
    l.Back();
    l.s->TickSeconds(0.4);
    EXPECT_TRUE(l.s->controller->GamePaused());
}

// Two lessons work as a pair here: the laternFill one only fills the lanterns, and the
// afterFirstThrow one shows and waits. Their flags must name the same lanterns, or the player
// would be asked to use one that was never filled.
TEST(Lessons, ALanternLessonFillsItsLanternsAndWaitsForEachToBeUsed) {
    TutorialItem fill = Lesson(1, 5, Moment::laternFill, Method::laternToFill, false);
    // fillBomb goes with the red lantern and fillSnake with the green one. The board starts both
    // at a tenth, so a fill of 0.99 after the throw can only come from the lesson.
    fill.fillBomb = fill.fillSnake = true;
    TutorialItem use = Lesson(1, 5, Moment::afterFirstThrow, Method::laternToFill);
    use.fillBomb = use.fillSnake = true;
    LessonLevel l({fill, use}, 5);
    l.Ready();
    EXPECT_TRUE(l.shown.empty());
    l.FirstThrow();
    // The lanterns are full at once: only the lesson on using them shows.
    EXPECT_EQ(l.shown, (std::vector<std::string>{"afterFirstThrow"}));
    EXPECT_EQ(l.panel->Text(), TutorialPanel::Wrap(use.text, TutorialPanel::kLineChars));
    EXPECT_GE(l.Lantern(Bottle::Red)->fill(), 0.99f);
    EXPECT_GE(l.Lantern(Bottle::Green)->fill(), 0.99f);
    // FillLantern counts the lanterns still to be used. It goes from 2 to 1 with the red tap, and
    // the lesson hides only after the green one.
    EXPECT_EQ(l.lessons->FillLantern, 2);
    ASSERT_EQ(l.panel->ArrowsShown().size(), 1u);  // level 5's arrow: left of the red lantern
    EXPECT_EQ(l.panel->ArrowsShown()[0]->target(), l.Lantern(Bottle::Red)->gameObject());
    EXPECT_FALSE(l.PauseTakes());
    // The shooter must be loaded before the press, or the missing aim could be put down to an
    // empty shooter and not to the lesson.
    EXPECT_TRUE(l.s->TickUntil([&] { return l.s->ShotReady(); }));
    l.s->Press(l.s->AtAngle(60));
    EXPECT_FALSE(l.s->controller->IsUsingArrow());  // no aim until the lanterns are used
    l.s->Release(l.s->Outside());

    l.TapLantern(Bottle::Red);
    l.s->TickSeconds(2.3);  // the element is on the shot
    EXPECT_EQ(l.lessons->FillLantern, 1);
    EXPECT_TRUE(l.hidden.empty());
    l.TapLantern(Bottle::Green);
    l.s->TickSeconds(2.3);
    EXPECT_EQ(l.hidden, (std::vector<std::string>{"afterFirstThrow by lantern"}));
    EXPECT_TRUE(l.PauseTakes());
    // No shot is thrown between the two taps, so both elements land on the same loaded bubble and
    // join into one combined effect.
    EXPECT_EQ(l.s->controller->LoadedBubble()->effectID, Const::Combine2_Fire_Vine);
}

TEST(Lessons, ALessonThatComesUpDuringThePauseNeverKeepsThePlayerThere) {
    TutorialItem use = Lesson(1, 5, Moment::afterFirstThrow, Method::laternToFill);
    use.fillBomb = true;
    TutorialItem fill = use;
    fill.tutorialAppear = Moment::laternFill;
    LessonLevel l({fill, use}, 5);
    l.Ready();
    l.s->Throw(90);
    l.s->shell->PauseGame();  // paused at once: the lessons come half a second later
    ASSERT_TRUE(l.s->controller->GamePaused());
    // The lessons' delay runs on while the game is paused, so the lesson comes up behind the
    // pause. One message is expected, as the fill lesson stays silent when a lesson on using the
    // lanterns follows it.
    l.s->TickSeconds(1.5);
    ASSERT_EQ(l.shown.size(), 1u);
    // PauseGame is a toggle, and this second call resumes. A waiting lesson may refuse to start a
    // pause but must let one end, or the player would be stuck: paused, with no way to reach the
    // lantern that the lesson wants.
    l.s->shell->PauseGame();
    EXPECT_FALSE(l.s->controller->GamePaused());
    EXPECT_FALSE(l.PauseTakes());  // the lesson still waits for its lantern
}

TEST(Lessons, ALanternTheLevelDoesNotShowIsNotWaitedFor) {
    TutorialItem fill = Lesson(1, 5, Moment::laternFill, Method::laternToFill, false);
    fill.fillBomb = fill.fillFirework = true;  // the level has no yellow lantern
    TutorialItem use = fill;
    use.tutorialAppear = Moment::afterFirstThrow;
    LessonLevel l({fill, use}, 5);
    l.Ready();
    l.FirstThrow();
    // Two lanterns are named but only the red one is on show, so the count starts at 1. Had yellow
    // been counted, it would start at 2, and the tap on red would leave 1 that no tap could clear.
    EXPECT_EQ(l.lessons->FillLantern, 1);
    l.TapLantern(Bottle::Red);
    l.s->TickSeconds(2.3);
    EXPECT_EQ(l.hidden, (std::vector<std::string>{"afterFirstThrow by lantern"}));
}

// One lesson at a time, whatever comes at one moment; a lantern-fill lesson
// with no lesson on using the lanterns behind it still shows; no lesson
// comes once the level has ended.
TEST(Lessons, OneLessonAtATimeAndNoneAboutWhatIsDone) {
    TutorialItem first = Lesson(1, 5, Moment::afterReadyGo, Method::afterClick, false);
    first.text = "the first";
    TutorialItem second = first;
    second.text = "the second";
    LessonLevel two({first, second}, 5);
    two.Ready();
    // Both lessons announce themselves, and the earlier one is then reported hidden as replaced.
    // Anyone pairing shown with hidden messages can therefore rely on each replaced lesson having
    // its own end.
    EXPECT_EQ(two.shown, (std::vector<std::string>{"afterReadyGo", "afterReadyGo"}));
    EXPECT_EQ(two.hidden, (std::vector<std::string>{"afterReadyGo by replaced"}));
    EXPECT_EQ(two.lessons->onScreen().size(), 1u);
    EXPECT_EQ(two.panel->Text(), "the second");

    TutorialItem fill = Lesson(1, 5, Moment::laternFill, Method::laternToFill, false);
    fill.fillBomb = true;
    LessonLevel alone({fill}, 5);
    alone.Ready();
    alone.FirstThrow();
    EXPECT_EQ(alone.shown, (std::vector<std::string>{"laternFill"}));
    EXPECT_GE(alone.Lantern(Bottle::Red)->fill(), 0.99f);

    LessonLevel ended({first}, 5);
    // The lesson matches level 5 and this moment, so it would show if the level were still
    // running. ShowTutorial is called directly to leave the ended level as the only reason for
    // silence.
    ended.s->controller->EndTheGame();
    ended.lessons->ShowTutorial(5, Moment::afterReadyGo);
    EXPECT_TRUE(ended.shown.empty());
    EXPECT_FALSE(ended.panel->PanelShown());
}

TEST(Lessons, ARainbowLessonGivesOneRainbowTheFirstTimeOnly) {
    struct Case {
        int level;
        const char* why;
    } cases[] = {{3, "the lesson's gift"}, {12, "the bar gives it first, the same keys"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The store outlives both runs and is handed to each level. With a fresh store per run, a
        // gift given twice would go unnoticed.
        hp::PreferenceStore store = hp::PreferenceStore::OpenInMemory();
        for (int run = 0; run < 2; ++run) {
            TutorialItem gift = Lesson(MapDataList::WorldOf(c.level), MapDataList::IndexOf(c.level),
                                       Moment::afterReadyGo, Method::afterClick);
            gift.sui = "RainbowBubble";
            MapData level = LessonLevel::Board();
            // The level must offer the rainbow for its button to be on the bar, where the count is
            // read below.
            level.suiTypes = {Const::suiType_Rainbow};
            LessonLevel l({gift}, c.level, level, &store);
            l.Ready();
            // Shown again in the same run, it gives nothing more.
            l.lessons->ShowTutorial(c.level, Moment::afterReadyGo);
            EXPECT_EQ(CoinManager::Stock(store, RAINBOW), 1) << "run " << run;
            // The promotion key records that the gift was made. The lesson and the bar share it,
            // so whichever comes first gives the one rainbow and the other gives nothing: the
            // stock stays at 1 after both runs.
            EXPECT_EQ(store.GetInt(BoosterKinds::Of(RAINBOW).promotion), 1);
            const BoosterManager::BarButton& button = l.s->level().booster->buttons[RAINBOW];
            EXPECT_EQ(button.count->text, "1");
        }
    }
}

TEST(Lessons, ALessonWithNothingToPointAtShowsNoArrowButStillWaits) {
    struct Case {
        const char* what;
        int level;
        std::vector<TestScreen::Cell> board;
    } cases[] = {
        {"level 11 has no arrow placement", 11, {}},
        {"level 1's cell (5, 1) is empty", 1, {{5, 3, 0, 0, -1}, {6, 3, 1, 0, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case without cells of its own plays on the kit's full board.
        MapData level =
            c.board.empty() ? LessonLevel::Board() : TestScreen::Level(c.board, 20, 0, 1);
        // The lesson keeps its default arrow entry, so a missing arrow comes from the level's
        // placement or the empty cell, not from the lesson.
        LessonLevel l({Lesson(MapDataList::WorldOf(c.level), MapDataList::IndexOf(c.level),
                              Moment::afterReadyGo, Method::afterClick)},
                      c.level, level);
        l.Ready();
        EXPECT_TRUE(l.panel->PanelShown());
        EXPECT_TRUE(l.panel->ArrowsShown().empty());
        l.s->TickSeconds(10);
        EXPECT_TRUE(l.panel->PanelShown());
        EXPECT_TRUE(l.hidden.empty());
        l.s->Press(l.s->AtAngle(60));
        l.s->TickSeconds(0.5);
        EXPECT_EQ(l.hidden, std::vector<std::string>{"afterReadyGo by click"});
        EXPECT_FALSE(l.panel->PanelShown());
    }
}

TEST(Lessons, ArrowsStandBesideTheirTargetsAndGoWithTheLesson) {
    struct Case {
        int level;
        Moment moment;
        size_t arrows;
        hp::Vec3 offset;  // from the first target
    } cases[] = {
        {1, Moment::afterReadyGo, 1, {0, -0.5f, 0}},      // below the bubble in (5, 1)
        {2, Moment::afterReadyGo, 1, {-0.5f, 0, 0}},      // left of the shots left
        {10, Moment::afterFirstThrow, 2, {-0.5f, 0, 0}},  // left of red, right of green
        {12, Moment::afterReadyGo, 1, {0, 0.5f, 0}},      // above the rainbow button
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        MapData level = LessonLevel::Board();
        level.suiTypes = {Const::suiType_Rainbow};
        TutorialItem lesson = Lesson(MapDataList::WorldOf(c.level), MapDataList::IndexOf(c.level),
                                     c.moment, Method::afterClick);
        // The entries are all copies of one that names the board, yet level 2's arrow stands by
        // the shots left: where arrows go is settled by the level, not by these entries.
        lesson.tutorialArrows.resize(c.arrows, lesson.tutorialArrows[0]);
        LessonLevel l({lesson}, c.level, level);
        l.Ready();
        if (c.moment == Moment::afterFirstThrow) l.FirstThrow();
        const auto arrows = l.panel->ArrowsShown();
        ASSERT_EQ(arrows.size(), c.arrows);
        const hp::Vec3 rest = arrows[0]->RestPosition();
        const hp::Vec3 target = arrows[0]->target()->transform.position();
        EXPECT_NEAR(rest.x - target.x, c.offset.x, 1e-4);
        EXPECT_NEAR(rest.y - target.y, c.offset.y, 1e-4);
        // It nods toward the target and back, never past its side.
        float nearest = 1;
        // An arrow rests 0.5 from its target. Over sixty ticks its closest approach must fall
        // between 0.3 and 0.4, so it moves in by 0.1 to 0.2 and never reaches the target.
        for (int i = 0; i < 60; ++i) {
            l.s->Tick();
            const hp::Vec3 at = arrows[0]->transform().position();
            nearest = std::min(nearest, std::hypot(at.x - target.x, at.y - target.y));
        }
        EXPECT_LT(nearest, 0.4f);
        EXPECT_GT(nearest, 0.3f);
        l.s->Press(l.s->AtAngle(60));
        l.s->TickSeconds(0.5);
        EXPECT_TRUE(l.panel->ArrowsShown().empty());
    }
}

// A swap lesson is left unanswered on purpose, so that only the end of the level can hide it.
TEST(Lessons, ALessonStillOnShowGoesWhenTheLevelEnds) {
    LessonLevel l({Lesson(1, 3, Moment::afterReadyGo, Method::swapClick)}, 3);
    l.Ready();
    // The level is marked completed by hand before the victory is announced, which spares the test
    // from clearing a board.
    l.s->gameManager->isCompleted = true;
    l.s->controller->AnnounceVictory();
    ASSERT_TRUE(l.s->TickUntil([&] { return !l.hidden.empty(); }, 5));
    EXPECT_EQ(l.hidden[0], "afterReadyGo by levelEnd");
    l.s->TickSeconds(0.4);
    EXPECT_FALSE(l.panel->PanelShown());
}

}  // namespace
