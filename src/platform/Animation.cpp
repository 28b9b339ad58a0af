/*
 * Moves three kinds of player on by the engine clock's delta time: named clips on one object,
 * named animations spread over child parts, and bursts of particles. The two clip players look a
 * name up, restart their time and pose at once; each later update adds the delta and poses again
 * from the total. Both write through one function, which touches only the properties the clip has
 * keys for. Offsets are added to a rest pose, which has to be recorded before the first pose is
 * written.
 */
#include "platform/Animation.hpp"

#include <cmath>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Maths.hpp"
#include "platform/Sprite.hpp"

namespace hp {

Vec3 SampleVec(const std::vector<AnimationClip::VecKey>& keys, float t, Vec3 fallback) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return keys.front().value;
    // Keys must be in ascending time. The first key at or after t ends the span: with keys at 0.2
    // and 0.6, t = 0.3 gives u = 0.25. Two keys at one time make a step, the earlier value holding
    // at that exact moment.
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            float u = span > 0 ? (t - keys[i - 1].time) / span : 1;
            return Vec3::Lerp(keys[i - 1].value, keys[i].value, u);
        }
    return keys.back().value;
}

float SampleFloat(const std::vector<AnimationClip::FloatKey>& keys, float t, float fallback) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            float u = span > 0 ? (t - keys[i - 1].time) / span : 1;
            return Lerp(keys[i - 1].value, keys[i].value, u);
        }
    return keys.back().value;
}

namespace {
float ClipTime(const AnimationClip& c, bool loop, float t) {
    if (c.length <= 0) return 0;
    // A loop of length 2 maps 5 to 1 and 2 to 0; a clip that does not loop holds its end.
    return loop ? std::fmod(t, c.length) : (t > c.length ? c.length : t);
}
void ApplyClip(const AnimationClip& c, bool loop, float t, GameObject* obj, Vec3 basePos,
               Vec3 baseScale) {
    float ct = ClipTime(c, loop, t);
    if (!c.scale.empty()) obj->transform.localScale = SampleVec(c.scale, ct, baseScale);
    if (!c.offset.empty()) obj->transform.localPosition = basePos + SampleVec(c.offset, ct, {});
    if (!c.rotation.empty()) obj->transform.localEulerAngles.z = SampleFloat(c.rotation, ct, 0);
    auto* sr = obj->GetComponent<SpriteRenderer>();
    if (!sr) return;
    if (!c.alpha.empty()) sr->color.a = SampleFloat(c.alpha, ct, sr->color.a);
    if (!c.sprites.empty()) {
        // The last key in the list already reached wins, and the first picture stands in before
        // any is. The small margin keeps rounding from showing a picture one frame late.
        const std::string* pic = &c.sprites.front().sprite;
        for (auto& k : c.sprites)
            if (k.time <= ct + 1e-6f) pic = &k.sprite;
        sr->sprite = *pic;
    }
}
}  // namespace

void Animator::Play(const std::string& state) {
    state_ = state;
    time_ = 0;
    // An unknown name leaves this null, so updates stop and the object keeps the pose it had.
    current_ = nullptr;
    for (auto& c : clips)
        if (c->name == state) current_ = c.get();
    // Taken once, before the first pose: a later reading would include the clip's own offset and
    // scale, and they would build up with every Play.
    if (!baseKnown_) {
        basePosition_ = transform().localPosition;
        baseScale_ = transform().localScale;
        baseKnown_ = true;
    }
    Apply();
}

bool Animator::isPlaying() const {
    return current_ && (current_->loop || time_ < current_->length);
}

void Animator::Apply() {
    if (current_) ApplyClip(*current_, current_->loop, time_, gameObject(), basePosition_, baseScale_);
}

void Animator::Update() {
    if (!current_) return;
    time_ += engine().clock.deltaTime;
    Apply();
}

void SkeletonAnimation::SetAnimation(int track, const std::string& name, bool looping) {
    if (track != 0) return;
    AnimationName = name;
    loop = looping;
    time_ = 0;
    current_ = nullptr;
    for (auto& a : animations)
        if (a->name == name) current_ = a.get();
    Apply();
}

bool SkeletonAnimation::HasAnimation(const std::string& name) const {
    for (auto& a : animations)
        if (a->name == name) return true;
    return false;
}

bool SkeletonAnimation::isComplete() const {
    // With no animation set, or an unknown name, this is true, so waiting for the end cannot hang.
    return !current_ || (!loop && time_ >= current_->length);
}

void SkeletonAnimation::Apply() {
    if (!current_) return;
    float t = loop && current_->length > 0 ? std::fmod(time_, current_->length)
                                           : (time_ > current_->length ? current_->length : time_);
    // Rounds down to the last pose due: at 10 poses a second, 0.37 becomes 0.3.
    if (current_->sampleRate > 0) t = std::floor(t * current_->sampleRate) / current_->sampleRate;
    for (auto& track : current_->parts) {
        GameObject* part = gameObject()->FindChild(track.part);
        if (!part) continue;
        const Base* base = nullptr;
        for (auto& b : bases_)
            if (b.part == track.part) base = &b;
        // A part's rest pose is stored the first time any animation moves it, and shared by name
        // with the later ones.
        if (!base) {
            bases_.push_back({track.part, part->transform.localPosition, part->transform.localScale,
                              part->transform.localEulerAngles});
            base = &bases_.back();
        }
        ApplyClip(track.clip, false, t, part, base->position, base->scale);
        // Clears a tilt left by an earlier animation that did rotate this part.
        if (track.clip.rotation.empty()) part->transform.localEulerAngles = base->euler;
    }
}

void SkeletonAnimation::Update() {
    if (!current_) return;
    time_ += engine().clock.deltaTime;
    Apply();
}

void ParticleSystem::OnEnable() {
    playPending_ = true;
}

void ParticleSystem::Play() {
    paused_ = false;
    Emit(burstCount);
}

void ParticleSystem::Emit(int count) {
    Random& rng = engine().looksRandom;
    // Read once per burst, so particles already thrown do not follow the object.
    Vec3 origin = transform().position();
    for (int i = 0; i < count; ++i) {
        // Spread evenly round the circle with a little jitter, so a burst
        // looks full whatever the count.
        float a = (i + rng.Range(0.f, 0.6f)) * 6.2831853f / static_cast<float>(count);
        float s = speed * rng.Range(0.6f, 1.f);
        particles_.push_back({origin, {Cos(a) * s, Sin(a) * s, 0}, 0, lifetime, size});
    }
}

void ParticleSystem::Update() {
    if (playPending_) {
        playPending_ = false;
        if (playOnEnable) Play();
    }
    if (paused_) return;
    float dt = engine().clock.deltaTime;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Erased after the loop, since removing inside it would invalidate the iteration.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

}  // namespace hp
