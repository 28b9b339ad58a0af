/*
 * Appends each request to one list in call order, tagged with the clock's frame count, or 0
 * without a clock. Only starting and stopping music change the current track name; effects and
 * volume changes are just recorded.
 */
#include "platform/headless/RecordingAudio.hpp"

#include "platform/Clock.hpp"

namespace hp {

void RecordingAudio::Add(Kind kind, std::string_view clip, float value) {
    // The clip is copied because the view may not outlive the call.
    played.push_back({kind, std::string(clip), value, clock_ ? clock_->frameCount : 0});
}

void RecordingAudio::PlayMusic(std::string_view clip, bool loop) {
    music_ = clip;
    Add(Kind::Music, clip, loop ? 1.f : 0.f);
}

void RecordingAudio::StopMusic() {
    music_.clear();
    Add(Kind::StopMusic, {}, 0);
}

void RecordingAudio::PlayOneShot(std::string_view clip, float volume) {
    Add(Kind::OneShot, clip, volume);
}

void RecordingAudio::SetMusicVolume(float volume) {
    Add(Kind::MusicVolume, {}, volume);
}

std::vector<std::string> RecordingAudio::OneShots() const {
    std::vector<std::string> out;
    for (auto& p : played)
        if (p.kind == Kind::OneShot) out.push_back(p.clip);
    return out;
}

}  // namespace hp
