// Rescued babies walking to their seats.
#include <gtest/gtest.h>

#include "effects/Kid.hpp"
#include "gameplay/GameplayController.hpp"
#include "level/GameManager.hpp"
#include "leveldata/Const.hpp"
#include "platform/Animation.hpp"
#include "platform/Engine.hpp"

namespace {

// Builds a small scene with a seat parent, a game manager and a gameplay controller, puts babies
// into it and runs the engine clock to watch them walk. A test sets the manager's counters, calls
// Move, which takes the next seat from gm->ind, and then ticks. Landing changes the animation and
// may complete the level through the same manager.
class KidTest : public ::testing::Test {
protected:
    KidTest() {
        kitList = scene.CreateObject("KitList");
        kitList->transform.setPosition({0.5f, -2, 0});
        gm = scene.CreateObject("GameManager")->AddComponent<GameManager>();
        gc = scene.CreateObject("GameplayController")->AddComponent<GameplayController>();
    }
    // A baby at a world point, with the three animations of a baby.
    Kid* MakeKid(hp::Vec3 at) {
        hp::GameObject* obj = scene.CreateObject("Kid");
        // The position must be set before Kid is added below: creation moves the baby 0.2 down
        // from where it stands, so a start at 0.2 ends at 0.0.
        obj->transform.setPosition(at);
        auto* skel = scene.CreateObject("Body", obj)->AddComponent<hp::SkeletonAnimation>();
        for (const std::string* name : {&Const::Baby_State_RoiXuong, &Const::Baby_State_TiepDat,
                                        &Const::Baby_State_NgoiYen}) {
            hp::CharacterAnimation a;
            a.name = *name;
            skel->AddAnimation(a);
        }
        Kid* kid = obj->AddComponent<Kid>();
        kid->Children = skel;
        return kid;
    }
    void TickSeconds(double s) {
        // The small margin keeps rounding in the summed clock from costing an extra tick. Time
        // moves in whole ticks, so a call can end slightly late, and the next one counts from
        // there.
        const double until = engine.clock.time + s - 1e-9;
        while (engine.clock.time < until) engine.Tick();
    }

    hp::Engine engine;
    hp::Scene& scene = engine.scene();
    hp::GameObject* kitList = nullptr;
    GameManager* gm = nullptr;
    GameplayController* gc = nullptr;
};

TEST_F(KidTest, AtCreationItFindsItsSeatsParentAndStepsDown) {
    Kid* kid = MakeKid({0.88f, 0.2f, 0});
    EXPECT_EQ(kid->kitList, kitList);
    EXPECT_NEAR(kid->transform().position().y, 0.0f, 1e-6f);
    kid->SetParent();
    EXPECT_EQ(kid->gameObject()->parent(), kitList);
    EXPECT_NEAR(kid->transform().position().y, 0.0f, 1e-6f);  // it stays where it is
}

TEST_F(KidTest, TemplateStepsDownOnlyInItsCopies) {
    hp::GameObject* templ = scene.CreateObject("KidTemplate");
    // Switched off before Kid is added, so the step down does not run on the template itself.
    templ->SetActive(false);
    templ->transform.setPosition({0, 1, 0});
    templ->AddComponent<Kid>();
    EXPECT_FLOAT_EQ(templ->transform.position().y, 1.0f);
    hp::GameObject* copy = scene.Instantiate(*templ);
    copy->SetActive(true);
    EXPECT_NEAR(copy->transform.position().y, 0.8f, 1e-6f);
}

TEST_F(KidTest, FirstWalkGoesToTheFirstSeatAtAQuarterSecondPerUnit) {
    gm->targetPanda = 2;
    gm->result = 2;
    // -0.13 less the step of 0.2 is -0.33, so the seat at -2.33 is 2 units below and the walk
    // lasts 2 x 0.25 = 0.5 s. The checks at 0.48 and 0.52 s stand on either side of that.
    Kid* kid = MakeKid({0.88f, -0.13f, 0.5f});  // 2 units above the first seat after the step down
    kid->Move();
    EXPECT_EQ(gm->ind, 1);
    EXPECT_EQ(kid->Destination(), (hp::Vec3{0.88f, -2.33f, 0.5f}));
    EXPECT_EQ(kid->Children->AnimationName, Const::Baby_State_RoiXuong);
    EXPECT_TRUE(kid->Children->loop);
    TickSeconds(0.48);
    EXPECT_FALSE(gm->isCompleted);
    EXPECT_GT(kid->transform().position().y, -2.33f + 1e-3f);
    TickSeconds(0.04);
    EXPECT_EQ(kid->transform().position(), kid->Destination());
    EXPECT_EQ(kid->Children->AnimationName, Const::Baby_State_TiepDat);
    EXPECT_TRUE(gm->isCompleted);  // the walk of the last freed baby completes the level
    TickSeconds(0.76);             // 0.79 s after landing
    EXPECT_EQ(kid->Children->AnimationName, Const::Baby_State_TiepDat);
    TickSeconds(0.06);  // 0.85 s after
    EXPECT_EQ(kid->Children->AnimationName, Const::Baby_State_NgoiYen);
    ASSERT_EQ(gc->GetKitList().size(), 1u);  // a seated baby cries when the level is lost
}

TEST_F(KidTest, WalkBeforeTheLastBabyLeavesTheLevelOpen) {
    gm->targetPanda = 3;
    gm->result = 1;
    Kid* kid = MakeKid({0, 0, 0});
    kid->Move();
    TickSeconds(2);
    EXPECT_FALSE(gm->isCompleted);
}

TEST_F(KidTest, SeatsAreHandedOutInOrderAndThe41stSharesTheLastSeat) {
    Kid* kid = MakeKid({0, 0, 0});
    // ind is the next seat's index, counted from 0. Move raises it even past the end of the table.
    gm->ind = 25;
    kid->Move();
    EXPECT_EQ(kid->Destination(), (hp::Vec3{0.8f, -2.0f, 0}));
    gm->ind = 39;
    kid->Move();
    EXPECT_EQ(kid->Destination(), (hp::Vec3{0.8f, -2.0f, 0}));
    EXPECT_EQ(gm->ind, 40);
    kid->Move();  // the 41st walk: no seat past the table
    EXPECT_EQ(kid->Destination(), (hp::Vec3{0.8f, -2.0f, 0}));
    EXPECT_EQ(gm->ind, 41);
    // The seats checked above share one point, so a different one shows that Move looks the seat
    // up by ind again.
    gm->ind = 21;
    kid->Move();
    EXPECT_EQ(kid->Destination(), (hp::Vec3{-0.38f, -2.72f, 0}));
}

}  // namespace
