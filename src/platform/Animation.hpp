#pragma once
// Animation players. A clip animator plays named states built from frame
// clips (pictures shown in turn on the object's sprite) or keyframe clips
// (scale, alpha and offset over time). A character animation player plays
// named animations of a character made of parts (child objects) with
// keyframed transforms, with a loop flag, on track 0. A particle emitter
// throws short-lived sprites in bursts.
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Vec.hpp"

namespace hp {

struct AnimationClip {
    struct SpriteKey {
        float time;
        std::string sprite;
    };
    struct VecKey {
        float time;
        Vec3 value;
    };
    struct FloatKey {
        float time;
        float value;
    };
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<SpriteKey> sprites;  // frame clip: the object's sprite picture
    std::vector<VecKey> scale;       // keyframed local scale
    std::vector<VecKey> offset;      // keyframed local position offset
    std::vector<FloatKey> alpha;     // keyframed sprite alpha
    std::vector<FloatKey> rotation;  // keyframed z rotation, degrees
};

// Samples a keyframe track at a time (linear between keys, clamped).
Vec3 SampleVec(const std::vector<AnimationClip::VecKey>& keys, float t, Vec3 fallback);
float SampleFloat(const std::vector<AnimationClip::FloatKey>& keys, float t, float fallback);

class Animator final : public ComponentOf<Animator> {
public:
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    void AddClip(AnimationClip clip) {
        clips.push_back(std::make_shared<const AnimationClip>(std::move(clip)));
    }
    // Plays a named state from its start; an unknown name stops.
    void Play(const std::string& state);
    const std::string& state() const { return state_; }
    float stateTime() const { return time_; }
    bool isPlaying() const;
    void Update() override;
    void OnCloned(const CloneMap&) override { baseKnown_ = false; }

private:
    void Apply();
    const AnimationClip* current_ = nullptr;
    std::string state_;
    float time_ = 0;
    bool baseKnown_ = false;
    Vec3 baseScale_, basePosition_;
};

// One animation of a character: keyframe clips per part (child name).
struct CharacterAnimation {
    std::string name;
    float length = 1;
    // Poses a second, 0 for one every frame. A slow loop sampled less often
    // looks the same, and a window that draws only what changed redraws the
    // character that much less often.
    float sampleRate = 0;
    struct PartTrack {
        std::string part;
        AnimationClip clip;
    };
    std::vector<PartTrack> parts;
};

class SkeletonAnimation final : public ComponentOf<SkeletonAnimation> {
public:
    std::vector<std::shared_ptr<const CharacterAnimation>> animations;
    std::string AnimationName;  // the animation last set
    bool loop = true;
    void AddAnimation(CharacterAnimation a) {
        animations.push_back(std::make_shared<const CharacterAnimation>(std::move(a)));
    }
    // Sets the animation of a track (only track 0 is drawn) from its start.
    void SetAnimation(int track, const std::string& name, bool loop);
    bool HasAnimation(const std::string& name) const;
    float animationTime() const { return time_; }
    bool isComplete() const;
    void Update() override;
    void OnCloned(const CloneMap&) override { bases_.clear(); }

private:
    void Apply();
    const CharacterAnimation* current_ = nullptr;
    float time_ = 0;
    struct Base {
        std::string part;
        Vec3 position, scale, euler;
    };
    std::vector<Base> bases_;
};

class ParticleSystem final : public ComponentOf<ParticleSystem> {
public:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0, life = 1, size = 0.1f;
    };
    std::string sprite;  // picture of one particle
    Color color = Color::White();
    int burstCount = 12;
    float speed = 1.5f;
    float lifetime = 0.6f;
    float size = 0.12f;
    float gravity = -2;
    // Bursts at its first update once enabled: by then the code that made
    // or copied it has set its place, picture and count.
    bool playOnEnable = true;
    int sortingOrder = 5;

    void Play();  // one burst
    void Emit(int count);
    void Pause() { paused_ = true; }
    void Stop() {
        particles_.clear();
        paused_ = false;
    }
    bool isPaused() const { return paused_; }
    const std::vector<Particle>& particles() const { return particles_; }
    void OnEnable() override;
    void Update() override;
    void OnCloned(const CloneMap&) override {
        particles_.clear();
        playPending_ = false;
    }

private:
    std::vector<Particle> particles_;
    bool paused_ = false;
    bool playPending_ = false;
};

}  // namespace hp
