/*
 * Connects two switches to the stored settings and to the sound service. Everything runs through
 * the switches: OnEnable sets them from the store, their delegates call SetSFXEnable and
 * SetMusicEnable, and these update the service and the store. Bind therefore has to run before
 * OnEnable for the stored values to reach the service.
 */
#include "shell/GameAudioSetting.hpp"

#include "platform/Engine.hpp"
#include "platform/PreferenceStore.hpp"
#include "services/AudioClipManager.hpp"
#include "shell/CustomToggle.hpp"

void GameAudioSetting::Bind(CustomToggle* sound, CustomToggle* music) {
    SFXToggle = sound;
    MusicToggle = music;
    hp::Ref<GameAudioSetting> self(this);
    if (sound)
        sound->toggleDelegate = [self](bool on) {
            if (GameAudioSetting* s = self.get()) s->SetSFXEnable(on);
        };
    if (music)
        music->toggleDelegate = [self](bool on) {
            if (GameAudioSetting* s = self.get()) s->SetMusicEnable(on);
        };
}

void GameAudioSetting::OnEnable() {
    const hp::PreferenceStore* prefs = engine().prefs;
    // Without a store both settings count as on, as they do when the key has never been written.
    SoundEnabling = !prefs || prefs->GetInt("AudioEnable", 1) == 1;
    MusicEnabling = !prefs || prefs->GetInt("MusicEnable", 1) == 1;
    if (SFXToggle) SFXToggle->SetToggle(SoundEnabling);
    if (MusicToggle) MusicToggle->SetToggle(MusicEnabling);
}

void GameAudioSetting::SetSFXEnable(bool enable) {
    SoundEnabling = enable;
    if (AudioClipManager* audio = AudioClipManager::GetInstance(engine())) audio->isSound = enable;
    // Writes only on a difference, so merely opening the screen leaves the store alone. A stored 2
    // reads as off, differs from 0 and is rewritten as 0.
    if (hp::PreferenceStore* prefs = engine().prefs; prefs && prefs->GetInt("AudioEnable", 1) != enable)
        prefs->SetInt("AudioEnable", enable ? 1 : 0);
}

void GameAudioSetting::SetMusicEnable(bool enable) {
    MusicEnabling = enable;
    if (AudioClipManager* audio = AudioClipManager::GetInstance(engine())) {
        audio->isMusic = enable;
        if (enable)
            audio->PlayMenuMusic();
        else
            audio->PauseMusic();
    }
    if (hp::PreferenceStore* prefs = engine().prefs; prefs && prefs->GetInt("MusicEnable", 1) != enable)
        prefs->SetInt("MusicEnable", enable ? 1 : 0);
}

void GameAudioSetting::OnCloned(const hp::CloneMap& map) {
    SFXToggle = map.Remap(SFXToggle);
    MusicToggle = map.Remap(MusicToggle);
}
