#include "platform/sdl/SdlAudio.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <string>
#include <vector>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <thread>

#include "Ogg.hpp"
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

TEST_F(SdlAudioTest, MusicRestsWhileTheWindowIsAwayAndGoesOnAfter) {
    hp::SdlAudio audio("/nonexistent");
    ASSERT_TRUE(audio.available());
    audio.AddClip("tune", ToneWav(1));
    audio.AddClip("other", ToneWav(1));
    audio.PlayMusic("tune", true);
    audio.SetAway(true);
    EXPECT_TRUE(audio.MusicPaused());
    audio.PlayMusic("other", true);  // a track started while away waits too
    EXPECT_TRUE(audio.MusicPaused());
    audio.SetAway(false);
    EXPECT_FALSE(audio.MusicPaused());
    EXPECT_TRUE(audio.MusicPlaying());
    audio.StopMusic();
    audio.SetAway(true);
    audio.SetAway(false);
    EXPECT_FALSE(audio.MusicPlaying());  // coming back starts nothing that was stopped
}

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

// A cascade of one clip keeps only the newest few sounding; other clips
// are not touched.
TEST_F(SdlAudioTest, AtMostAFewCopiesOfOneClipPlayAtOnce) {
    hp::SdlAudio audio("/nonexistent");
    ASSERT_TRUE(audio.available());
    audio.AddClip("pop", ToneWav(1));
    audio.AddClip("swap", ToneWav(1));
    audio.PlayOneShot("swap");
    for (int i = 0; i < 8; ++i) audio.PlayOneShot("pop");
    EXPECT_EQ(audio.CopiesPlaying("pop"), hp::SdlAudio::kMaxCopiesOfAClip);
    EXPECT_EQ(audio.CopiesPlaying("swap"), 1);
    EXPECT_EQ(audio.CopiesPlaying("never played"), 0);
    // With every channel busy (faded copies still ending) a further one is
    // skipped and the newest copies keep sounding.
    for (int i = 0; i < 3 * hp::SdlAudio::kChannels; ++i) audio.PlayOneShot("pop");
    EXPECT_EQ(audio.CopiesPlaying("pop"), hp::SdlAudio::kMaxCopiesOfAClip);
    EXPECT_EQ(audio.CopiesPlaying("swap"), 1);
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

// The mixed output of an Ogg loop, through SDL's disk driver: 0.1 s of a
// 420 Hz tone (42 whole periods, joining at the top of the wave) repeats
// with no gap and no jump.
TEST(SdlAudioLoopTest, OggMusicRepeatsWithoutAGap) {
    std::string file = ::testing::TempDir() + "/mixed-XXXXXX";
    int fd = mkstemp(file.data());
    ASSERT_GE(fd, 0);
    close(fd);
    soundgen::Pcm tone;
    tone.channels = 2;
    for (int i = 0; i < 4410; ++i) {
        float x = static_cast<float>(0.5 * std::cos(2 * std::numbers::pi * 420 * i / 44100.0));
        tone.samples.push_back(x);
        tone.samples.push_back(x);
    }
    std::vector<uint8_t> ogg = soundgen::EncodeOgg(tone, 0.4f, "tone");
    {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        hp::SdlAudio audio("/nonexistent");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(audio.available());
        audio.AddClip("tone", ogg);
        audio.PlayMusic("tone", true);
        // The driver writes in real time: wait for six rounds, however busy
        // the machine, within reason.
        const auto enough = static_cast<std::uintmax_t>(6 * 4410 * 8);
        for (int wait = 0; wait < 100; ++wait) {
            std::error_code ec;
            if (std::filesystem::file_size(file, ec) >= enough && !ec) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        audio.StopMusic();
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    remove(file.c_str());
    // The mix is float, stereo; taken on a 16-bit scale.
    std::vector<int16_t> left;
    for (size_t i = 0; i + 8 <= bytes.size(); i += 8) {
        float v;
        std::memcpy(&v, &bytes[i], 4);
        left.push_back(static_cast<int16_t>(std::lround(v * 32767)));
    }
    size_t first = 0, last = left.size();
    while (first < last && left[first] == 0) ++first;
    while (last > first && left[last - 1] == 0) --last;
    first += 4410;  // the first round fades in
    ASSERT_GT(last, first + 3u * 4410) << "less than four rounds were mixed";
    // The tone moves at most 0.5 * 2 pi * 420 / 44100 of full scale a sample
    // (about 980). A gap would show as a run of silence or a step of half the
    // scale; the codec's own error at the start of a stream stays well under
    // half a step more.
    const double maxStep = 0.5 * 2 * std::numbers::pi * 420 / 44100 * 32767;
    int quietRun = 0, longestQuietRun = 0;
    double biggestStep = 0;
    for (size_t i = first + 1; i < last; ++i) {
        biggestStep = std::max(biggestStep, std::fabs(double(left[i]) - left[i - 1]));
        quietRun = std::abs(left[i]) < 100 ? quietRun + 1 : 0;
        longestQuietRun = std::max(longestQuietRun, quietRun);
    }
    EXPECT_LT(biggestStep, maxStep * 1.5);
    EXPECT_LE(longestQuietRun, 1);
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
