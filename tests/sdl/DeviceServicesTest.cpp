/*
 * Exercises the services through which a game reaches the world outside: opening links, quitting
 * and playing sound. The SDL device judges a link before opening it, while the recording ones keep
 * what they were asked in fields that the tests read back. Devices and audio are given the engine
 * or its clock, so the engine is declared first and outlives them.
 */
#include <gtest/gtest.h>

#include "leveldata/LogCapture.hpp"
#include "platform/headless/RecordingAudio.hpp"
#include "platform/headless/RecordingDevice.hpp"
#include "platform/sdl/SdlDevice.hpp"

namespace {

TEST(SdlDeviceTest, OpensOnlyWebAndStoreLinks) {
    struct Case {
        const char* url;
        bool openable;
    };
    // The accepted rows have an http, https or market scheme. A right scheme is not enough: a link
    // with nothing after it, or with a space or line break inside, is refused too.
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"market://details?id=com.example.hatchpop", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"", false},
        {"/usr/bin/xterm", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hp::SdlDevice::IsOpenableLink(c.url), c.openable) << c.url;
}

TEST(SdlDeviceTest, RefusedLinksAreLoggedAndQuitStopsTheEngine) {
    hp::Engine engine;
    hp::SdlDevice device(engine);
    LogCapture log;
    EXPECT_FALSE(device.OpenURL("file:///etc/passwd"));
    // The refusal must leave exactly one log line, so that a link that does nothing can be
    // explained.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(device.IsNetworkReachable());
    device.networkReachable = false;
    EXPECT_FALSE(device.IsNetworkReachable());
    device.Quit();
    EXPECT_TRUE(engine.quitRequested);
}

TEST(RecordingDeviceTest, RemembersLinksAndQuits) {
    hp::Engine engine;
    hp::RecordingDevice device(&engine);
    EXPECT_TRUE(device.OpenURL("https://example.org"));
    // A failed open is still remembered, which is why both links are in the list below.
    device.openSucceeds = false;
    EXPECT_FALSE(device.OpenURL("market://details?id=x"));
    EXPECT_EQ(device.openedUrls,
              (std::vector<std::string>{"https://example.org", "market://details?id=x"}));
    device.Quit();
    EXPECT_EQ(device.quitCount, 1);
    EXPECT_TRUE(engine.quitRequested);
}

// A component that plays a sound on its third update.
class Chime final : public hp::ComponentOf<Chime> {
public:
    int updates = 0;
    void Update() override {
        // Counts first and tests for exactly 3, so the chime sounds once however many ticks
        // follow.
        if (++updates == 3) engine().audio->PlayOneShot("chime", 0.5f);
    }
};

TEST(RecordingAudioTest, RecordsWhatPlayedAndInWhichFrame) {
    hp::Engine engine;
    // Takes the address of the engine's clock, from which the frame of each record is read at the
    // time of the call.
    hp::RecordingAudio audio(&engine.clock);
    engine.audio = &audio;
    engine.scene().CreateObject("bell")->AddComponent<Chime>();
    // Played before the first Tick, so it is stamped with frame 0. The third of the five ticks
    // brings the chime, with frame 3.
    audio.PlayMusic("menuMusic", true);
    for (int i = 0; i < 5; ++i) engine.Tick();
    audio.StopMusic();
    // The music, the chime and the stop: StopMusic leaves a record as well.
    ASSERT_EQ(audio.played.size(), 3u);
    EXPECT_EQ(audio.played[0].kind, hp::RecordingAudio::Kind::Music);
    EXPECT_EQ(audio.played[0].frame, 0u);
    EXPECT_EQ(audio.played[1].clip, "chime");
    EXPECT_EQ(audio.played[1].frame, 3u);
    EXPECT_FLOAT_EQ(audio.played[1].value, 0.5f);
    EXPECT_EQ(audio.OneShots(), (std::vector<std::string>{"chime"}));
    EXPECT_EQ(audio.currentMusic(), "");
}

}  // namespace
