#pragma once
// The one sound service of the game: every other part asks it for a sound by
// name (Swap, Pop, ...) and never touches audio itself. The first copy lives
// for the whole app; a later copy found in a newly loaded screen destroys
// itself. Each effect plays its clip once, overlapping, while sound is on.
// Callers go through `instance` and skip the sound when there is none (a
// test screen without the service stays quiet).
#include <string>

#include "platform/Component.hpp"

class AudioClipManager final : public hp::ComponentOf<AudioClipManager> {
public:
    static AudioClipManager* instance;
    static bool isSound;
    static bool isMusic;

    // Clip names the audio backend resolves (one file each).
    std::string menuMusic = "menuMusic";
    std::string gameMusic = "gameMusic";
    std::string currentMusic = "menuMusic";
    bool musicPlaying = false;

    static AudioClipManager* GetInstance() { return instance; }

    void Awake() override;
    void OnDestroy() override;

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
    void PlayClip(const char* clip);
};
