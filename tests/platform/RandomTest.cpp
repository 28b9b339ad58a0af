// The one random source: same seed, same draws; ranges as documented.
#include <gtest/gtest.h>

#include "platform/Animation.hpp"
#include "platform/Engine.hpp"
#include "platform/Random.hpp"

TEST(Random, SameSeedSameDrawsAndRangesHold) {
    hp::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        int x = a.Range(0, 6);
        EXPECT_EQ(x, b.Range(0, 6));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 6) << "the top is exclusive";
        differs |= x != c.Range(0, 6);
        float f = a.Range(-60.f, 60.f);
        EXPECT_EQ(f, b.Range(-60.f, 60.f));
        c.Range(-60.f, 60.f);
        EXPECT_GE(f, -60.f);
        EXPECT_LE(f, 60.f);
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.Range(5, 5), 5) << "an empty range gives its start";
}

TEST(Random, SparksNeverShiftTheRulesDraws) {
    // Two games with the same seed; one shows a burst of sparks first.
    hp::Engine quiet(7), showy(7);
    auto* sparks = showy.scene().CreateObject("sparks")->AddComponent<hp::ParticleSystem>();
    sparks->Emit(40);
    showy.Tick();
    quiet.Tick();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(quiet.random.Range(0, 1000), showy.random.Range(0, 1000));
}
