#pragma once
// What the player sees of what the level's rules decide, beyond the board
// itself: the points of every bubble that pops or falls rise from where it
// was, in the score's own lettering, and a freed baby flies over the HUD
// into its counter, which bumps as it lands. Presentation only: it listens
// to the level's events and changes nothing the rules read.
#include <vector>

#include "platform/Component.hpp"
#include "platform/Signal.hpp"
#include "platform/Vec.hpp"

namespace hp {
class GameObject;
}  // namespace hp

class LevelFeedback final : public hp::ComponentOf<LevelFeedback> {
public:
    static constexpr float kPointsSeconds = 0.9f;
    static constexpr float kPointsRise = 0.6f;   // world units
    static constexpr float kPointsSize = 0.34f;  // line height, world units
    static constexpr int kFlyingOrder = 130;     // the flying babies' canvas, over the HUD

    hp::GameObject* babyCounter = nullptr;   // the HUD's baby icon, bumped on arrival
    hp::GameObject* flyingCanvas = nullptr;  // made at Awake

    LevelFeedback() = default;
    // A copy listens for itself once awake.
    LevelFeedback(const LevelFeedback& other)
        : hp::ComponentOf<LevelFeedback>(other),
          babyCounter(other.babyCounter),
          flyingCanvas(other.flyingCanvas) {}

    void Awake() override;
    void OnCloned(const hp::CloneMap& map) override;

    // The labels and babies on their way (tests).
    const std::vector<hp::GameObject*>& pointLabels() const { return labels_; }
    const std::vector<hp::GameObject*>& flyingBabies() const { return babies_; }

private:
    void ShowPoints(int points, hp::Vec3 at);
    void FlyBaby(hp::GameObject* figure, hp::Vec3 from, float wait, float seconds);
    hp::Vec3 CanvasOf(hp::Vec3 world) const;
    void Forget(std::vector<hp::GameObject*>& list, hp::GameObject* obj);

    std::vector<hp::Connection> listening_;
    std::vector<hp::GameObject*> labels_, babies_;
    hp::Vec3 counterRest_{1, 1, 1};
    bool restKnown_ = false;
};
