/*
 * Plays a fixed clip for each effect and runs one looping music track, for the copy held in the
 * static instance. Each effect method names its clip and leaves the sound switch to PlayClip; Drop
 * picks among those methods by bubble type. Music starts in PlayMenuMusic, and musicPlaying
 * records that it runs until PauseMusic clears it.
 */
#include "shell/AudioClipManager.hpp"

#include "leveldata/Const.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"

// These three are shared by all copies, so a switch turned off stays off when the copy in charge
// is destroyed and another takes over.
AudioClipManager* AudioClipManager::instance = nullptr;
bool AudioClipManager::isSound = true;
bool AudioClipManager::isMusic = true;

void AudioClipManager::Awake() {
    // The first copy to wake is kept. Comparing with `this` lets that same copy pass should Awake
    // run on it again.
    if (instance && instance != this) {
        scene().Destroy(gameObject());  // the lasting service already runs
        return;
    }
    instance = this;
    scene().DontDestroyOnLoad(gameObject());
}

void AudioClipManager::OnDestroy() {
    // A turned-away copy must leave the pointer alone, as it names the running service. Once the
    // kept copy clears it, the next one to wake can take its place.
    if (instance == this) instance = nullptr;
}

void AudioClipManager::PlayClip(const char* clip) {
    // The switch is read at each effect, so a change counts from the next one on; a clip already
    // sent is not stopped here.
    if (isSound) engine().audio->PlayOneShot(clip);
}

void AudioClipManager::TapButton() { PlayClip("sfxButtonTap"); }
void AudioClipManager::ReleaseButton() { PlayClip("sfxButtonRelease"); }
void AudioClipManager::PopupApprear() { PlayClip("sfxPopupApprear"); }
void AudioClipManager::ReadyGo() { PlayClip("sfxReadyGo"); }
void AudioClipManager::Swap() { PlayClip("sfxSwap"); }
void AudioClipManager::Throw() { PlayClip("sfxThrow"); }
void AudioClipManager::Bounce() { PlayClip("sfxBounce"); }
void AudioClipManager::SpikeHit() { PlayClip("sfxSpikeHit"); }
void AudioClipManager::Pop() { PlayClip("sfxPop"); }
void AudioClipManager::MetaPop() { PlayClip("sfxMetalPop"); }
void AudioClipManager::SpikePop() { PlayClip("sfxSpikePop"); }
void AudioClipManager::BounceHit() { PlayClip("sfxBounceHit"); }
void AudioClipManager::DeathActive() { PlayClip("sfxDeathActive"); }
void AudioClipManager::DeathHit() { PlayClip("sfxDeathHit"); }
void AudioClipManager::Explosion() { PlayClip("sfxExplosion"); }
void AudioClipManager::BadBoonHit() { PlayClip("sfxBadBoonHit"); }
void AudioClipManager::BadBoonLaugh() { PlayClip("sfxBadBoonLaugh"); }
void AudioClipManager::Win() { PlayClip("sfxVictory3"); }
void AudioClipManager::Fail() { PlayClip("sfxFailed1"); }
void AudioClipManager::TallyStar() { PlayClip("sfxTallyStar"); }
void AudioClipManager::MorphChange() { PlayClip("sfxMorphChange"); }
void AudioClipManager::LanternTap() { PlayClip("sfxLantern0"); }
void AudioClipManager::LanternFill() { PlayClip("sfxLantern1"); }
void AudioClipManager::LanternFull() { PlayClip("sfxLantern2"); }
void AudioClipManager::MamaHappy() { PlayClip("sfxMama0"); }
void AudioClipManager::MamaSad() { PlayClip("sfxMama1"); }
void AudioClipManager::Cry() { PlayClip("sfxKits0"); }
void AudioClipManager::UnLockEnd() { PlayClip("sfxKits1"); }
void AudioClipManager::Vine() { PlayClip("sfxEffect0"); }
void AudioClipManager::Fire() { PlayClip("sfxEffect1"); }
void AudioClipManager::Sun() { PlayClip("sfxEffect2"); }
void AudioClipManager::Water() { PlayClip("sfxEffect3"); }
void AudioClipManager::Dragon1() { PlayClip("sfxEffect4"); }
void AudioClipManager::Dragon2() { PlayClip("sfxEffect5"); }
void AudioClipManager::Burst() { PlayClip("sfxFirework0"); }
void AudioClipManager::Shoot() { PlayClip("sfxFirework1"); }

// The first match decides: Const::Metal goes to MetaPop and so plays sfxMetalPop, and a type that
// fits none of the tests gets the plain pop.
void AudioClipManager::Drop(int id) {
    if (id == Const::Spike) SpikePop();
    else if (id == Const::Metal) MetaPop();
    else if (Const::isBumper(id)) BounceHit();
    else Pop();
}

void AudioClipManager::PlayMenuMusic() {
    // A repeated call while the track runs does nothing, so the music is not started over.
    if (!isMusic || musicPlaying) return;
    engine().audio->PlayMusic(currentMusic, true);
    musicPlaying = true;
}

void AudioClipManager::PlayGameMusic() {
    currentMusic = gameMusic;
    PlayMenuMusic();
}

// currentMusic is left as it is, so a later PlayMenuMusic starts the same track.
void AudioClipManager::PauseMusic() {
    engine().audio->StopMusic();
    musicPlaying = false;
}
