// Many copies of one clip asked for in one frame sound as one copy, louder
// as more are asked for, and every one of them is still told as a `sound`
// event; the next frame starts afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/headless/RecordingAudio.hpp"
#include "services/AppServices.hpp"
#include "services/AudioClipManager.hpp"

namespace {

using Kind = hp::RecordingAudio::Kind;

TEST(SoundServiceTest, CopiesOfAClipInOneFrameSoundAsOneLouderAndAreAllTold) {
    hp::Engine engine;
    hp::RecordingAudio audio(&engine.clock);
    engine.audio = &audio;
    auto* sound = engine.scene().CreateObject("Audio")->AddComponent<AudioClipManager>();
    std::vector<std::string> told;
    hp::Connection c = AppServices::Of(engine).events.sound.Connect(
        [&](std::string_view op) { told.emplace_back(op); });

    engine.Tick();
    for (int i = 0; i < 12; ++i) sound->Pop();  // a cascade's twelve pops
    sound->Swap();
    sound->Drop(1);  // a falling bubble pops as well
    engine.Tick();
    sound->Pop();

    EXPECT_EQ(audio.OneShots(), (std::vector<std::string>{"sfxPop", "sfxSwap", "sfxPop"}));
    std::vector<float> volumes = audio.OneShotVolumes();
    ASSERT_EQ(volumes.size(), 3u);
    EXPECT_FLOAT_EQ(volumes[0], AudioClipManager::kMostCopiesGain);  // thirteen pops, one copy
    EXPECT_FLOAT_EQ(volumes[1], 1);
    EXPECT_FLOAT_EQ(volumes[2], 1);  // a new frame, a new copy at its own level
    // Each copy asked for more is one change of the copy's volume, all in
    // the frame it started in.
    int raised = 0;
    for (const hp::RecordingAudio::Played& p : audio.played)
        if (p.kind == Kind::OneShotVolume) {
            ++raised;
            EXPECT_EQ(p.clip, "sfxPop");
            EXPECT_EQ(p.frame, 1u);
        }
    EXPECT_EQ(raised, 12);
    EXPECT_EQ(told.size(), 15u);
    EXPECT_EQ(std::count(told.begin(), told.end(), "Pop"), 14);
}

TEST(SoundServiceTest, CopiesAddAsSeparateSoundsWouldUpToALimit) {
    const struct {
        int copies;
        float gain;
    } cases[] = {{0, 1}, {1, 1}, {2, 1.41421f}, {3, 1.73205f}, {4, 2}, {12, 2}, {500, 2}};
    for (const auto& c : cases)
        EXPECT_NEAR(AudioClipManager::CopiesGain(c.copies), c.gain, 1e-4) << c.copies;
}

}  // namespace
