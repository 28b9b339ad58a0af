// What the player sees of the rules on the game screen: points rising where
// bubbles popped or fell, and a freed baby flying over the HUD into its
// counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ScreenTestKit.hpp"
#include "bubble/Bubble.hpp"
#include "gameplay/GameSceneLayout.hpp"
#include "gameplay/GameplayController.hpp"
#include "level/LevelContext.hpp"
#include "leveldata/Const.hpp"
#include "platform/DrawList.hpp"
#include "platform/Sprite.hpp"
#include "shell/LevelFeedback.hpp"

namespace {

// A level ready for shooting, with its feedback component. The component stays null if the scene
// has no LevelFeedback object, so each test asserts it before use.
struct FeedbackLevel {
    ScreenKit k;
    GameplayController* c = nullptr;
    LevelFeedback* feedback = nullptr;

    FeedbackLevel() {
        k.app().globalData.SetCurrentLevel(20);
        k.Open("GameScene");
        c = GameReady::Controller(k.engine);
        EXPECT_TRUE(k.TickUntil([&] { return c && c->GameStarted() && !c->IsShooting(); }, 20));
        if (hp::GameObject* obj = k.engine.scene().Find("LevelFeedback"))
            feedback = obj->GetComponent<LevelFeedback>();
    }
    // The level's own events: emitting on them drives the feedback directly, with no shot fired.
    GameEvents& events() { return LevelContext::Of(*c).events; }
};

TEST(LevelFeedback, ThePointsOfAPopOrAFallRiseFromWhereItWasAndGo) {
    FeedbackLevel p;
    ASSERT_NE(p.feedback, nullptr);
    // The fifth value is the points and the last the place: 50 points at (1, 2) must give a label
    // reading "50" there.
    p.events().kill.Emit({3, 9, 0, 0, 50, {1.0f, 2.0f, 0}});
    p.events().drop.Emit({4, 9, 0, 0, 100, {-1.0f, 1.5f, 0}});
    p.events().kill.Emit({5, 9, 12, 0, 0, {0, 0, 0}});  // no points, no label
    // Three events but two labels, held in the order the events came: the kill's first, then the
    // drop's.
    ASSERT_EQ(p.feedback->pointLabels().size(), 2u);
    const hp::GameObject* kill = p.feedback->pointLabels()[0];
    const hp::GameObject* drop = p.feedback->pointLabels()[1];
    EXPECT_EQ(kill->GetComponent<hp::TextRenderer>()->text, "50");
    EXPECT_EQ(drop->GetComponent<hp::TextRenderer>()->text, "100");
    EXPECT_NEAR(kill->transform.position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(kill->transform.position().y, 2.0f, 1e-4f);
    // Half the labels' lifetime, so both are still there. The second wait adds the other half and
    // 0.1 seconds, just past the end, after which the label pointers are no longer read.
    p.k.TickSeconds(LevelFeedback::kPointsSeconds / 2);
    ASSERT_EQ(p.feedback->pointLabels().size(), 2u);
    // It started at y = 2.0, so by half time it must have climbed more than 0.1 while x stays put.
    EXPECT_GT(kill->transform.position().y, 2.1f);  // rising
    EXPECT_NEAR(kill->transform.position().x, 1.0f, 1e-4f);
    p.k.TickSeconds(LevelFeedback::kPointsSeconds / 2 + 0.1);
    EXPECT_TRUE(p.feedback->pointLabels().empty());
}

TEST(LevelFeedback, AFreedBabyFliesOverTheHudIntoItsCounter) {
    FeedbackLevel p;
    ASSERT_NE(p.feedback, nullptr);
    // Takes the first active bubble that holds a baby and has a figure attached; the test depends
    // on level 20 having one on its board.
    Bubble* trapped = nullptr;
    for (const auto& obj : p.k.engine.scene().objects())
        if (auto* b = obj->GetComponent<Bubble>();
            b && obj->activeInHierarchy() && b->subID == Const::Baby && b->AccessoryPart) {
            trapped = b;
            break;
        }
    ASSERT_NE(trapped, nullptr);
    // Kept before the kill, because the test looks at the figure after its bubble is gone.
    hp::GameObject* figure = trapped->AccessoryPart;
    // Kill hands back a sequence, which the controller carries on over the following ticks. After
    // 0.3 seconds the baby must still be in flight.
    p.c->StartSequence(trapped->Kill(1));
    p.k.TickSeconds(0.3);
    ASSERT_EQ(p.feedback->flyingBabies().size(), 1u);
    // The world figure flies on unseen; the one the player sees is over the HUD.
    std::vector<hp::SpriteRenderer*> sprites;
    figure->GetComponentsInChildren(sprites);
    for (const hp::SpriteRenderer* sr : sprites) EXPECT_FALSE(sr->enabled());
    hp::DrawList list;
    list.Build(p.k.engine);
    const auto& items = list.items();
    // Gives the index of the first matching item in the draw list, or the list's size when none
    // matches; hence the two size checks before the indexes are compared.
    auto at = [&](auto pred) {
        return std::find_if(items.begin(), items.end(), pred) - items.begin();
    };
    const auto hudBar = at([](const hp::DrawItem& d) { return d.what == "shell/hud_bar"; });
    // Found by its canvas order and its size on screen, not by a picture name.
    const auto flying = at([&](const hp::DrawItem& d) {
        return d.screenSpace && d.size.x > 40 && d.center.y > 0 && d.what != "shell/hud_bar" &&
               d.order.canvasOrder == LevelFeedback::kFlyingOrder;
    });
    ASSERT_LT(hudBar, static_cast<long>(items.size()));
    ASSERT_LT(flying, static_cast<long>(items.size()));
    EXPECT_GT(flying, hudBar);  // drawn after, so over it

    // It lands on the counter, which bumps.
    hp::GameObject* counter = p.feedback->babyCounter;
    ASSERT_NE(counter, nullptr);
    // The pointer is read below only while the list of flying babies is not empty, since the baby
    // leaves that list on landing.
    const hp::GameObject* baby = p.feedback->flyingBabies()[0];
    const GameSceneLayout L;
    float biggest = 0;
    bool arrived = false;
    // The 90 frames must cover the rest of the flight and the whole bump. arrived is overwritten
    // on each frame of the flight, so it ends with the answer for the last one; merely passing
    // near the counter earlier would not count.
    for (int frame = 0; frame < 90; ++frame) {
        if (!p.feedback->flyingBabies().empty()) {
            const hp::Vec3 pos = baby->transform.localPosition;
            // Its last frame on the way: within a frame's flight of the counter.
            arrived = std::abs(pos.x - L.hudBabyIconPosition.x) < 20 &&
                      std::abs(pos.y - L.hudBabyIconPosition.y) < 20;
        }
        p.k.Tick();
        // The bump is brief, so its peak is gathered frame by frame: the scale must exceed 1.2 at
        // some point and be back at 1 by the end.
        biggest = std::max(biggest, counter->transform.localScale.x);
    }
    EXPECT_TRUE(arrived);
    EXPECT_TRUE(p.feedback->flyingBabies().empty());
    EXPECT_GT(biggest, 1.2f);
    EXPECT_NEAR(counter->transform.localScale.x, 1.f, 1e-4f);
}

}  // namespace
