#pragma once
// One lantern. It fills a step each time bubbles of its colour pop or fall
// in a shot that carried no element, or at once from a lantern-fill figure,
// a purchase or a tutorial. A full lantern glows; tapping it puts its
// element (fire, water, leaf, sun) on the loaded bubble and empties it.
#include <string>

#include "gameplay/WorldTap.hpp"
#include "platform/Component.hpp"
#include "platform/Task.hpp"
#include "platform/Vec.hpp"

namespace hp {
class Animator;
class GameObject;
class SpriteRenderer;
}  // namespace hp

class Bottle final : public hp::ComponentOf<Bottle> {
public:
    enum Type : int { Blue = 0, Red = 1, Yellow = 2, Green = 3 };
    // Lanterns take presses on a circle collider on the world's tap layer.
    static constexpr int kTapLayer = kWorldTapLayer;
    static constexpr float kTapRadius = 0.4f;

    Type type = Blue;
    int specialID = 6;  // the element bubble a full lantern gives
    hp::Animator* anim = nullptr;
    hp::SpriteRenderer* itemOn = nullptr;  // the lantern's level, fill 0..1
    hp::GameObject* shine = nullptr;
    hp::GameObject* light = nullptr;
    hp::GameObject* firstEffect = nullptr;
    hp::GameObject* particle = nullptr;
    hp::GameObject* DrainExplosion = nullptr;
    bool isUsing = false;

    bool isFilling() const { return isFilling_; }
    float fill() const;
    // Full enough to give its element (a tap loads it on the shot).
    bool IsFull() const;
    hp::Vec3 showPositionValue() const { return showPosition; }

    // Gives the lantern its tap collider when the layout gave it none.
    void Awake() override;
    void OnCloned(const hp::CloneMap& map) override;
    // A press (the mouse button going down, or a touch beginning) on the
    // lantern's collider taps it, unless the screen's canvas takes it.
    void Update() override;

    void Appear();
    void UseBottle();
    void UseBottleInside(int ID);
    void PopLanternFill(int ID, hp::Vec3 Pos);
    hp::Task FillLantern(float fill, bool isForced);
    void DrainLantern();
    hp::Task Reset(hp::SpriteRenderer* water);
    bool CheckValid(int type) const;
    hp::GameObject* GetFirstEffect(int ID, hp::Vec3 Pos);
    hp::GameObject* GetParticle(int ID, hp::Vec3 Pos, hp::GameObject* target = nullptr);
    hp::GameObject* GetLanternDrainExpolosion(hp::Vec3 Pos);

private:
    hp::Vec3 showPosition;
    std::string deactive = "Deactive";
    bool isFilling_ = false;
};
