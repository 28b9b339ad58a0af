#pragma once
// The abstract board through which the controller and the other components
// reach the grid. BubbleBoard is the one implementation.
#include <vector>

#include "platform/Component.hpp"
#include "platform/Vec.hpp"

class Bubble;
struct MapData;

class IBubbleBoard : public hp::Component {
public:
    virtual bool isDoneLoading() { return false; }
    virtual MapData* GetMapData() { return nullptr; }
    virtual std::vector<Bubble*>* GetBubbleList() { return nullptr; }
    virtual void ClearBubbleList() {}
    virtual void InitBubbleBoard() {}
    virtual bool IsMoving() { return false; }
    virtual void SetNeedUpdateBoard(bool) {}
    virtual void increaseBubbleType() {}
    virtual void UpdateWinLose() {}
    virtual void AddFlyingBubble(Bubble*) {}
    virtual void AddFlyingBubble(Bubble*, Bubble*) {}
    virtual void AddFlyingBubble(Bubble*, int, int) {}
    virtual int GetRandomColor() { return 0; }
    virtual bool IsValidPosition(int, int) { return false; }
    virtual void AddCannonBubble(Bubble*, int, int) {}
    virtual void DropEveryThing() {}
    // The base answers "no contact" (the original made an empty record).
    virtual Bubble* MeetAnyBubble(hp::Vec3, bool = false, Bubble* = nullptr) { return nullptr; }
    virtual hp::Vec3 IndexToPosition(int, int) { return {}; }
    virtual void ResetBadBubbles(int, int) {}
    virtual void ResetGiftBubble(Bubble*) {}
};
