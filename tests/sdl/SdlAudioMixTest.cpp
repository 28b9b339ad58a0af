// The mixed output of a cascade, through SDL's disk driver: however many
// pops sound at once, no sample reaches full scale, and the cascade still
// sounds well over a single pop.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>

#include "common/DiskAudio.hpp"
#include "platform/sdl/SdlAudio.hpp"

namespace {

const std::filesystem::path kAudio = std::filesystem::path(HATCHPOP_SOURCE_ASSETS) / "audio";

// The game's own clips played as the given calls, one frame (1/60 s) after
// the other in real time, captured by the disk driver.
template <typename Frames>
soundgen::Pcm Capture(int frames, Frames&& frame) {
    std::string file = ::testing::TempDir() + "/mix-XXXXXX";
    const int fd = mkstemp(file.data());
    EXPECT_GE(fd, 0);
    close(fd);
    {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        hp::SdlAudio audio(kAudio);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        EXPECT_TRUE(audio.available());
        auto next = std::chrono::steady_clock::now();
        for (int f = 0; f < frames; ++f) {
            frame(audio, f);
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
    soundgen::Pcm pcm = diskaudio::Read(file);
    remove(file.c_str());
    return pcm;
}

TEST(SdlAudioMixTest, ACascadeNeverReachesFullScaleAndStillSoundsBig) {
    // One pop, alone, for the cascade to be heard against.
    const soundgen::Pcm one = Capture(30, [](hp::SdlAudio& audio, int f) {
        if (f == 0) audio.PlayOneShot("sfxPop");
    });
    ASSERT_GT(one.seconds(), 0.3);
    // A win's cascade over the game's music: twelve pops every five frames
    // for a second (as the sound service asks for them: one copy, louder),
    // a freed baby, the mother, the shots flying up; then the worst a backend
    // can be asked for: forty copies of a clip at the loudest, at once.
    const soundgen::Pcm cascade = Capture(150, [](hp::SdlAudio& audio, int f) {
        if (f == 0) audio.PlayMusic("gameMusic", true);
        if (f % 5 == 0 && f < 60) {
            audio.PlayOneShot("sfxPop");
            for (int n = 2; n <= 12; ++n) audio.SetLastOneShotVolume("sfxPop", std::sqrt(n));
        }
        if (f == 20) audio.PlayOneShot("sfxKits1");
        if (f == 30) audio.PlayOneShot("sfxMama0");
        if (f >= 40 && f % 6 == 0) audio.PlayOneShot("sfxFirework0");
        if (f == 100)
            for (int n = 0; n < 40; ++n) audio.PlayOneShot("sfxBounce", 4);
    });
    ASSERT_GT(cascade.seconds(), 2.0);
    EXPECT_EQ(diskaudio::Clipped(cascade), 0u);
    EXPECT_LE(soundgen::PeakDb(cascade), -0.99);
    EXPECT_GT(diskaudio::LoudestDb(cascade), diskaudio::LoudestDb(one) + 4)
        << "one pop " << diskaudio::LoudestDb(one) << " dB";
}

}  // namespace
