#include "platform/sdl/SdlAudio.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "leveldata/LogCapture.hpp"

namespace {

// A short tone as a WAV file in memory: 16-bit mono, 22050 Hz.
std::vector<uint8_t> ToneWav(float seconds) {
    const int rate = 22050, n = static_cast<int>(seconds * rate);
    std::vector<uint8_t> out;
    auto put = [&out](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back((v >> (8 * i)) & 0xff);
    };
    auto tag = [&out](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
    };
    tag("RIFF");
    put(36 + n * 2, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(n * 2, 4);
    for (int i = 0; i < n; ++i) put(static_cast<uint16_t>((i % 50 < 25) ? 8000 : -8000), 2);
    return out;
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 0); }
};

TEST_F(SdlAudioTest, EffectsOverlapAndMusicLoops) {
    hp::SdlAudio audio("/nonexistent");
    ASSERT_TRUE(audio.available());
    audio.AddClip("pop", ToneWav(1));
    audio.AddClip("tune", ToneWav(1));
    for (int i = 0; i < 3; ++i) audio.PlayOneShot("pop", 0.5f);
    EXPECT_EQ(audio.PlayingChannels(), 3);
    audio.PlayMusic("tune", true);
    EXPECT_TRUE(audio.MusicPlaying());
    audio.SetMusicVolume(0.2f);
    audio.StopMusic();
    EXPECT_FALSE(audio.MusicPlaying());
}

TEST_F(SdlAudioTest, ClipsComeFromTheFolderAndMissingOnesAreLoggedOnce) {
    std::string dir = ::testing::TempDir() + "/sounds-XXXXXX";
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    std::vector<uint8_t> wav = ToneWav(0.5f);
    FILE* f = fopen((dir + "/swap.wav").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(wav.data(), 1, wav.size(), f);
    fclose(f);

    LogCapture log;
    hp::SdlAudio audio(dir);
    ASSERT_TRUE(audio.available());
    audio.PlayOneShot("swap");
    EXPECT_EQ(audio.PlayingChannels(), 1);
    audio.PlayOneShot("nothing");
    audio.PlayOneShot("nothing");
    audio.PlayMusic("nothing", true);
    audio.PlayOneShot("../swap");  // a name never reaches out of the folder
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("nothing"), std::string::npos);
    EXPECT_NE(log.lines[1].find("../swap"), std::string::npos);
    EXPECT_EQ(audio.PlayingChannels(), 1);
    remove((dir + "/swap.wav").c_str());
    remove(dir.c_str());
}

TEST_F(SdlAudioTest, ABrokenClipIsSilentNotFatal) {
    LogCapture log;
    hp::SdlAudio audio("/nonexistent");
    ASSERT_TRUE(audio.available());
    audio.AddClip("noise", {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v'});
    audio.PlayOneShot("noise");
    audio.PlayMusic("noise", false);
    EXPECT_EQ(audio.PlayingChannels(), 0);
    EXPECT_FALSE(audio.MusicPlaying());
    EXPECT_FALSE(log.lines.empty());
}

// Replacing the bytes of the music that plays stops it first: it streams
// from those bytes.
TEST_F(SdlAudioTest, ReplacingPlayingMusicIsSafe) {
    hp::SdlAudio audio("/nonexistent");
    ASSERT_TRUE(audio.available());
    audio.AddClip("tune", ToneWav(1));
    audio.PlayMusic("tune", true);
    audio.AddClip("tune", ToneWav(0.5f));
    EXPECT_FALSE(audio.MusicPlaying());
    audio.PlayMusic("tune", true);
    EXPECT_TRUE(audio.MusicPlaying());
}

TEST(SdlAudioNoDeviceTest, WithNoDeviceTheGameGoesOnSilently) {
    const char* before = getenv("SDL_AUDIODRIVER");
    std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    {
        LogCapture log;
        hp::SdlAudio audio("/nonexistent");
        EXPECT_FALSE(audio.available());
        EXPECT_EQ(log.lines.size(), 1u);
        audio.AddClip("pop", ToneWav(0.1f));
        audio.PlayOneShot("pop");
        audio.PlayMusic("pop", true);
        audio.SetMusicVolume(1);
        audio.StopMusic();
        EXPECT_EQ(log.lines.size(), 1u);
    }
    if (saved.empty())
        unsetenv("SDL_AUDIODRIVER");
    else
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

}  // namespace
