#pragma once
// What the board and the bubbles ask of the running level: the kill and drop
// lists, the flying list, the shot's scored and dropped counts, the end-of-
// shot wait, the end check, the hazard lists a bubble joins or leaves, the
// points, moves and lantern fills a popped bubble gives. The level run (the
// game screen's controller) implements it and is LevelContext::run from its
// wake to its end; a scene without one (a bare test scene) has none, and
// the board and the bubbles then skip what they would have asked.
//
//     if (LevelRun* run = LevelContext::Of(*this).run) run->GiveBubblePoint(points);
//
// It is a component, so delayed work can hold a generation-checked
// reference to it and sequences can be owned by it (they run on when the
// bubble that started them is recycled).
#include <vector>

#include "platform/Component.hpp"
#include "platform/Vec.hpp"

namespace hp {
class GameObject;
}

class Bubble;
class CannonBubbleManager;
class MapDataList;

class LevelRun : public hp::Component {
public:
    // ---- The run.
    // The level has started and has not ended: the board does its frame work.
    virtual bool IsRunning() const = 0;
    // Ends the run at once (the death bubble); false when it had ended already.
    virtual bool EndTheGame() = 0;
    // The level list the board builds the current level from; none when not loaded.
    virtual const MapDataList* LevelList() const = 0;
    // How long the end of the shot waits (seconds) for its pops and falls
    // before the hazards, the banners and the end check go on.
    virtual void SetWaitToFinishTime(float seconds) = 0;
    // The end check.
    virtual void AnnounceVictory() = 0;
    virtual void AnnounceDefeated() = 0;
    virtual bool HasAnyChance() const = 0;

    // ---- The shot in flight and what it set off.
    // The bubbles in flight, in the order they were shot or sent off.
    virtual const std::vector<Bubble*>& FlyingBubbles() const = 0;
    virtual void RemoveFromFlyingList(Bubble* b) = 0;  // the first time it is held
    virtual void AddToFlyingList(Bubble* b) = 0;       // at the end
    // Where the flight was last sent off (a wall, a bumper, the launch), world.
    virtual hp::Vec3 LastBounce() const = 0;
    virtual void BouncedAt(hp::Vec3 position) = 0;
    // Removed bubbles: they pop, or they fall, when the lists run.
    virtual void AddBubbleToKillList(Bubble* b) = 0;
    virtual void AddBubbleToDropList(Bubble* b) = 0;
    // The kill list is complete: a shot that popped anything is one more
    // scoring shot in a row, one that popped nothing starts both counts over.
    virtual void ShotScored() = 0;
    // The board has resolved the shot (`dropped`: bubbles fell from it): the
    // slots are checked, the question bubbles change, the lists run.
    virtual void ShotSettled(bool dropped) = 0;
    // The counts a pop's and a fall's points grow with.
    virtual int ShootScoredCount() const = 0;
    virtual int ShootDropedCount() const = 0;

    // ---- The board.
    // The board starts to glide: the aim guide is drawn again.
    virtual void BoardScrolled() = 0;
    // The board has come to rest after a shot: the next shot may go.
    virtual void BoardCameToRest() = 0;

    // ---- Hazards between shots.
    virtual void AddToLstSmokeBubble(Bubble* b) = 0;
    virtual void AddToListCannon(CannonBubbleManager* b) = 0;
    virtual void AddToLstQuestion(Bubble* b) = 0;
    // A bubble that stops being a question, smoke or cannon bubble leaves its list.
    virtual void ForgetHazard(Bubble* b) = 0;

    // ---- What a popped bubble gives.
    virtual void GiveBubblePoint(int point) = 0;
    // A bad-moves balloon takes shots away; a plus gives some.
    virtual void ReduceShootTrigger(hp::GameObject* obj) = 0;
    virtual void AddShootTrigger(hp::Vec3 pos) = 0;
    virtual void PopLanternFill(int ID, hp::Vec3 Pos) = 0;
    // A freed baby has arrived at the counter.
    virtual void UpdateTarget() = 0;
    // Where freed babies fly to (the counter); none without a HUD.
    virtual hp::GameObject* CollectingPoint() const = 0;
};
