#pragma once
// One bubble of the game wherever it is: in a board cell, in a shooter slot,
// in flight or falling. The bubble object itself has no picture: what the
// player sees hangs under it, the main visual `ShowingPart` and an optional
// overlay `AccessoryPart` (a figure, an inner colour, or the element of a
// shooter bubble). Bubble objects come from the pool and go back to it; they
// are never destroyed during a level.
#include <functional>
#include <memory>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Task.hpp"
#include "platform/Vec.hpp"

namespace hp {
class GameObject;
class Transform;
class Rigidbody2D;
}  // namespace hp

class MovingQueue;
class Bubble;

// The flight's wall and limit test: 0 nothing, 1 past the left wall, 2 past
// the right wall, 3 past the top limit, 4 a bounced bubble lost below.
using MotionDetectionDelegate = std::function<int(hp::Vec3 position, Bubble* bubble)>;

class Bubble final : public hp::ComponentOf<Bubble> {
public:
    bool isVisited = false;
    bool isAddedToContainer = false;
    hp::GameObject* ShowingPart = nullptr;
    hp::GameObject* AccessoryPart = nullptr;
    int ID = 0;
    int color = -1;
    int subID = 0;
    int dataValue = -1;
    int _positionX = -1;
    int _positionY = -1;
    Bubble* touchedBubble = nullptr;
    int KillID = -1;
    int effectID = 0;
    bool markedToKill = false;
    bool isInSpecialList = false;
    bool isBounced = false;
    bool isForceKill = false;
    std::vector<Bubble*> linkedBubbles;
    std::vector<Bubble*> ChainList;
    MovingQueue* movingQueue = nullptr;
    bool isMoving = false;
    hp::Vec2 velocity;
    hp::Transform* s_transform = nullptr;
    hp::Rigidbody2D* rigid = nullptr;
    float dieDelayCount = 0;
    bool falling = false;

    hp::Vec2 IntergerPotision() const {
        return {static_cast<float>(_positionX), static_cast<float>(_positionY)};
    }
    bool IsBlured() const { return isBlured; }
    void SetIsBlured(bool v) { isBlured = v; }
    void MotionDelegate(MotionDetectionDelegate d) { motionDelegate = std::move(d); }
    bool animationRunning() const { return animStarted; }

    void Awake() override;
    void OnCloned(const hp::CloneMap& map) override;

    // Record and appearance.
    void SetBubbleColor(int typeId, int subID = 0, int value = -1);
    void ResetShowingPart();
    void ResetQuestionBubble();
    void ResetBadBubble();
    void AttachFire2(int idx, int effID = 0);
    void UpdateEffectID(int ID);
    int GetAnimID() const;
    void Reset();

    // Life cycle.
    hp::Task Kill(int killLength);
    hp::Task Drop(int dropLength);
    hp::Task ShootUp(int point = 0);
    void DeactiveBubble();
    int CalculatePoint(bool isUnlink, int count) const;
    void DisconnectBubble(bool isKilled = false);
    void Defrost(int newID, float delay = 0);
    void UnLock(float delay = 0);
    void UnLockChildren(int n = 0);
    void CreateKid(float delay = 0);
    void ActiveDeath();
    hp::Task GetGift(Bubble* b);
    hp::Task ActiceEffectBubble();
    void HideAllPart();

    // Motion.
    hp::Task Move();
    void moveTo(hp::Vec3 destination, float duration, hp::Vec3 manipulate = {});
    hp::Task tweenTo(hp::Vec3 destination, float duration, hp::Vec3 manipulate);
    void PlayHitAnim(hp::Vec3 newBallPos);
    void PlayHitAnimCorStart(hp::Vec3 newBallPos, float force,
                             std::shared_ptr<std::vector<Bubble*>> animTable);
    hp::Task PlayHitAnimCor(hp::Vec3 newBallPos, float force,
                            std::shared_ptr<std::vector<Bubble*>> animTable);

private:
    hp::Transform* m_transform = nullptr;
    bool animStarted = false;
    bool isBlured = false;
    MotionDetectionDelegate motionDelegate;
};
