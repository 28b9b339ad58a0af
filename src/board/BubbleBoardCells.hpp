/*
 * Lets the templated rules in BoardRules read and change the live board without copying it. A view
 * keeps references to the board and its level and hands out plain Bubble pointers as handles, so
 * marks, effects and delays set through it land directly on the bubbles. Cell lookups take board
 * rows and turn them into storage rows first. The geometry record works the other way: it is a
 * snapshot by value and has to be taken again once the board has moved or its lowest bubble has
 * changed.
 */
#pragma once
// The board's own bubbles seen as the rules' cells view (board/BoardFlight,
// BoardGroups, BoardBlasts): cells are its storage, neighbours its link
// lists, marks and delays the bubbles' own fields. Also the board's
// geometry record, read from the board and the screen's limits.
#include "board/BoardGeometry.hpp"
#include "board/BubbleBoard.hpp"
#include "bubble/Bubble.hpp"
#include "level/LevelContext.hpp"
#include "leveldata/MapData.hpp"
#include "platform/GameObject.hpp"

// The geometry the board's rules work with, as it stands now.
inline BoardGeometry GeometryOf(const BubbleBoard& board) {
    const LevelContext& level = LevelContext::Of(board);
    BoardGeometry g;
    g.radius = level.BUBBLE_RADIUS;
    g.collideRadius = level.BUBBLE_COLLIDE_RADIUS;
    g.reduceY = board.reduceY;
    g.leftWall = level.LeftWall;
    g.rightWall = level.RightWall;
    g.botLimit = level.BotLimit;
    // Without a transform, position and scale keep whatever BoardGeometry starts with; a missing
    // map further down counts as zero rows.
    if (const hp::Transform* t = board._transform) {
        g.boardPosition = t->position().xy();
        g.boardScale = t->lossyScale().xy();
    }
    g.mapSizeY = board.mapData ? board.mapData->mapSizeY : 0;
    g.lengthY = board.lengthY;
    g.lowestBubblePos = board.lowestBubblePos;
    g.lowestBubbleY = board.lowestBubbleY;
    return g;
}

class BubbleBoardCells final {
public:
    using Handle = Bubble*;

    explicit BubbleBoardCells(BubbleBoard& board) : b_(board), level_(LevelContext::Of(board)) {}

    Handle None() const { return nullptr; }

    // Cells.
    bool InStorage(int x, int y) const { return b_.InStorage(x, b_.StorageRow(y)); }
    Handle At(int x, int y) const { return b_.StoredAt(x, b_.StorageRow(y)); }
    bool Occupied(int x, int y) const { return At(x, y) != nullptr; }
    template <class F>
    void ForEachNear(hp::Vec2, F&& visit) const {
        // The point is ignored and the whole list is walked, so the rule has to test the distance
        // itself. The index goes along as the order, and a null entry is skipped but still counts:
        // in a list of A, null, C the bubble C has order 2.
        const std::vector<Bubble*>& list = b_._bubbleList;
        for (size_t i = 0; i < list.size(); ++i)
            if (Bubble* b = list[i]) visit(b, b->transform().position().xy(), static_cast<int>(i));
    }
    template <class F>
    void ForEachTopRowBubble(F&& visit) const {
        // Row 0 is already a storage row, so it does not go through StorageRow as it would in At.
        for (int x = 0; x < HexGrid::COLUMNS; ++x)
            if (Bubble* top = b_.StoredAt(x, 0)) visit(top);
    }
    template <class F>
    void ForEachCloud(F&& visit) const {
        for (Bubble* cloud : b_._CloudBubbles) visit(cloud);
    }

    // Bubbles.
    int Id(Handle h) const { return h->ID; }
    int Colour(Handle h) const { return h->color; }
    int Effect(Handle h) const { return h->effectID; }
    void SetEffect(Handle h, int effect) { h->effectID = effect; }
    int X(Handle h) const { return h->_positionX; }
    int Y(Handle h) const { return h->_positionY; }
    V2 CellOf(Handle h) const { return {h->_positionX, h->_positionY}; }
    hp::Vec2 World(Handle h) const { return h->transform().position().xy(); }
    template <class F>
    void ForEachNeighbour(Handle h, F&& visit) const {
        for (size_t i = 0; i < h->linkedBubbles.size(); ++i)
            if (Bubble* n = h->linkedBubbles[i]) visit(n);
    }

    // Search marks.
    bool Visited(Handle h) const { return h->isVisited; }
    void Visit(Handle h) { h->isVisited = true; }

    // What a shot's processing takes: the board's process list.
    bool Caught(Handle h) const { return b_.IsInProcessList(h); }
    void Catch(Handle h) { b_.AppendToProcessList(h); }
    void MarkSpecial(Handle h) { h->isInSpecialList = true; }
    float Delay(Handle h) const { return h->dieDelayCount; }
    void SetDelay(Handle h, float seconds) { h->dieDelayCount = seconds; }
    // Can lengthen the wait but not shorten it: with 0.5 stored, 0.3 changes nothing and 0.8
    // replaces it. SetDropDelay overwrites either way.
    void RaiseDropDelay(float atLeast) {
        level_.DROP_DELAY_TIME = std::max(level_.DROP_DELAY_TIME, atLeast);
    }
    void SetDropDelay(float seconds) { level_.DROP_DELAY_TIME = seconds; }

private:
    BubbleBoard& b_;
    LevelContext& level_;
};
