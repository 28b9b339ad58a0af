#pragma once
// The one sound service of the game: every other part asks it for a sound by
// the name of an operation (Swap, Pop, ...) and never touches audio itself.
// The first copy lives for the whole app (the app's services hold it); a
// later copy found in a newly loaded screen destroys itself. Each effect
// plays its clip once, overlapping, while sound is on; every operation asked
// for is told as the app's `sound` event, played or not.
#include <string>
#include <string_view>

#include "platform/Component.hpp"

class AudioClipManager final : public hp::ComponentOf<AudioClipManager> {
public:
    // Sound effects and music allowed; true at every start of the app until
    // the player's switches say otherwise.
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
    // The operation a falling bubble of this type sounds with.
    static const char* DropSound(int id);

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

    void PlayMenuMusic();
    void PlayGameMusic();
    void PauseMusic();

private:
    void PlayClip(std::string_view operation, const char* clip);
    bool lasting_ = false;  // this copy is the app's service
};
