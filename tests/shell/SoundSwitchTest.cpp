// The sound and music switches and the tracks: stored switches hold from the
// first screen on, the toggles of the home menu and the pause popup turn
// effects and music off and on, home and the map play the menu's track and
// the game screen the game's, and one lasting service plays them all.
#include <gtest/gtest.h>

#include <algorithm>

#include "ScreenTestKit.hpp"
#include "gameplay/GameplayController.hpp"
#include "platform/GameObject.hpp"
#include "platform/headless/RecordingAudio.hpp"
#include "services/AudioClipManager.hpp"
#include "shell/CustomToggle.hpp"

namespace {

using Kind = hp::RecordingAudio::Kind;

class SoundKit : public ScreenKit {
public:
    SoundKit() : audio(&engine.clock) {
        saved_ = engine.audio;
        engine.audio = &audio;
        store.SetInt("Policy", 1);
    }
    ~SoundKit() { engine.audio = saved_; }

    int Count(Kind kind) const {
        return static_cast<int>(std::count_if(audio.played.begin(), audio.played.end(),
                                              [&](const auto& p) { return p.kind == kind; }));
    }
    const CustomToggle* Toggle(const std::string& name) {
        const hp::GameObject* button = GameReady::PressableButton(engine, name);
        return button ? button->GetComponent<CustomToggle>() : nullptr;
    }
    // Into level 1 from the map's dialog.
    bool PlayLevelOne() {
        return Press("BtnPlay") && TickUntil([&] { return screen() == "LevelSelect"; }) &&
               Press("Level1") && Press("BtnDialogPlay") &&
               TickUntil([&] {
                   const GameplayController* c = GameReady::Controller(engine);
                   return c && c->GameStarted() && !c->IsShooting();
               });
    }

    hp::RecordingAudio audio;

private:
    hp::AudioBackend* saved_ = nullptr;
};

TEST(SoundSwitches, SwitchesStoredOffHoldFromTheFirstScreen) {
    SoundKit k;
    k.store.SetInt("AudioEnable", 0);
    k.store.SetInt("MusicEnable", 0);
    k.Open("LoadingScene");
    ASSERT_TRUE(k.TickUntil([&] { return k.screen() == "HomeScene"; }));
    k.Tick(30);
    ASSERT_TRUE(k.Press("BtnSettings"));
    k.TickSeconds(1);
    ASSERT_NE(k.Toggle("BtnSound"), nullptr);
    EXPECT_FALSE(k.Toggle("BtnSound")->toggleState);
    EXPECT_FALSE(k.Toggle("BtnMusic")->toggleState);
    // Presses, the menu and the whole way into a level: not a note.
    k.store.SetInt("LevelUnlocked-2", 1);
    ASSERT_TRUE(k.PlayLevelOne());
    EXPECT_EQ(k.Count(Kind::Music), 0);
    EXPECT_EQ(k.audio.OneShots(), std::vector<std::string>{});
}

TEST(SoundSwitches, HomeAndTheMapPlayTheMenuTrackAndTheLevelItsOwn) {
    SoundKit k;
    k.store.SetInt("LevelUnlocked-2", 1);
    k.Open("HomeScene");
    EXPECT_EQ(k.audio.currentMusic(), "menuMusic");
    AudioClipManager* lasting = AudioClipManager::GetInstance(k.engine);
    ASSERT_NE(lasting, nullptr);
    ASSERT_TRUE(k.PlayLevelOne());
    EXPECT_EQ(k.audio.currentMusic(), "gameMusic");
    // The map's copy of the service went at once: the same one plays on, and
    // the menu's track was started once, not again on the map.
    EXPECT_EQ(AudioClipManager::GetInstance(k.engine), lasting);
    EXPECT_EQ(k.Count(Kind::Music), 2);

    ASSERT_TRUE(k.Press("BtnPause"));
    ASSERT_TRUE(k.Press("BtnMap"));
    ASSERT_TRUE(k.TickUntil([&] { return k.screen() == "LevelSelect"; }));
    k.Tick(2);
    EXPECT_EQ(k.audio.currentMusic(), "menuMusic");
}

TEST(SoundSwitches, ThePausePopupsTogglesStopAndRestartWhatTheLevelPlays) {
    SoundKit k;
    k.store.SetInt("LevelUnlocked-2", 1);
    k.Open("HomeScene");
    ASSERT_TRUE(k.PlayLevelOne());
    ASSERT_TRUE(k.Press("BtnPause"));
    k.TickSeconds(1);

    ASSERT_TRUE(k.Press("BtnMusic"));
    EXPECT_EQ(k.audio.currentMusic(), "");
    EXPECT_EQ(k.store.GetInt("MusicEnable", 1), 0);
    ASSERT_TRUE(k.Press("BtnMusic"));
    EXPECT_EQ(k.audio.currentMusic(), "gameMusic");  // the level's track, not the menu's
    EXPECT_EQ(k.store.GetInt("MusicEnable", 0), 1);

    ASSERT_TRUE(k.Press("BtnSound"));
    EXPECT_EQ(k.store.GetInt("AudioEnable", 1), 0);
    const size_t before = k.audio.OneShots().size();
    ASSERT_TRUE(k.Press("BtnResume"));
    k.TickSeconds(1);
    EXPECT_EQ(k.audio.OneShots().size(), before);  // the resume button's sound stays silent
}

}  // namespace
