// Tweens and delayed calls: end values, easing, cancel, stale targets.
#include <gtest/gtest.h>

#include "platform/Engine.hpp"
#include "platform/Sprite.hpp"

namespace {

void Ticks(hp::Engine& e, int n) {
    for (int i = 0; i < n; ++i) e.Tick();
}

// At 1/60 s a tick, 15 ticks end the 0.25 s scale and fade with the move halfway, so done is still
// 0; 15 more end the 0.5 s move. The exact comparisons need the last step to write the end value
// itself, even for OutBack, which overshoots on the way.
TEST(Tween, MoveScaleFadeReachTheirEndsAndCallBack) {
    hp::Engine engine;
    auto* obj = engine.scene().CreateObject("o");
    auto* sprite = obj->AddComponent<hp::SpriteRenderer>();
    int done = 0;
    engine.tweens.Move(obj, {2, 4, 0}, 0.5f).OnComplete([&] { ++done; });
    engine.tweens.Scale(obj, {3, 3, 1}, 0.25f, hp::Ease::OutBack);
    engine.tweens.Fade(sprite, 0, 0.25f);
    Ticks(engine, 15);
    EXPECT_EQ(obj->transform.localScale, (hp::Vec3{3, 3, 1}));
    EXPECT_FLOAT_EQ(sprite->color.a, 0);
    EXPECT_EQ(done, 0);
    Ticks(engine, 15);
    EXPECT_EQ(obj->transform.position(), (hp::Vec3{2, 4, 0}));
    EXPECT_EQ(done, 1);
}

TEST(Tween, EasingsMatchTheirShapes) {
    EXPECT_FLOAT_EQ(hp::ApplyEase(hp::Ease::Linear, 0.5f), 0.5f);
    EXPECT_GT(hp::ApplyEase(hp::Ease::OutBack, 0.8f), 1.0f) << "overshoots";
    EXPECT_LT(hp::ApplyEase(hp::Ease::InBack, 0.2f), 0.0f) << "backs up first";
    EXPECT_GT(hp::ApplyEase(hp::Ease::OutCirc, 0.5f), 0.5f);
    EXPECT_LT(hp::ApplyEase(hp::Ease::InCirc, 0.5f), 0.5f);
    for (auto e : {hp::Ease::Linear, hp::Ease::OutBack, hp::Ease::InBack, hp::Ease::OutCirc, hp::Ease::InCirc}) {
        EXPECT_NEAR(hp::ApplyEase(e, 0), 0, 1e-5);
        EXPECT_NEAR(hp::ApplyEase(e, 1), 1, 1e-5);
    }
}

// 0.5 s is 30 ticks: nothing after 29, one call on the 30th, and 60 more ticks show that it does
// not repeat.
TEST(Tween, DelayedCallFiresOnItsFrame) {
    hp::Engine engine;
    int calls = 0;
    engine.tweens.DelayedCall(0.5f, [&] { ++calls; });
    Ticks(engine, 29);
    EXPECT_EQ(calls, 0);
    engine.Tick();
    EXPECT_EQ(calls, 1);
    Ticks(engine, 60);
    EXPECT_EQ(calls, 1);
}

TEST(Tween, CancelStopsWithoutCallback) {
    hp::Engine engine;
    auto* a = engine.scene().CreateObject("a");
    auto* b = engine.scene().CreateObject("b");
    int calls = 0;
    engine.tweens.Move(a, {1, 0, 0}, 1).OnComplete([&] { ++calls; });
    engine.tweens.Move(b, {1, 0, 0}, 1);
    Ticks(engine, 30);
    engine.tweens.CancelAll(a);
    Ticks(engine, 60);
    EXPECT_EQ(calls, 0);
    // Cancelled after 30 of its 60 ticks, a stays near the middle. The 0.02 margin is a little
    // more than one tick of travel (1/60).
    EXPECT_NEAR(a->transform.position().x, 0.5f, 0.02f);
    EXPECT_EQ(b->transform.position().x, 1);
    engine.tweens.Move(b, {0, 0, 0}, 1);
    engine.tweens.DelayedCall(0.1f, [&] { ++calls; });
    // Comes before the next tick, so b keeps x = 1, and the delayed call, which has no target
    // object, is dropped too.
    engine.tweens.CancelEverything();
    Ticks(engine, 60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(b->transform.position().x, 1);
}

// The tween has to notice that its target is gone, leave the count and skip OnComplete; 60 ticks
// is twice its length.
TEST(Tween, DestroyedTargetEndsQuietly) {
    hp::Engine engine;
    auto* a = engine.scene().CreateObject("a");
    int calls = 0;
    engine.tweens.Move(a, {1, 0, 0}, 0.5f).OnComplete([&] { ++calls; });
    engine.scene().Destroy(a);
    Ticks(engine, 60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine.tweens.count(), 0u);
}

}  // namespace
