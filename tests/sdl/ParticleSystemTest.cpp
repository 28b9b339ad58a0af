#include <gtest/gtest.h>

#include "platform/Animation.hpp"
#include "platform/Engine.hpp"

namespace {

// Effects are copied from a template and placed where they are wanted: the
// burst comes from there, with the count set on the template.
TEST(ParticleSystemTest, ACopyBurstsWhereItWasPlaced) {
    hp::Engine engine;
    hp::GameObject* effect = engine.scene().CreateObject("PopEffect");
    auto* ps = effect->AddComponent<hp::ParticleSystem>();
    ps->burstCount = 6;
    ps->gravity = 0;
    ps->speed = 0.001f;
    effect->SetActive(false);  // a template

    hp::GameObject* copy = engine.scene().Instantiate(*effect, {3, -2, 0}, {});
    copy->SetActive(true);
    engine.Tick();
    const auto& particles = copy->GetComponent<hp::ParticleSystem>()->particles();
    ASSERT_EQ(particles.size(), 6u);
    for (const auto& p : particles) {
        EXPECT_NEAR(p.position.x, 3, 0.01);
        EXPECT_NEAR(p.position.y, -2, 0.01);
    }
    EXPECT_TRUE(ps->particles().empty());  // the template never played
}

TEST(ParticleSystemTest, PausedParticlesHoldAndPlayBurstsAgain) {
    hp::Engine engine;
    auto* ps = engine.scene().CreateObject("Sparkle")->AddComponent<hp::ParticleSystem>();
    ps->playOnEnable = false;
    ps->burstCount = 3;
    engine.Tick();
    EXPECT_TRUE(ps->particles().empty());
    ps->Play();
    engine.Tick();
    ps->Pause();
    const hp::Vec3 held = ps->particles().front().position;
    for (int i = 0; i < 5; ++i) engine.Tick();
    EXPECT_EQ(ps->particles().front().position, held);
    ps->Play();
    EXPECT_EQ(ps->particles().size(), 6u);
    for (int i = 0; i < 60; ++i) engine.Tick();  // past their lifetime
    EXPECT_TRUE(ps->particles().empty());
}

}  // namespace
