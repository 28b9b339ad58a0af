// The board's frame work and what it decides after a landing: the colour
// group and the rainbow catch, removal, the drop of everything no longer
// held by the top row or a cloud, the win and loss test, the colour source
// for new shooter bubbles and the lowest-bubble bookkeeping.
#include <algorithm>
#include <string>

#include "board/BoardGroups.hpp"
#include "board/BubbleBoard.hpp"
#include "board/BubbleBoardCells.hpp"
#include "board/HexGrid.hpp"
#include "bubble/Bubble.hpp"
#include "level/GameManager.hpp"
#include "level/LevelContext.hpp"
#include "level/LevelRun.hpp"
#include "leveldata/Const.hpp"
#include "leveldata/MapData.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"

namespace {

void RemoveFirst(std::vector<Bubble*>& v, const Bubble* b) {
    auto it = std::find(v.begin(), v.end(), b);
    if (it != v.end()) v.erase(it);
}

}  // namespace

void BubbleBoard::Update() {
    LevelRun* gc = run();
    if (!gc || !gc->IsRunning()) return;
    if (needUpdateBoard) {
        // Cleared before the call because the rainbow branch of UpdateProcessList raises it again
        // for the next frame; clearing it afterwards would lose that request.
        needUpdateBoard = false;
        UpdateProcessList();
        UpdateWinLose();
    }
    // UpdateProcessList raises this flag, so a shot's removals and its scroll start in the same
    // frame. A landing found by the flight test below waits for the next Update.
    if (needUpdateMoving) StartScroll();
    if (!gc->FlyingBubbles().empty()) UpdateFlyingBubble();
}

// ------------------------------------------------------ process list

bool BubbleBoard::IsInProcessList(const Bubble* b) const {
    return std::find(_nextProcessList.begin(), _nextProcessList.end(), b) != _nextProcessList.end();
}

void BubbleBoard::AppendToProcessList(Bubble* b) {
    // Keeps the list free of nulls and duplicates, so overlapping groups can be appended whole
    // without a bubble going to the kill list twice.
    if (b && !IsInProcessList(b)) _nextProcessList.push_back(b);
}

bool BubbleBoard::CanRemovable(Bubble* b) const {
    return b && Const::CanRemovable(b->ID);
}

void BubbleBoard::ClearVisited(bool isReset) {
    for (Bubble* b : _bubbleList) {
        if (!b) continue;
        b->isVisited = false;
        if (isReset) b->isAddedToContainer = false;
    }
}

// Appends to the container without clearing it, so callers empty it first. The isAddedToContainer
// mark keeps a bubble from being collected again until ClearVisited(true) takes it off. With
// isCheckSecuredBubble false the pop delays are set as well: a bubble two grid steps from the
// start waits twice delay_to_next_normal_explosion.
void BubbleBoard::GetConnectedBubble(Bubble* bubble, std::vector<Bubble*>& container,
                                     bool isCheckSecuredBubble, int, int condition, int) {
    if (!bubble) return;
    using BoardRules::GroupRule;
    const GroupRule rule = condition == 0   ? GroupRule::Colour
                           : condition == 1 ? GroupRule::AnyKind
                                            : GroupRule::StartOnly;
    BubbleBoardCells cells(*this);
    BoardRules::SearchGroup(cells, bubble, rule, _searchQueue, [&](Bubble* e) {
        if (e->isAddedToContainer) return;
        if (!isCheckSecuredBubble) {
            // The pops spread out from the shot, one wave per grid unit.
            const int steps = HexGrid::Steps(bubble->_positionX, bubble->_positionY,
                                             e->_positionX, e->_positionY);
            e->dieDelayCount = static_cast<float>(steps) * Const::delay_to_next_normal_explosion;
        }
        container.push_back(e);
        e->isAddedToContainer = true;
    });
}

void BubbleBoard::UpdateProcessList() {
    Bubble* s = _lastFlyingBubble;
    LevelRun* gc = run();
    // Without a settled shot nothing is processed and waiting removals stay in the list.
    // AppendFlyingBubble relies on this to hold them back while other bubbles are in flight.
    if (!s || !gc) return;

    if (Const::isNormal(s->ID) && s->effectID == 0) {
        _connectedList.clear();
        s->dieDelayCount = 0;
        ClearVisited(true);
        GetConnectedBubble(s, _connectedList, false, -1, 0);
        // Two collected bubbles stay on the board; three are all removed.
        if (_connectedList.size() > 2)
            for (Bubble* b : _connectedList) AppendToProcessList(b);
        _connectedList.clear();
        _lastFlyingBubble = nullptr;
    } else if (s->effectID == Const::RainbowEffect) {
        for (size_t i = 0; i < s->linkedBubbles.size(); ++i) {
            Bubble* n = s->linkedBubbles[i];
            // A neighbour already caught through an earlier neighbour's group is passed over, so
            // its pop delay is not reset to zero.
            if (!n || IsInProcessList(n) || !CanRemovable(n)) continue;
            AppendToProcessList(n);
            _connectedList.clear();
            n->dieDelayCount = 0;
            ClearVisited(true);
            GetConnectedBubble(n, _connectedList, false, -1, 0);
            // The neighbour itself is already listed, so even one on its own pops; this adds the
            // rest of its group.
            if (_connectedList.size() > 1)
                for (Bubble* b : _connectedList) AppendToProcessList(b);
        }
        s->dieDelayCount = 0;
        AppendToProcessList(s);
        // Processing runs once more next frame and finds nothing waiting.
        needUpdateBoard = true;
        _lastFlyingBubble = nullptr;
    }
    // An element shot keeps _lastFlyingBubble: its removals came from its process.

    float& dropDelay = level().DROP_DELAY_TIME;
    for (size_t i = 0; i < _nextProcessList.size(); ++i) {
        Bubble* b = _nextProcessList[i];
        if (!b) continue;
        b->markedToKill = true;
        RemoveFromBoard(b);
        // FindHeld starts from the clouds too, so a removed cloud left in this list would go on
        // holding bubbles up.
        if (b->ID == Const::Cloud) RemoveFirst(_CloudBubbles, b);
        b->DisconnectBubble(true);
        gc->AddBubbleToKillList(b);
        // A pop that outlasts the drop delay pushes it out. From 0, a pop delay of 0.3 gives 0.5,
        // a following 0.4 leaves that alone, and movingDelay then becomes 0.58.
        if (b->dieDelayCount > dropDelay) dropDelay = b->dieDelayCount + 0.2f;
    }

    gc->ShotScored();
    movingDelay = dropDelay + 0.08f;
    gc->SetWaitToFinishTime(movingDelay);

    bool dropped = false;
    if (!_nextProcessList.empty()) {
        _nextProcessList.clear();
        // From here a mark means held, so marks left by an earlier search would keep loose bubbles
        // up.
        ClearVisited(true);
        // Everything reached from the top row or a cloud through any bubbles
        // is held; clouds that hold only each other pop.
        BubbleBoardCells cells(*this);
        BoardRules::FindHeld(cells, _searchQueue, _cloudGroup, _loneClouds);

        _fallingList.clear();
        // Collected before the erase below, which would lose the pointers to the falling bubbles.
        for (size_t i = _bubbleList.size(); i-- > 0;)
            if (_bubbleList[i] && !_bubbleList[i]->isVisited)
                _fallingList.push_back(_bubbleList[i]);
        std::erase_if(_bubbleList, [](Bubble* b) { return b && !b->isVisited; });
        for (Bubble* b : _fallingList) {
            b->markedToKill = true;
            ClearCell(b);
            b->DisconnectBubble(false);
            gc->AddBubbleToDropList(b);
        }
        dropped = !_fallingList.empty();

        for (Bubble* cloud : _loneClouds) {
            cloud->dieDelayCount = 0.3f;
            gc->AddBubbleToKillList(cloud);
            RemoveFromBoard(cloud);
            RemoveFirst(_CloudBubbles, cloud);
        }
    }

    needUpdateMoving = true;
    gc->ShotSettled(dropped);
}

// ------------------------------------------------------- bookkeeping

void BubbleBoard::UpdateBoardedBubbles() {
    lowestBubblePos = _transform->position().y;
    // Goes up from the bottom row and stops at the first bubble found. The smaller of lengthY and
    // the stored rows bounds the walk: with lengthY 12 and 10 stored rows it starts at row 9.
    for (int row = std::min(lengthY, static_cast<int>(_bubblesArray.size())) - 1; row >= 0; --row) {
        for (int x = 0; x < HexGrid::COLUMNS; ++x) {
            Bubble* b = _bubblesArray[row][x];
            if (!b) continue;
            lowestBubblePos = b->transform().position().y;
            lowestBubbleY = b->_positionY;
            return;
        }
    }
}

void BubbleBoard::UpdateWinLose() {
    GameManager* gm = level().gameManager;
    LevelRun* gc = run();
    if (!gm || !gc) return;
    // Victory is tested first, so reaching the target with the last chance still wins.
    if (gm->targetPanda == gm->result)
        gc->AnnounceVictory();
    else if (!gc->HasAnyChance())
        gc->AnnounceDefeated();
}

void BubbleBoard::FillNormalList(std::vector<int>& out) const {
    out.clear();
    auto add = [&out](int colour) {
        if (Const::isNormal(colour) && std::find(out.begin(), out.end(), colour) == out.end())
            out.push_back(colour);
    };
    // Each colour goes in once, however many bubbles carry it, so a later draw gives a rare colour
    // the same odds as a common one. One bubble can add two colours, its ID and its dataValue.
    for (const Bubble* b : _bubbleList) {
        if (!b) continue;
        add(b->ID);
        add(b->dataValue);
    }
}

std::vector<int> BubbleBoard::GetNormalList() {
    std::vector<int> list;
    FillNormalList(list);
    return list;
}

int BubbleBoard::GetRandomColor() {
    FillNormalList(_colourDraw);
    int a = -1;
    if (!_colourDraw.empty()) {
        // Redraw without the colour handed out twice in a row already, so no
        // colour comes three times running while another is on the board.
        int draws = 0;
        // Here count holds repeats: 0 after a colour's first turn, 1 after its second. With oldId
        // 2, count 1 and colours 2 and 5, a drawn 2 is thrown out and 5 follows; with 2 alone the
        // list runs empty and 2 is given again.
        do {
            const int index = engine().random.Range(0, static_cast<int>(_colourDraw.size()));
            a = _colourDraw[index];
            _colourDraw.erase(_colourDraw.begin() + index);
            ++draws;
        } while (draws < 10 && !_colourDraw.empty() && count >= 1 && a == oldId);
    }
    if (a == oldId) {
        ++count;
    } else {
        oldId = a;
        count = 0;
    }
    return a == -1 ? 0 : a;
}

int BubbleBoard::GetRandomNormalBubble(int value) {
    // A negative index becomes a huge size_t and fails the bounds test below, so it ends in the
    // fallback just like a missing or empty list.
    const size_t row = static_cast<size_t>(Const::RandomListIndex(value));
    if (mapData && row < mapData->randomlist.size() && !mapData->randomlist[row].arrays.empty()) {
        const std::vector<int>& colours = mapData->randomlist[row].arrays;
        return colours[engine().random.Range(0, static_cast<int>(colours.size()))];
    }
    return FallbackColour(loggedRandomFallback,
                          "random placeholder " + std::to_string(value) + " has no colour to draw");
}

void BubbleBoard::DropEveryThing() {
    _fallingList.clear();
    for (size_t i = _bubbleList.size(); i-- > 0;)
        if (_bubbleList[i] && !_bubbleList[i]->markedToKill) _fallingList.push_back(_bubbleList[i]);
    // Bubbles already marked to kill stay listed, as do null entries. The others lose their cells
    // and links even when there is no run to take them.
    std::erase_if(_bubbleList, [](Bubble* b) { return b && !b->markedToKill; });
    for (Bubble* b : _fallingList) {
        ClearCell(b);
        b->DisconnectBubble(false);
        if (LevelRun* gc = run()) gc->AddBubbleToDropList(b);
    }
}
