#pragma once
// The one sound service of the game: every other part asks it for a sound by
// the name of an operation (Swap, Pop, ...) and never touches audio itself.
// The first copy lives for the whole app (the app's services hold it); a
// later copy found in a newly loaded screen destroys itself. Each effect
// plays its clip once, overlapping, while sound is on, and is told as the
// app's `sound` event, named by its operation ("Pop"). Copies of one clip
// asked for in one frame (a cascade pops ten bubbles at once) would start on
// the same sample and add up in step, ten times as high: they sound as one
// copy, louder as more are asked for, and each is still told as its event.
// One music track plays at a time: the menu's on home and the map, the
// game's on the game screen, each looping and carried on across screens
// that use the same one.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.hpp"

class AudioClipManager final : public hp::ComponentOf<AudioClipManager> {
public:
    // Sound effects and music allowed: the player's stored switches
    // ("AudioEnable", "MusicEnable"), read when the lasting service starts,
    // so music turned off is never heard at the next start.
    bool isSound = true;
    bool isMusic = true;

    // Clip names the audio backend resolves (one file each).
    std::string menuMusic = "menuMusic";
    std::string gameMusic = "gameMusic";
    std::string currentMusic = "menuMusic";
    bool musicPlaying = false;

    // The lasting service of the app the component runs in; none means silence.
    static AudioClipManager* GetInstance(hp::Engine& engine);

    void Awake() override;
    void OnDestroy() override;

    // Runs the effect operation of that name; an unknown name plays nothing.
    void Play(std::string_view operation);
    // The operation a falling bubble of this type sounds with (its kind's row).
    static const char* DropSound(int id);
    // Whether the table of effects has an operation of that name.
    static bool HasOperation(std::string_view operation);
    // The volume of one clip asked for `copies` times in one frame: +3 dB
    // each time the count doubles, as that many separate pops would add up,
    // up to kMostCopiesGain.
    static float CopiesGain(int copies);
    static constexpr float kMostCopiesGain = 2;  // +6 dB, four copies

    void TapButton();
    void ReleaseButton();
    void PopupApprear();
    void ReadyGo();
    void Swap();
    void Throw();
    void Bounce();
    void SpikeHit();
    void Pop();
    void MetaPop();
    void SpikePop();
    void BounceHit();
    void DeathActive();
    void DeathHit();
    void Explosion();
    void BadBoonHit();
    void BadBoonLaugh();
    void Win();
    void Fail();
    void TallyStar();
    void MorphChange();
    void LanternTap();
    void LanternFill();
    void LanternFull();
    void MamaHappy();
    void MamaSad();
    void Cry();
    void UnLockEnd();
    void Vine();
    void Fire();
    void Sun();
    void Water();
    void Dragon1();
    void Dragon2();
    void Burst();
    void Shoot();
    // The sound of a falling bubble by its type.
    void Drop(int id);

    // Starts the current track when music is on and it is not playing.
    void PlayMenuMusic();
    // Makes the game's track the current one, then starts it as above.
    void PlayGameMusic();
    void PauseMusic();
    // Makes `clip` the current track (a different one playing stops), then
    // starts it as PlayMenuMusic does: home and the map play `menuMusic`.
    void PlayTrack(const std::string& clip);

private:
    void PlayClip(std::string_view operation, const char* clip);
    bool lasting_ = false;  // this copy is the app's service
    // The clips started in the frame `startsFrame_`, with how often each
    // was asked for.
    uint64_t startsFrame_ = 0;
    std::vector<std::pair<const char*, int>> starts_;
};
