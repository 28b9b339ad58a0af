/*
 * Plays sound effects by operation name and one music track at a time, each under its own switch.
 * Awake registers a single manager in AppServices and keeps its object across screens. The named
 * effect methods all go through Play, which finds the clip in kClips, and then PlayClip, which
 * merges repeats within a frame and emits the sound event. Music starts in PlayMenuMusic, where
 * musicPlaying guards against a second start.
 */
#include "services/AudioClipManager.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "leveldata/BubbleKinds.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/Scene.hpp"
#include "services/AppServices.hpp"

namespace {

// Every effect operation and the clip it plays.
constexpr std::array<std::pair<std::string_view, const char*>, 36> kClips{{
    {"TapButton", "sfxButtonTap"},
    {"ReleaseButton", "sfxButtonRelease"},
    {"PopupApprear", "sfxPopupApprear"},
    {"ReadyGo", "sfxReadyGo"},
    {"Swap", "sfxSwap"},
    {"Throw", "sfxThrow"},
    {"Bounce", "sfxBounce"},
    {"SpikeHit", "sfxSpikeHit"},
    {"Pop", "sfxPop"},
    {"MetaPop", "sfxMetalPop"},
    {"SpikePop", "sfxSpikePop"},
    {"BounceHit", "sfxBounceHit"},
    {"DeathActive", "sfxDeathActive"},
    {"DeathHit", "sfxDeathHit"},
    {"Explosion", "sfxExplosion"},
    {"BadBoonHit", "sfxBadBoonHit"},
    {"BadBoonLaugh", "sfxBadBoonLaugh"},
    {"Win", "sfxVictory3"},
    {"Fail", "sfxFailed1"},
    {"TallyStar", "sfxTallyStar"},
    {"MorphChange", "sfxMorphChange"},
    {"LanternTap", "sfxLantern0"},
    {"LanternFill", "sfxLantern1"},
    {"LanternFull", "sfxLantern2"},
    {"MamaHappy", "sfxMama0"},
    {"MamaSad", "sfxMama1"},
    {"Cry", "sfxKits0"},
    {"UnLockEnd", "sfxKits1"},
    {"Vine", "sfxEffect0"},
    {"Fire", "sfxEffect1"},
    {"Sun", "sfxEffect2"},
    {"Water", "sfxEffect3"},
    {"Dragon1", "sfxEffect4"},
    {"Dragon2", "sfxEffect5"},
    {"Burst", "sfxFirework0"},
    {"Shoot", "sfxFirework1"},
}};

}  // namespace

AudioClipManager* AudioClipManager::GetInstance(hp::Engine& engine) {
    return AppServices::Of(engine).audio;
}

// A later screen's copy destroys its own object and returns before lasting_ is set, so its
// OnDestroy leaves the registered service alone.
void AudioClipManager::Awake() {
    AppServices& app = AppServices::Of(engine());
    if (app.audio && app.audio != this) {
        scene().Destroy(gameObject());  // the lasting service already runs
        return;
    }
    app.audio = this;
    lasting_ = true;
    scene().DontDestroyOnLoad(gameObject());
    if (const hp::PreferenceStore* prefs = engine().prefs) {
        // A key that was never stored counts as 1, so both switches start on; any stored value but
        // 1 means off. Without a store the members keep the values they had.
        isSound = prefs->GetInt("AudioEnable", 1) == 1;
        isMusic = prefs->GetInt("MusicEnable", 1) == 1;
    }
}

void AudioClipManager::OnDestroy() {
    if (!lasting_) return;
    AppServices& app = AppServices::Of(engine());
    if (app.audio == this) app.audio = nullptr;
}

// A name that is not in the table is ignored: no clip and no event. HasOperation tells beforehand
// whether a name is known.
void AudioClipManager::Play(std::string_view operation) {
    for (const auto& [name, clip] : kClips)
        if (name == operation) {
            PlayClip(name, clip);
            return;
        }
}

// The result is an operation name for Play, not a clip name.
const char* AudioClipManager::DropSound(int id) {
    return leveldata::KindOf(id).dropSound;
}

bool AudioClipManager::HasOperation(std::string_view operation) {
    return std::any_of(kClips.begin(), kClips.end(),
                       [operation](const auto& entry) { return entry.first == operation; });
}

// The gain grows with the square root of the copies: 1 gives 1, 2 about 1.41 and 4 gives 2, before
// the cap at kMostCopiesGain. Counts below 1 are taken as 1.
float AudioClipManager::CopiesGain(int copies) {
    return std::min(kMostCopiesGain, std::sqrt(static_cast<float>(std::max(1, copies))));
}

void AudioClipManager::PlayClip(std::string_view operation, const char* clip) {
    // With sound off the event is not emitted either.
    if (!isSound) return;
    const uint64_t frame = engine().clock.frameCount;
    // starts_ holds only the clips begun in the current frame, with their counts; the first effect
    // of a new frame empties it.
    if (frame != startsFrame_) {
        startsFrame_ = frame;
        starts_.clear();
    }
    // Clips are compared by their text, not by pointer.
    auto started = std::find_if(starts_.begin(), starts_.end(), [clip](const auto& s) {
        return std::string_view(s.first) == clip;
    });
    if (started == starts_.end()) {
        starts_.emplace_back(clip, 1);
        engine().audio->PlayOneShot(clip, CopiesGain(1));
    } else {
        // A repeat in the same frame raises the volume of the start already made. Three pops in
        // one frame give one start, set to the gain for 2 and then for 3 copies.
        engine().audio->SetLastOneShotVolume(clip, CopiesGain(++started->second));
    }
    // Merged repeats are told too, so listeners get one event for each request.
    AppServices::Of(engine()).events.sound.Emit(operation);
}

// The names in these methods must match kClips exactly, since a mistyped one would just be silent.
void AudioClipManager::TapButton() { Play("TapButton"); }
void AudioClipManager::ReleaseButton() { Play("ReleaseButton"); }
void AudioClipManager::PopupApprear() { Play("PopupApprear"); }
void AudioClipManager::ReadyGo() { Play("ReadyGo"); }
void AudioClipManager::Swap() { Play("Swap"); }
void AudioClipManager::Throw() { Play("Throw"); }
void AudioClipManager::Bounce() { Play("Bounce"); }
void AudioClipManager::SpikeHit() { Play("SpikeHit"); }
void AudioClipManager::Pop() { Play("Pop"); }
void AudioClipManager::MetaPop() { Play("MetaPop"); }
void AudioClipManager::SpikePop() { Play("SpikePop"); }
void AudioClipManager::BounceHit() { Play("BounceHit"); }
void AudioClipManager::DeathActive() { Play("DeathActive"); }
void AudioClipManager::DeathHit() { Play("DeathHit"); }
void AudioClipManager::Explosion() { Play("Explosion"); }
void AudioClipManager::BadBoonHit() { Play("BadBoonHit"); }
void AudioClipManager::BadBoonLaugh() { Play("BadBoonLaugh"); }
void AudioClipManager::Win() { Play("Win"); }
void AudioClipManager::Fail() { Play("Fail"); }
void AudioClipManager::TallyStar() { Play("TallyStar"); }
void AudioClipManager::MorphChange() { Play("MorphChange"); }
void AudioClipManager::LanternTap() { Play("LanternTap"); }
void AudioClipManager::LanternFill() { Play("LanternFill"); }
void AudioClipManager::LanternFull() { Play("LanternFull"); }
void AudioClipManager::MamaHappy() { Play("MamaHappy"); }
void AudioClipManager::MamaSad() { Play("MamaSad"); }
void AudioClipManager::Cry() { Play("Cry"); }
void AudioClipManager::UnLockEnd() { Play("UnLockEnd"); }
void AudioClipManager::Vine() { Play("Vine"); }
void AudioClipManager::Fire() { Play("Fire"); }
void AudioClipManager::Sun() { Play("Sun"); }
void AudioClipManager::Water() { Play("Water"); }
void AudioClipManager::Dragon1() { Play("Dragon1"); }
void AudioClipManager::Dragon2() { Play("Dragon2"); }
void AudioClipManager::Burst() { Play("Burst"); }
void AudioClipManager::Shoot() { Play("Shoot"); }

void AudioClipManager::Drop(int id) { Play(DropSound(id)); }

// Starts whatever currentMusic holds, which after PlayGameMusic is the game track. It does nothing
// when music is off or already playing.
void AudioClipManager::PlayMenuMusic() {
    if (!isMusic || musicPlaying) return;
    engine().audio->PlayMusic(currentMusic, true);
    musicPlaying = true;
}

void AudioClipManager::PlayGameMusic() { PlayTrack(gameMusic); }

// Asking for the track that is already playing leaves it running. A different one is stopped
// first, because PlayMenuMusic returns early while musicPlaying is set. The choice is stored even
// with music off, so a later start uses it.
void AudioClipManager::PlayTrack(const std::string& clip) {
    if (clip != currentMusic) {
        if (musicPlaying) PauseMusic();
        currentMusic = clip;
    }
    PlayMenuMusic();
}

void AudioClipManager::PauseMusic() {
    engine().audio->StopMusic();
    // Clearing the flag is what lets the next PlayMenuMusic start the track again.
    musicPlaying = false;
}
