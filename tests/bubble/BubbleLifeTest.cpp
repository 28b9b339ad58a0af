// How a bubble's life ends or changes: points, pops, falls, the victory
// shoot-up, unlocking, thawing, the freed baby, the death bubble, gifts.
#include <gtest/gtest.h>

#include "bubble/BubbleTestScene.hpp"
#include "leveldata/GlobalData.hpp"
#include "platform/Physics.hpp"

#include <set>

namespace {

// The table covers both sorts of points. For popped reds, 30 at one scored shot, 70 at three and
// 150 at seven fit 10 + 20 per shot of the streak, but eight and twelve both give 90, so the climb
// does not go on. For dropped bubbles the dropping shots count instead: the baby gains 100 between
// two and three of them.
TEST(BubblePoints, ByKindStreakAndDrops) {
    struct PointCase {
        const char* what;
        int id, sub;
        bool dropped;
        int scored, droppedShots;
        int points;
    };
    const PointCase cases[] = {
        {"red popped, first of a streak", 1, 0, false, 1, 0, 30},
        {"red popped, third", 1, 0, false, 3, 0, 70},
        {"red popped, seventh", 1, 0, false, 7, 0, 150},
        {"red popped, eighth", 1, 0, false, 8, 0, 90},
        {"red popped, twelfth", 1, 0, false, 12, 0, 90},
        {"metal popped, first", 10, 0, false, 1, 0, 80},
        {"lock popped, second", 19, 0, false, 2, 0, 100},
        {"baby popped, first", 2, 51, false, 1, 0, 510},
        {"red dropped, two dropping shots", 1, 0, true, 5, 2, 260},
        {"metal dropped, none", 10, 0, true, 5, 0, 100},
        {"baby dropped, two dropping shots", 1, 51, true, 5, 2, 710},
        {"baby dropped, three dropping shots", 1, 51, true, 5, 3, 810},
    };
    // All cases share one scene, so each sets the streak counts before it asks for points; nothing
    // carries over from the case before.
    BubbleTestScene t;
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.what);
        Bubble* b = t.NewBubble(c.id, c.sub);
        t.controller->SetShotStreak(c.scored, c.droppedShots);
        // The second argument is 99 in every case, so the expected points differ only through the
        // kind, the figure, the streak and the drops.
        EXPECT_EQ(b->CalculatePoint(c.dropped, 99), c.points);
    }
}

// The delay comes from dieDelayCount, and the checks at 0.29 s and 0.31 s close in on it from both
// sides. The bubble is marked at once, but it stays visible and scores nothing until the delay is
// over. The 70 points belong to the third scored shot of a streak: 10 + 3 * 20.
TEST(BubbleKill, PopsAfterItsDelayWithPointsSoundAndExplosion) {
    BubbleTestScene t;
    t.controller->SetShotStreak(3, t.controller->ShootDropedCount());
    Bubble* b = t.OnBoard(4, 5, 1);
    b->dieDelayCount = 0.3f;
    // Copied before the kill, because the bubble is back in the pool with its defaults by the time
    // the explosion's place is compared.
    const hp::Vec3 at = b->transform().position();
    const double start = t.now();
    t.controller->StartSequence(b->Kill(1));
    EXPECT_TRUE(b->markedToKill);
    t.RunUntil(start, 0.29);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_EQ(t.manager->CurrentScore, 0);
    t.RunUntil(start, 0.31);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(t.manager->CurrentScore, 70);
    EXPECT_EQ(t.audio.Count("sfxPop"), 1);
    auto pops = t.ShownPieces(0);
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_FLOAT_EQ(pops[0]->transform.position().x, at.x);
    EXPECT_FLOAT_EQ(pops[0]->transform.position().y, at.y);
    // Back in the pool with its defaults.
    EXPECT_EQ(b->gameObject()->parent(), t.pool->gameObject());
    // A pooled bubble must not keep its old cell, kind or kill mark, or the next user of the same
    // object would start out with them.
    EXPECT_EQ(b->_positionX, -1);
    EXPECT_EQ(b->ID, 0);
    EXPECT_FALSE(b->markedToKill);
}

TEST(BubbleKill, AnInnerColourGoesBackToThePoolWithItsBubble) {
    BubbleTestScene t;
    Bubble* ice = t.OnBoard(4, 5, 12, 0, 2);
    // The inner colour is remembered here because the test still needs the object after the ice
    // bubble has been recycled.
    hp::GameObject* inner = ice->AccessoryPart;
    t.controller->StartSequence(ice->Kill(1));
    t.Frames(2);
    EXPECT_FALSE(ice->gameObject()->activeSelf());
    auto* mark = inner->GetComponent<MSprite>();
    EXPECT_FALSE(mark->isInUsed);
    // Asking the pool for colour 2 and getting the very same object shows that the inner colour
    // was really returned and can be handed out again.
    EXPECT_EQ(t.pool->GetBubbleSpriteByID(2), inner);
    // The ice pops with its own animation.
    EXPECT_EQ(t.ShownPieces(Const::Anim_Ice_Break).size(), 1u);
}

// Opening has two parts with different timing. All partners change their ID in the frame of the
// pop, so matching by colour can use them straight away, while their chains break one by one.
// Partner c has no inner colour and ends with ID 0.
TEST(BubbleKill, LockOpensItsPartnersOneAfterAnother) {
    BubbleTestScene t;
    Bubble* lock = t.OnBoard(5, 5, 19, 0, 1);
    Bubble* a = t.OnBoard(4, 5, 16, 0, 2);
    Bubble* b = t.OnBoard(6, 5, 35, 0, 3);
    Bubble* c = t.OnBoard(7, 5, 38, 0, 0);
    // The links run both ways: the lock lists its partners in the order in which they will open,
    // and each partner lists the lock.
    lock->ChainList = {a, b, c};
    for (Bubble* p : {a, b, c}) p->ChainList = {lock};
    // Kept because b's AccessoryPart becomes null when its chain breaks. The same object must then
    // turn up as b's ShowingPart, moved over and not replaced by a new one.
    hp::GameObject* bColour = b->AccessoryPart;

    t.controller->StartSequence(lock->Kill(1));
    t.Frames(1);  // the pop starts: every partner takes its inner colour at once
    EXPECT_FALSE(lock->gameObject()->activeSelf());
    EXPECT_EQ(a->ID, 2);
    EXPECT_EQ(b->ID, 3);
    EXPECT_EQ(c->ID, 0);
    EXPECT_EQ(b->ShowingPart, bColour);
    EXPECT_EQ(bColour->parent(), b->gameObject());
    // The lock's own break and the first partner's in that frame, then one
    // more every 0.02 s in list order.
    EXPECT_EQ(t.ShownPieces(Const::Anim_chain_Explosion).size(), 2u);
    // A partner's AccessoryPart goes in the same frame as its own break animation, so these
    // pointers show whose turn has come: a is done while b still waits.
    EXPECT_EQ(a->AccessoryPart, nullptr);
    EXPECT_NE(b->AccessoryPart, nullptr);
    t.Frames(1);
    EXPECT_EQ(t.ShownPieces(Const::Anim_chain_Explosion).size(), 3u);
    EXPECT_EQ(b->AccessoryPart, nullptr);
    EXPECT_NE(c->AccessoryPart, nullptr);
    t.Frames(1);
    EXPECT_EQ(t.ShownPieces(Const::Anim_chain_Explosion).size(), 4u);
    EXPECT_EQ(c->AccessoryPart, nullptr);
    // Opened partners sit as plain colour bubbles.
    EXPECT_EQ(BubbleTestScene::Picture(b->ShowingPart), "bubble/3");
    EXPECT_FLOAT_EQ(b->ShowingPart->transform.localPosition.z, 0);
    EXPECT_TRUE(b->gameObject()->activeSelf());
}

TEST(BubbleKill, DeathBubbleEndsTheLevelWhileBabiesRemain) {
    BubbleTestScene t;
    // One of two babies is still missing, which is what makes the death bubble end the level here.
    // With result equal to targetPanda it would pop like a plain bubble.
    t.manager->targetPanda = 2;
    t.manager->result = 1;
    // Set to a value other than zero so that the check for 0 at the end proves that ending the
    // level cleared the waiting time.
    t.controller->SetWaitToFinishTime(3);
    Bubble* death = t.OnBoard(4, 5, 13);
    const double start = t.now();
    t.controller->StartSequence(death->Kill(1));
    t.Frames(1);
    EXPECT_FALSE(death->gameObject()->activeSelf());
    // The level counts as ended in the first frame, but State stays 0 for about 2.2 s before it
    // becomes 4. Code that reads only State would take the level to be still running during that
    // time.
    EXPECT_TRUE(t.controller->GameEnded());
    EXPECT_EQ(t.audio.Count("sfxDeathActive"), 1);
    EXPECT_EQ(t.audio.Count("sfxDeathHit"), 1);
    EXPECT_EQ(t.audio.Count("sfxPop"), 0);
    t.RunUntil(start, 2.19);
    EXPECT_EQ(t.controller->State(), 0);
    t.RunUntil(start, 2.25);
    EXPECT_EQ(t.controller->State(), 4);
    EXPECT_EQ(t.controller->WaitToFinishTime(), 0);
    // A second death bubble does nothing more once the level has ended.
    Bubble* again = t.OnBoard(6, 5, 13);
    // Called directly, without a kill, to test ActiveDeath's own guard. The sound count stays at
    // one because the level had already ended.
    again->ActiveDeath();
    EXPECT_EQ(t.audio.Count("sfxDeathHit"), 1);
}

TEST(BubbleKill, DeathBubblePopsPlainlyOnceEveryBabyIsFree) {
    BubbleTestScene t;
    t.manager->targetPanda = 2;
    // With result equal to targetPanda no baby is left to lose, so neither the end of the level
    // nor the death sounds may be triggered.
    t.manager->result = 2;
    Bubble* death = t.OnBoard(4, 5, 13);
    t.controller->StartSequence(death->Kill(1));
    t.Frames(1);
    EXPECT_FALSE(death->gameObject()->activeSelf());
    EXPECT_FALSE(t.controller->GameEnded());
    EXPECT_EQ(t.audio.Count("sfxPop"), 1);
    EXPECT_EQ(t.audio.Count("sfxDeathActive"), 0);
}

// One effectID of 3 plays two effects in turn. The shot's object has to stay active during the
// fire, although its picture is hidden, and it is released only when the water starts. No pop
// sound is played at any point.
TEST(BubbleKill, FireAndWaterShotBurnsThenWashesThreeRows) {
    BubbleTestScene t;
    Bubble* shot = t.OnBoard(5, 4, 2);
    shot->effectID = 3;
    const double start = t.now();
    t.controller->StartSequence(shot->Kill(1));
    t.Frames(1);
    EXPECT_FALSE(shot->ShowingPart->activeSelf());  // hidden while its effect plays
    EXPECT_TRUE(shot->gameObject()->activeSelf());
    EXPECT_EQ(t.audio.Count("sfxEffect1"), 1);  // fire
    // The 19 pieces are the shot's own cell, the 6 cells around it and the 12 around those.
    EXPECT_EQ(t.ShownPieces(1).size(), 19u);    // three rings of fire balls
    t.RunUntil(start, 0.84);
    EXPECT_EQ(t.audio.Count("sfxEffect3"), 0);
    t.RunUntil(start, 0.88);
    EXPECT_EQ(t.audio.Count("sfxEffect3"), 1);  // water
    EXPECT_FALSE(shot->gameObject()->activeSelf());
    // Once the fire has burnt out: water from the shot's column to both
    // edges (columns 0 to 12), on rows 3 to 5.
    t.RunUntil(start, 1.95);
    // A set keeps each cell once, so pieces that overlap do not matter. The comparison checks the
    // covered area and not the number of pieces: 3 rows of 13 columns make 39 cells. Each piece
    // must also be water, so a fire ball left over at this time fails the test.
    std::set<std::pair<int, int>> cells;
    for (hp::GameObject* piece : t.ShownPieces(1)) {
        EXPECT_EQ(BubbleTestScene::StateOf(piece), "WaterExplore");
        const Cell cell = t.CellOf(piece->transform.localPosition);
        cells.insert({cell.x, cell.y});
    }
    std::set<std::pair<int, int>> expected;
    for (int row = 3; row <= 5; ++row)
        for (int col = 0; col <= 12; ++col) expected.insert({col, row});
    EXPECT_EQ(cells, expected);
    EXPECT_EQ(t.audio.Count("sfxPop"), 0);
}

TEST(BubbleKill, ABumperLostShotPopsWithoutItsElement) {
    BubbleTestScene t;
    Bubble* shot = t.OnBoard(5, 4, 2);
    shot->effectID = 3;
    // The forced kill has to win over effectID, which is set to the same 3 that burns and washes
    // in the test above.
    shot->isForceKill = true;
    t.controller->StartSequence(shot->Kill(1));
    t.Frames(1);
    EXPECT_FALSE(shot->gameObject()->activeSelf());
    EXPECT_EQ(t.audio.Count("sfxPop"), 1);
    EXPECT_EQ(t.audio.Count("sfxEffect1"), 0);
    EXPECT_TRUE(t.ShownPieces(1).empty());
}

// The pop waits for the cloud's fade to finish, about 0.9 s. Bubble and cloud are both still
// active at 0.88 s and both gone at 0.95 s, with the pop sound played once.
TEST(BubbleKill, SmokeFadesBeforeThePop) {
    BubbleTestScene t;
    Bubble* smoke = t.OnBoard(4, 5, 72);
    hp::GameObject* cloud = smoke->ShowingPart->child(0);
    const double start = t.now();
    t.controller->StartSequence(smoke->Kill(1));
    t.Frames(1);
    EXPECT_EQ(cloud->GetComponent<hp::SkeletonAnimation>()->AnimationName, "smoke_bubble_fade_out");
    t.RunUntil(start, 0.88);
    EXPECT_TRUE(cloud->activeSelf());
    EXPECT_TRUE(smoke->gameObject()->activeSelf());
    t.RunUntil(start, 0.95);
    EXPECT_FALSE(cloud->activeSelf());
    EXPECT_FALSE(smoke->gameObject()->activeSelf());
    EXPECT_EQ(t.audio.Count("sfxPop"), 1);
}

TEST(BubbleKill, APoppedLanternDrainDrainsTheLanterns) {
    BubbleTestScene t;
    t.manager->bombFill = 0.25f;  // the red lantern is in use
    Bottle* red = t.screen.redBottle;
    ASSERT_NE(red, nullptr);
    // The lantern starts full so that any draining shows as a value below 1. The plain bubble is
    // popped first as a control; after the drain the fill would already be lower and could not
    // show that a plain pop leaves it alone.
    red->itemOn->fillAmount = 1;
    Bubble* plain = t.OnBoard(6, 5, Const::Normal_Red);
    Bubble* drain = t.OnBoard(4, 5, Const::LanternDrain);
    t.controller->StartSequence(plain->Kill(1));
    t.Frames(3);
    EXPECT_FLOAT_EQ(red->itemOn->fillAmount, 1) << "a plain pop leaves the lanterns";
    t.controller->StartSequence(drain->Kill(1));
    t.Frames(3);
    EXPECT_LT(red->itemOn->fillAmount, 1);
}

// Reporting a pop and scoring it are separate steps. The kill event still carries the points, 10
// with no streak to add to them, but without a level run nobody adds them to CurrentScore.
TEST(BubbleKill, WithoutALevelRunAPopIsReportedAndScoresNothing) {
    BubbleTestScene t;
    Bubble* b = t.OnBoard(4, 5, Const::Normal_Red);
    std::vector<int> reported;
    hp::Connection kills = t.screen.level().events.kill.Connect(
        [&reported](const GameEvents::Pop& p) { reported.push_back(p.points); });
    t.screen.listRunner->controller = nullptr;  // the harness's stand-in no longer asks it
    t.scene().Destroy(t.controller->gameObject());
    t.Frames(1);
    ASSERT_EQ(t.screen.level().run, nullptr);
    // The pool runs the kill because the controller, which runs it in the other tests, has been
    // destroyed. From here on t.controller must not be used.
    t.pool->StartSequence(b->Kill(1));
    t.Frames(2);
    EXPECT_FALSE(b->gameObject()->activeSelf()) << "it popped";
    EXPECT_EQ(reported, std::vector<int>{10}) << "the first pop of no streak";
    EXPECT_EQ(t.manager->CurrentScore, 0);
}

// The baby leaves its bubble before the bubble is recycled and then goes its own way: shrink,
// short wait, flight to CFP, and destruction some time after it lands. The level is completed by
// the landing, not by the pop, so isCompleted is still false when the flight sets off.
TEST(BubbleKill, FreedBabyFliesHome) {
    BubbleTestScene t;
    GameplayController::Display display = t.controller->GetDisplay();
    display.CFP = t.scene().CreateObject("CFP");
    display.CFP->transform.localPosition = {1.5f, -3, 0};
    t.controller->SetDisplay(display);
    t.manager->targetPanda = 1;
    t.manager->result = 1;  // counted when it was listed
    Bubble* b = t.OnBoard(4, 5, 1, 51);
    hp::GameObject* baby = b->AccessoryPart;
    // The baby is destroyed at the end of the test, when the raw pointer is no longer usable. The
    // reference turns null at that point and can be checked.
    hp::Ref<hp::GameObject> babyRef(baby);
    const double start = t.now();
    t.controller->StartSequence(b->Kill(1));
    t.Frames(1);
    // Detached from the bubble, since a child of an inactive object would not be shown and the
    // baby has to stay visible after the pop.
    EXPECT_EQ(baby->parent(), nullptr);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(baby->GetComponent<hp::SpriteRenderer>()->sortingOrder, 12);
    // It shrinks to a quarter in 0.25 s, waits 0.01 s, then sets off.
    t.RunUntil(start, 0.24);
    EXPECT_GT(baby->transform.localScale.x, 0.25f);
    EXPECT_EQ(t.audio.Count("sfxKits1"), 0);
    t.RunUntil(start, 0.25);
    EXPECT_NEAR(baby->transform.localScale.x, 0.25f, 1e-4f);
    t.RunUntil(start, 0.28);
    EXPECT_EQ(t.audio.Count("sfxKits1"), 1);
    EXPECT_FALSE(t.manager->isCompleted);
    t.RunUntil(start, 0.92);
    EXPECT_NEAR(baby->transform.position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(baby->transform.position().y, -3.f, 1e-4f);
    EXPECT_NEAR(baby->transform.localScale.x, 0.18f, 1e-4f);
    EXPECT_TRUE(t.manager->isCompleted);
    EXPECT_EQ(t.controller->DisplayTarget(), 1);
    t.RunUntil(start, 1.6);
    EXPECT_EQ(babyRef.get(), nullptr);
}

// Element bubbles end through their effect and not through the plain pop, so this path has to free
// the baby as well. If one of the four kinds left it out, DisplayTarget would never reach
// targetPanda and the level could not be won.
TEST(BubbleKill, ABabyInAnElementBubbleFliesHomeWhenTheElementGoesOff) {
    // Fire, water, vine and sun bubbles holding a baby: the win waits for it.
    for (int id : {5, 6, 7, 8}) {
        SCOPED_TRACE(id);
        BubbleTestScene t;
        t.manager->targetPanda = 1;
        t.manager->result = 1;  // counted when it was listed
        Bubble* b = t.OnBoard(4, 5, id, 51);
        b->UpdateEffectID(id);
        // Without an effect the kill would take the plain path and the test would pass without
        // covering the element, so it stops here in that case.
        ASSERT_GT(b->effectID, 0);
        t.controller->StartSequence(b->Kill(1));
        // At 60 frames a second this is two seconds, enough for the effect and the flight home.
        t.Frames(120);
        EXPECT_TRUE(t.manager->isCompleted);
        EXPECT_EQ(t.controller->DisplayTarget(), 1);
    }
}

// No object can fly here, so CreateKid has to count the baby itself. Otherwise a missing figure
// would leave the win waiting for an arrival that never comes.
TEST(BubbleKill, ABabyWithoutAFigureStillCountsAsHome) {
    BubbleTestScene t;
    t.manager->targetPanda = 1;
    t.manager->result = 1;
    Bubble* b = t.OnBoard(4, 5, 1, 51);
    t.scene().Destroy(b->AccessoryPart);
    b->AccessoryPart = nullptr;
    b->CreateKid(0);
    EXPECT_TRUE(t.manager->isCompleted);
    EXPECT_EQ(t.controller->DisplayTarget(), 1);
}

// The points for a drop come at once, while the burst with its sound and explosion follows about a
// second later from a height of 3.5. The body is dynamic only during the fall and is kinematic
// again when the bubble is recycled.
TEST(BubbleDrop, FallsAndBurstsAfterItsDistanceToTheBottom) {
    BubbleTestScene t;
    // Only the count of dropping shots is changed; the scored count is passed back as it was. Two
    // dropping shots give the red bubble 260 points.
    t.controller->SetShotStreak(t.controller->ShootScoredCount(), 2);
    Bubble* b = t.NewBubble(1);
    b->gameObject()->transform.setPosition({0.5f, 3.5f, 0});
    const double start = t.now();
    t.controller->StartSequence(b->Drop(1));
    EXPECT_TRUE(b->markedToKill);
    EXPECT_EQ(t.manager->CurrentScore, 260);
    ASSERT_NE(b->rigid, nullptr);
    EXPECT_FALSE(b->rigid->isKinematic());
    t.RunUntil(start, 0.5);
    EXPECT_NE(b->gameObject()->transform.position().y, 3.5f);
    t.RunUntil(start, 0.99);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    t.RunUntil(start, 1.02);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_TRUE(b->rigid->isKinematic());
    EXPECT_EQ(t.audio.Count("sfxPop"), 1);
    EXPECT_EQ(t.ShownPieces(0).size(), 1u);
}

TEST(BubbleDrop, ASettledBubbleGetsABodyAgainAndABumperLosesItsBar) {
    BubbleTestScene t;
    Bubble* bumper = t.OnBoard(4, 5, 22);
    // The board takes body and collider away when a bubble settles.
    for (hp::Component* c :
         {static_cast<hp::Component*>(bumper->gameObject()->GetComponent<hp::CircleCollider2D>()),
          static_cast<hp::Component*>(bumper->rigid)})
        bumper->gameObject()->RemoveComponent(c);
    // The component has just been removed, so the pointer is cleared too. Drop must then add a new
    // body with its settings instead of using the old one.
    bumper->rigid = nullptr;
    ASSERT_NE(bumper->ShowingPart->GetComponent<hp::CircleCollider2D>(), nullptr);
    t.controller->StartSequence(bumper->Drop(1));
    // The bar's collider sits on the picture object, apart from the bubble's own collider, so it
    // has to be removed separately.
    EXPECT_EQ(bumper->ShowingPart->GetComponent<hp::CircleCollider2D>(), nullptr);
    auto* body = bumper->gameObject()->GetComponent<hp::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->angularDrag, 0.12f);
    EXPECT_FALSE(body->isKinematic());
}

// Both modes share the score, the detaching and the burst after one second. They differ only in
// the push: in PUZZLE_MODE the bubble is above its start after half a second, in ENDLESS_MODE it
// is below it and has not moved sideways.
TEST(BubbleShootUp, PushedUpOnlyInTheLevelMode) {
    for (const auto mode :
         {GlobalData::GameMode::PUZZLE_MODE, GlobalData::GameMode::ENDLESS_MODE}) {
        SCOPED_TRACE(static_cast<int>(mode));
        BubbleTestScene t;
        t.screen.global().gameMode = mode;
        Bubble* b = t.NewBubble(2);
        hp::GameObject* slot = t.scene().CreateObject("Slot");
        slot->transform.localPosition = {0, -3, 0};
        // With false the local position is kept, so the bubble takes on the slot's height of -3.
        // It must still be there after ShootUp detaches it, which shows that detaching keeps the
        // world position.
        b->gameObject()->SetParent(slot, false);
        const double start = t.now();
        t.controller->StartSequence(b->ShootUp(500));
        EXPECT_EQ(t.manager->CurrentScore, 500);
        EXPECT_EQ(b->gameObject()->parent(), nullptr);
        EXPECT_FLOAT_EQ(b->gameObject()->transform.position().y, -3.f);
        t.RunUntil(start, 0.5);
        const hp::Vec3 p = b->gameObject()->transform.position();
        if (mode == GlobalData::GameMode::PUZZLE_MODE) {
            EXPECT_GT(p.y, -3.f);
        } else {
            EXPECT_LT(p.y, -3.f);  // it only drops under gravity
            EXPECT_FLOAT_EQ(p.x, 0.f);
        }
        t.RunUntil(start, 0.99);
        EXPECT_TRUE(b->gameObject()->activeSelf());
        t.RunUntil(start, 1.02);
        EXPECT_FALSE(b->gameObject()->activeSelf());
        EXPECT_EQ(t.audio.Count("sfxFirework0"), 1);
        // Set back so that the last round does not leave the endless mode in the global data. The
        // checks above are all EXPECT, which carries on after a failure, so this line is still
        // reached.
        t.screen.global().gameMode = GlobalData::GameMode::PUZZLE_MODE;
    }
}

// One row per condition of the thaw. Ice thaws only if its KillID is -1 or 0, neither bubble is in
// a special list and the popper's effect is not -1. Each refusing row breaks just one of these.
struct ThawCase {
    const char* what;
    bool killerInSpecialList;
    int killerEffect;
    int iceKillID;
    bool iceInSpecialList;
    bool thaws;
};

TEST(BubbleDefrost, IceNextToAPoppedBubbleTakesItsColour) {
    const ThawCase cases[] = {
        {"fresh ice", false, 0, -1, false, true},
        {"ice marked 0", false, 0, 0, false, true},
        {"ice with another mark", false, 0, 5, false, false},
        {"popped by a process", true, 0, -1, false, false},
        {"burnt popper", false, -1, -1, false, false},
        {"ice caught by a process", false, 0, -1, true, false},
    };
    for (const ThawCase& c : cases) {
        SCOPED_TRACE(c.what);
        BubbleTestScene t;
        Bubble* red = t.OnBoard(4, 5, 1);
        Bubble* ice = t.OnBoard(5, 5, 12, 0, 3);
        BubbleTestScene::Link(red, ice);
        // The thaw waits for the popper's own delay, so the ice is still ice at 0.38 s and has
        // changed by 0.42 s. The link between the two is cut at once.
        red->dieDelayCount = 0.4f;
        red->isInSpecialList = c.killerInSpecialList;
        red->effectID = c.killerEffect;
        ice->KillID = c.iceKillID;
        ice->isInSpecialList = c.iceInSpecialList;
        hp::GameObject* iceVisual = ice->ShowingPart;
        const double start = t.now();
        red->DisconnectBubble(true);
        EXPECT_TRUE(ice->linkedBubbles.empty());
        t.RunUntil(start, 0.38);
        EXPECT_EQ(ice->ID, 12);
        t.RunUntil(start, 0.42);
        if (!c.thaws) {
            EXPECT_EQ(ice->ID, 12);
            EXPECT_EQ(t.manager->CurrentScore, 0);
            continue;
        }
        // The ice takes the popper's colour 1 and not the inner colour 3 it was built with.
        EXPECT_EQ(ice->ID, 1);
        EXPECT_EQ(ice->color, 1);
        EXPECT_EQ(t.manager->CurrentScore, 50);
        EXPECT_FALSE(iceVisual->activeSelf());
        EXPECT_EQ(iceVisual->parent(), nullptr);
        EXPECT_EQ(BubbleTestScene::Picture(ice->ShowingPart), "bubble/1");
        EXPECT_EQ(ice->ShowingPart->parent(), ice->gameObject());
        // The cached transform has to follow the new picture, or later moves would act on the old
        // ice picture that has been given back.
        EXPECT_EQ(ice->s_transform, &ice->ShowingPart->transform);
        EXPECT_EQ(t.ShownPieces(Const::Anim_Ice_Break).size(), 1u);
    }
}

TEST(BubbleDefrost, ARecycledIceBubbleIsLeftAlone) {
    BubbleTestScene t;
    Bubble* ice = t.OnBoard(5, 5, 12, 0, 3);
    ice->Defrost(1, 0.3f);
    ice->DeactiveBubble();
    Bubble* reused = t.NewBubble(2);
    // The test needs the pool to hand out the same object again; only then does the old thaw,
    // still due after 0.3 s, meet a bubble with a new life. The 30 frames run well past that time.
    ASSERT_EQ(reused, ice);
    t.Frames(30);
    EXPECT_EQ(reused->ID, 2);
    EXPECT_EQ(BubbleTestScene::Picture(reused->ShowingPart), "bubble/2");
    EXPECT_EQ(t.manager->CurrentScore, 0);
}

TEST(BubbleGift, AHitGiftBurstsAndIsRenewed) {
    BubbleTestScene t;
    t.map.gift = "3|-1|1:0|-1|1:0|-1|1:0|-1|1";
    Bubble* red = t.OnBoard(4, 5, 1);
    Bubble* gift = t.OnBoard(5, 5, 65);
    BubbleTestScene::Link(red, gift);
    const double start = t.now();
    red->DisconnectBubble(true);
    EXPECT_FALSE(gift->gameObject()->activeSelf());
    // The renewal must therefore depend on the gift alone. It hides at once, keeps ID 65 while
    // hidden, and comes back with its new kind after about 0.3 s.
    red->DeactiveBubble();  // the popper may be recycled meanwhile
    t.RunUntil(start, 0.28);
    EXPECT_FALSE(gift->gameObject()->activeSelf());
    EXPECT_EQ(gift->ID, 65);
    t.RunUntil(start, 0.32);
    EXPECT_TRUE(gift->gameObject()->activeSelf());
    EXPECT_EQ(gift->ID, 3);
}

}  // namespace
