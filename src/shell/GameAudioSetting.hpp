#pragma once
// The sound and music switches of a screen (the home screen's option menu,
// the pause popup). Each time it becomes active it reads "AudioEnable" and
// "MusicEnable" (1 is on, anything else off) and sets its two switches,
// which apply the settings to the app's sound service; flipping a switch
// applies it and keeps it.
#include "platform/Component.hpp"

class CustomToggle;

class GameAudioSetting final : public hp::ComponentOf<GameAudioSetting> {
public:
    bool SoundEnabling = true;
    bool MusicEnabling = true;
    CustomToggle* SFXToggle = nullptr;
    CustomToggle* MusicToggle = nullptr;

    // Wires the switches' changes to SetSFXEnable and SetMusicEnable.
    void Bind(CustomToggle* sound, CustomToggle* music);

    void OnEnable() override;
    void SetSFXEnable(bool enable);
    void SetMusicEnable(bool enable);
    void OnCloned(const hp::CloneMap& map) override;
};
