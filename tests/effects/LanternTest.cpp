// The lanterns: filling step by step or at once, the glow, the tap that
// puts the element on the loaded bubble, the offer to buy a fill, draining.
#include <gtest/gtest.h>

#include "boosters/CartController.hpp"
#include "common/TestScreen.hpp"
#include "gameplay/GameState.hpp"
#include "platform/Animation.hpp"
#include "platform/PreferenceStore.hpp"
#include "shell/ShopBuilder.hpp"
#include "tutorial/TutorialController.hpp"

namespace {

// Sets up a level screen with four lanterns, a shop on an in-memory store and a lesson that counts
// lantern uses, then drives them by colour fills, finger taps and direct calls. The gameplay
// controller passes fills on to the lanterns, and a tap either puts a full lantern's element on
// the loaded bubble or opens an offer to buy a fill. Effects run on the engine clock, so the tests
// check just before and just after the moment something is due.
class LanternTest : public ::testing::Test {
protected:
    LanternTest() {
        // The harness's red lantern, and the other three beside it.
        lanterns[Bottle::Red] = h.redBottle;
        Dress(*h.redBottle, Bottle::Red, Const::FireBall, {-1.5f, -3.5f, 0});
        const std::pair<Bottle::Type, int> others[] = {{Bottle::Blue, Const::WaterBall},
                                                       {Bottle::Yellow, Const::SunBall},
                                                       {Bottle::Green, Const::LeafBall}};
        // The red lantern stands at x = -1.5, so these three go to -0.5, 0.5 and 1.5, one unit
        // apart.
        float x = -0.5f;
        for (auto [type, element] : others) {
            hp::GameObject* obj =
                h.scene.CreateObject("Bottle" + std::to_string(type), h.bottles->gameObject());
            Bottle* b = obj->AddComponent<Bottle>();
            b->itemOn = h.scene.CreateObject("Level", obj)->AddComponent<hp::SpriteRenderer>();
            b->itemOn->fillAmount = 0;
            Dress(*b, type, element, {x, -3.5f, 0});
            x += 1;
            lanterns[type] = b;
        }
        h.bottles->bottleBlue = lanterns[Bottle::Blue];
        h.bottles->bottleYellow = lanterns[Bottle::Yellow];
        h.bottles->bottleGreen = lanterns[Bottle::Green];
        // A step above zero also marks a lantern as part of the level, so all four count as
        // present here. Tests set a step to 0 to take its lantern out.
        gm->bombFill = gm->horzFill = gm->fireFill = gm->snakeFill = 0.1f;
        for (Bottle* b : lanterns) b->Appear();
        // The slide into place ends between 0.6 and 0.66 s. Waiting 0.7 s leaves the lanterns at
        // rest, where Tap aims at them.
        h.TickSeconds(0.7);

        gc->SetShooterBubbles(h.NewBubble(Const::Normal_Blue), gc->WaitingBubble());
        AppServices::UseStore(h.engine, &store);
        shop = BuildShop(h.scene);
        // The item is read while the popup opens, so the list keeps what was on offer at that
        // moment, in order. Other popups are left out.
        offers = AppServices::Of(h.engine).events.popup.Connect([this](std::string_view name, bool open) {
            if (open && name == "BuyBoosterPopup") offered.push_back(shop->item);
        });
        // A lesson that waits for two lantern uses.
        lesson = h.scene.CreateObject("Lessons")->AddComponent<TutorialController>();
        // Each finished use takes one off this count, so it goes from 2 to 1 after one lantern and
        // to 0 after two.
        lesson->FillLantern = 2;
        h.Tick();
    }

    // Gives a lantern what the harness and the loop above do not: its identity, place, glow
    // objects and an animator with the clip that draining plays. The fill sprite, itemOn, must
    // already exist.
    void Dress(Bottle& b, Bottle::Type type, int element, hp::Vec3 at) {
        b.type = type;
        b.specialID = element;
        b.gameObject()->transform.setPosition(at);
        b.shine = h.scene.CreateObject("Shine", b.gameObject());
        b.light = h.scene.CreateObject("Light", b.gameObject());
        b.shine->SetActive(false);
        b.light->SetActive(false);
        b.anim = b.gameObject()->AddComponent<hp::Animator>();
        hp::AnimationClip deactive;
        deactive.name = "Deactive";
        b.anim->AddClip(deactive);
        b.gameObject()->SetActive(false);  // shown by Appear, as at a level start
    }
    bool Glows(const Bottle& b) const { return b.shine->activeSelf() && b.light->activeSelf(); }
    // The lantern's type goes in where a bubble colour is expected, so the two numberings must
    // agree. The true flag fills the lantern at once instead of by one step.
    void Fill(Bottle::Type type) { gc->UpdateBottleStatus(type, true); }
    // A press and release on a world point, as a finger would.
    void TapAt(hp::Vec3 world) {
        // Touches are given in screen points, so the world point goes through the camera first.
        // Press and release take one tick each, so every tap also moves the clock on by two ticks.
        const hp::Vec2 at = h.camera->WorldToScreenPoint(world);
        hp::InputSnapshot down;
        down.touches.push_back({0, at, hp::TouchPhase::Began});
        h.engine.Tick(down);
        hp::InputSnapshot up;
        up.touches.push_back({0, at, hp::TouchPhase::Ended});
        h.engine.Tick(up);
    }
    void Tap(Bottle::Type type) { TapAt(lanterns[type]->transform().position()); }

    // The store outlives the screen that writes to it.
    hp::PreferenceStore store = hp::PreferenceStore::OpenInMemory();
    // Declared before gc and gm, whose initialisers read it.
    TestScreen h;
    GameplayController* gc = h.controller;
    GameManager* gm = h.gameManager;
    // Indexed by Bottle::Type, so the four type values must be 0 to 3.
    std::array<Bottle*, 4> lanterns{};
    CartController* shop = nullptr;
    TutorialController* lesson = nullptr;
    std::vector<int> offered;  // the items of the buy popups opened
    // Declared last and so destroyed first, before the list and the shop pointer that its callback
    // uses.
    hp::Connection offers;
};

// ------------------------------------------------------------ showing and filling

TEST_F(LanternTest, AppearsFromTheSideIntoItsPlace) {
    Bottle* blue = lanterns[Bottle::Blue];
    Bottle* green = lanterns[Bottle::Green];
    // The fixture has already shown both, so they are hidden again for Appear to start over. Blue
    // comes in from one unit to the right, green from one unit to the left.
    blue->gameObject()->SetActive(false);
    green->gameObject()->SetActive(false);
    blue->Appear();
    green->Appear();
    EXPECT_TRUE(blue->gameObject()->activeSelf());
    EXPECT_NEAR(blue->transform().position().x, blue->showPositionValue().x + 1, 1e-5f);
    EXPECT_NEAR(green->transform().position().x, green->showPositionValue().x - 1, 1e-5f);
    h.TickSeconds(0.6);
    EXPECT_NE(blue->transform().position(), blue->showPositionValue());
    h.TickSeconds(0.06);
    EXPECT_EQ(blue->transform().position(), blue->showPositionValue());
}

TEST_F(LanternTest, LevelShowsOnlyTheLanternsItFills) {
    for (Bottle* b : lanterns) b->gameObject()->SetActive(false);
    // These are the steps of the red and the green lantern; with a step of 0, ShowBottles leaves
    // them hidden.
    gm->bombFill = gm->snakeFill = 0;
    h.bottles->ShowBottles();
    EXPECT_TRUE(lanterns[Bottle::Blue]->gameObject()->activeSelf());
    EXPECT_TRUE(lanterns[Bottle::Yellow]->gameObject()->activeSelf());
    EXPECT_FALSE(lanterns[Bottle::Red]->gameObject()->activeSelf());
    EXPECT_FALSE(lanterns[Bottle::Green]->gameObject()->activeSelf());
}

TEST_F(LanternTest, StepOfPointOneRisesPointFifteenInThreeFramesAndTheSeventhShotFillsIt) {
    Bottle* red = lanterns[Bottle::Red];
    gc->UpdateBottleStatus(Const::Normal_Red);
    EXPECT_TRUE(red->isFilling());
    // The first 0.05 is added within the call itself and the next two ticks add the rest: 0.05,
    // 0.10, 0.15.
    EXPECT_NEAR(red->fill(), 0.05f, 1e-5f);
    h.Tick();
    EXPECT_NEAR(red->fill(), 0.10f, 1e-5f);
    h.Tick();
    EXPECT_NEAR(red->fill(), 0.15f, 1e-5f);
    h.Tick(3);
    EXPECT_NEAR(red->fill(), 0.15f, 1e-5f);
    EXPECT_FALSE(red->isFilling());
    for (int shot = 2; shot <= 6; ++shot) {
        gc->UpdateBottleStatus(Const::Normal_Red);
        // Four ticks let one rise finish before the next shot. Six shots give 6 x 0.15 = 0.90; the
        // seventh would reach 1.05 and is held at 1.0.
        h.Tick(4);
    }
    EXPECT_NEAR(red->fill(), 0.90f, 1e-4f);
    EXPECT_FALSE(Glows(*red));
    gc->UpdateBottleStatus(Const::Normal_Red);
    h.Tick(4);
    EXPECT_FLOAT_EQ(red->fill(), 1.0f);  // the display stops at full
    EXPECT_TRUE(Glows(*red));
}

TEST_F(LanternTest, ForcedFillIsAtOnceAndOnlyForLanternsInTheLevel) {
    Fill(Bottle::Green);
    EXPECT_FLOAT_EQ(lanterns[Bottle::Green]->fill(), 1.0f);
    h.Tick();
    EXPECT_TRUE(Glows(*lanterns[Bottle::Green]));
    lanterns[Bottle::Blue]->gameObject()->SetActive(false);  // not in this level
    Fill(Bottle::Blue);
    // The call must pass without touching any lantern, though no lantern answers to this colour.
    gc->UpdateBottleStatus(Const::Normal_Pink, true);  // a colour without a lantern
    h.Tick();
    EXPECT_FLOAT_EQ(lanterns[Bottle::Blue]->fill(), 0.0f);
}

// ------------------------------------------------------------ the lantern-fill figure

TEST_F(LanternTest, FillFigureFliesPointZeroSixSecondsAUnitThenFillsTheLantern) {
    Bottle* red = lanterns[Bottle::Red];
    // Three units away, so the flight ends at 0.3 + 0.06 x 3 = 0.48 s, between the checks at 0.45
    // and 0.50 s. The lantern stays empty until then and is filled in one go.
    const hp::Vec3 popped = red->transform().position() + hp::Vec3{3, 0, 0};
    gc->PopLanternFill(Const::Normal_Red, popped);
    ASSERT_NE(red->firstEffect, nullptr);
    EXPECT_TRUE(red->firstEffect->activeSelf());
    EXPECT_EQ(red->firstEffect->transform.position(), popped);
    h.TickSeconds(0.31);
    ASSERT_NE(red->particle, nullptr);
    EXPECT_TRUE(red->particle->activeSelf());
    h.TickSeconds(0.14);  // 0.45 s: still flying
    EXPECT_FLOAT_EQ(red->fill(), 0.0f);
    h.TickSeconds(0.05);  // 0.50 s: 0.3 + 0.06 x 3
    EXPECT_FLOAT_EQ(red->fill(), 1.0f);
    EXPECT_FALSE(red->firstEffect->activeSelf());
    EXPECT_NEAR(
        hp::Vec3::Distance(red->particle->transform.position(), red->transform().position()), 0,
        1e-3f);
    h.Tick();
    EXPECT_TRUE(Glows(*red));
    // The particle stays at the lantern for about a second after landing: it is still on some 0.94
    // s after and off by 1.09 s.
    h.TickSeconds(0.9);
    EXPECT_TRUE(red->particle->activeSelf());
    h.TickSeconds(0.15);
    EXPECT_FALSE(red->particle->activeSelf());
}

TEST_F(LanternTest, FillFigureOfALanternNotInTheLevelFillsNothing) {
    Bottle* yellow = lanterns[Bottle::Yellow];
    yellow->gameObject()->SetActive(false);
    gc->PopLanternFill(Const::Normal_Yellow, {2, 0, 0});
    // The lantern stands at (0.5, -3.5), about 3.8 units from the popped bubble, so the figure
    // lands near 0.53 s, well before this check.
    h.TickSeconds(1.0);
    ASSERT_NE(yellow->particle, nullptr);  // it flies all the same
    EXPECT_FLOAT_EQ(yellow->fill(), 0.0f);
}

// ------------------------------------------------------------ taps

TEST_F(LanternTest, TapOnAHalfFullLanternOffersAFillThatFillsItAtOnce) {
    // Exactly the price of the fill: the purchase leaves 0 coins.
    store.SetInt("coin", 15);
    lanterns[Bottle::Yellow]->itemOn->fillAmount = 0.5f;
    Tap(Bottle::Yellow);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], 10);  // the yellow fill
    EXPECT_FALSE(lanterns[Bottle::Yellow]->isUsing);
    shop->BuyBooster();
    h.Tick(2);
    EXPECT_FLOAT_EQ(lanterns[Bottle::Yellow]->fill(), 1.0f);
    EXPECT_EQ(store.GetInt("coin"), 0);
}

TEST_F(LanternTest, APressOnAShopPopupOverALanternTapsNoLantern) {
    Fill(Bottle::Red);
    h.Tick();
    // The lantern is full, so a tap that got through would set isUsing. The store popup has
    // another name than the buy offer, so opening it adds nothing to offered.
    shop->OpenStorePopup();
    h.TickSeconds(0.4);
    Tap(Bottle::Red);  // on the backdrop over it
    EXPECT_FALSE(lanterns[Bottle::Red]->isUsing);
    EXPECT_TRUE(offered.empty());
}

TEST_F(LanternTest, PressesElsewhereTapNoLantern) {
    Fill(Bottle::Red);
    h.Tick();
    // 1.2 units above the centre is outside the lantern's touch area.
    TapAt(lanterns[Bottle::Red]->transform().position() + hp::Vec3{0, 1.2f, 0});
    EXPECT_TRUE(offered.empty());
    EXPECT_FALSE(lanterns[Bottle::Red]->isUsing);
}

TEST_F(LanternTest, TapOnAFullLanternPutsItsElementOnTheLoadedBubble) {
    Bottle* red = lanterns[Bottle::Red];
    Fill(Bottle::Red);
    h.Tick();
    Tap(Bottle::Red);
    EXPECT_TRUE(red->isUsing);
    EXPECT_EQ(gc->State(), USINGLANTERN);
    // Swapping stays locked from the tap to the end of the whole effect, even after the element is
    // on the bubble and the lantern is empty.
    EXPECT_TRUE(gc->IsBubbleSwapping());
    EXPECT_TRUE(red->firstEffect && red->firstEffect->activeSelf());
    h.TickSeconds(0.3);
    EXPECT_FALSE(Glows(*red));
    // The element lands at 0.3 + 0.8 = 1.1 s, so the bubble is still plain here and carries fire
    // at the next check.
    h.TickSeconds(0.7);  // 1.0 s
    EXPECT_EQ(gc->LoadedBubble()->effectID, 0);
    EXPECT_LT(red->fill(), 0.99f);  // draining meanwhile
    h.TickSeconds(0.15);            // 1.15 s: 0.3 + 0.8
    EXPECT_EQ(gc->LoadedBubble()->effectID, Const::Combine_Fire);
    // The waits add up to 2.05 s, and the two ticks of the tap make it 2.08 s. The effect ends at
    // 0.3 + 0.8 + 1.05 = 2.15 s, so the lock still holds here and is gone at 2.18 s.
    h.TickSeconds(0.9);  // 2.08 s
    EXPECT_FLOAT_EQ(red->fill(), 0.0f);
    EXPECT_TRUE(gc->IsBubbleSwapping());
    h.TickSeconds(0.1);  // 2.18 s: past 0.3 + 0.8 + 1.05
    EXPECT_FALSE(gc->IsBubbleSwapping());
    EXPECT_FALSE(red->firstEffect->activeSelf());
    EXPECT_EQ(lesson->FillLantern, 1);  // the use is counted once it is over
}

TEST_F(LanternTest, TwoLanternsOnOneShotCombineAndASecondTapOfOneIsIgnored) {
    Fill(Bottle::Red);
    Fill(Bottle::Blue);
    h.Tick();
    Tap(Bottle::Red);
    // A second lantern is accepted while the first is still in use; only a lantern whose own
    // isUsing is set turns the tap away. The lesson's count shows it: it falls from 2 to 0, for
    // two uses and not three.
    Tap(Bottle::Blue);
    Tap(Bottle::Red);
    h.TickSeconds(2.5);
    EXPECT_EQ(gc->LoadedBubble()->effectID, Const::Combine2_Fire_Water);
    EXPECT_EQ(lesson->FillLantern, 0);
    h.bottles->ResetBottles();  // the shot is fired
    EXPECT_FALSE(lanterns[Bottle::Red]->isUsing);
    EXPECT_FALSE(lanterns[Bottle::Blue]->isUsing);
}

TEST_F(LanternTest, TapsAreIgnoredWhileTheLevelCannotTakeThem) {
    struct Case {
        const char* what;
        std::function<void()> set;
    };
    const Case cases[] = {
        {"booster loaded", [this] { gc->SetState(USINGBOOSTER); }},
        {"shot on its way", [this] { gc->BeginShot(gc->BouncePosition()); }},
        {"lantern filling",
         [this] {
             // Runs after the loop has filled the lantern, so it is half full and rising here. A
             // tap on it must not open the offer that a resting half-full lantern gives.
             lanterns[Bottle::Green]->itemOn->fillAmount = 0.5f;
             gc->UpdateBottleStatus(Const::Normal_Green);
         }},
        {"level over", [this] { gc->EndTheGame(); }},  // last: a level does not come back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gc->SetState(NOTHING);
        gc->SetShooting(false);
        Bottle* green = lanterns[Bottle::Green];
        green->itemOn->fillAmount = 1;
        c.set();
        // Read after the case is set up, so the check below compares with the blocking state and
        // not with NOTHING.
        const int state = gc->State();
        // Called directly, past the touch handling, so the refusal has to come from the lantern
        // itself.
        green->UseBottle();
        EXPECT_FALSE(green->isUsing);
        EXPECT_EQ(gc->State(), state);
        EXPECT_TRUE(offered.empty());
        // Lets the running fill end before the next case sets the amount again.
        h.Tick(5);
    }
}

// ------------------------------------------------------------ draining

TEST_F(LanternTest, DrainEmptiesAFullLanternInAboutASecondAndPutsOutItsGlow) {
    Bottle* green = lanterns[Bottle::Green];
    Fill(Bottle::Green);
    h.Tick();
    ASSERT_TRUE(Glows(*green));
    // The red lantern's object stays active; its step of 0 alone makes DrainLanterns pass it over,
    // so its half fill is still there at the end.
    gm->bombFill = 0;  // the red lantern is not in this level
    lanterns[Bottle::Red]->itemOn->fillAmount = 0.5f;
    h.bottles->DrainLanterns();
    EXPECT_FALSE(Glows(*green));
    EXPECT_EQ(green->anim->state(), "Deactive");
    ASSERT_NE(green->DrainExplosion, nullptr);
    EXPECT_TRUE(green->DrainExplosion->activeSelf());
    EXPECT_EQ(green->DrainExplosion->transform.position(), green->showPositionValue());
    // The drain ends between 0.9 and 1.05 s, and the explosion outlasts it, going off between 1.45
    // and 1.55 s.
    h.TickSeconds(0.9);
    EXPECT_GT(green->fill(), 0.0f);
    h.TickSeconds(0.15);
    EXPECT_FLOAT_EQ(green->fill(), 0.0f);
    EXPECT_FLOAT_EQ(lanterns[Bottle::Red]->fill(), 0.5f);
    h.TickSeconds(0.4);  // 1.45 s
    EXPECT_TRUE(green->DrainExplosion->activeSelf());
    h.TickSeconds(0.1);
    EXPECT_FALSE(green->DrainExplosion->activeSelf());
}

}  // namespace
