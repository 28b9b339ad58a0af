/*
 * Appends every audio request to one log through Add, in call order. The queries replay that log,
 * so volume changes are resolved on reading and the records stay as they were made.
 */
#include "platform/headless/RecordingAudio.hpp"

#include "platform/Clock.hpp"

namespace hp {

void RecordingAudio::Add(Kind kind, std::string_view clip, float value) {
    // Without a clock every record carries frame 0.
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

void RecordingAudio::SetLastOneShotVolume(std::string_view clip, float volume) {
    Add(Kind::OneShotVolume, clip, volume);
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

std::vector<float> RecordingAudio::OneShotVolumes() const {
    std::vector<float> out;
    // Runs parallel to out: the same index is the same one-shot.
    std::vector<std::string> clips;
    for (auto& p : played) {
        if (p.kind == Kind::OneShot) {
            out.push_back(p.value);
            clips.push_back(p.clip);
        } else if (p.kind == Kind::OneShotVolume) {
            // Searches from the newest, so a change lands on the clip's latest start: pop at 0.5,
            // pop at 0.5, then a change to 0.8 gives 0.5, 0.8. A change with no earlier start of
            // that clip has no effect.
            for (size_t i = clips.size(); i-- > 0;)
                if (clips[i] == p.clip) {
                    out[i] = p.value;
                    break;
                }
        }
    }
    return out;
}

}  // namespace hp
