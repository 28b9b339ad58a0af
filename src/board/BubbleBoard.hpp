#pragma once
// The hexagonal grid of bubbles the player shoots at: its storage and
// geometry, the build of a level's starting board, contact and snapping of
// flying bubbles, matching and dropping, the special processes of element
// bubbles, and the board's scrolling. What it needs of the level being
// played (the flying list, the kill and drop lists, the shot's counts, the
// end check) it asks of the level run, LevelContext::run (level/LevelRun);
// with none (a bare board) it does no frame work.
//
// Cells are (x, y): x the column 0..11, y the level row (the level's top row
// is mapSizeY, lower rows smaller, rows below 0 fill up in play); odd rows
// sit half a column to the right. Cell (x, y) is stored at storage row
// mapSizeY - y.
#include <optional>
#include <string>
#include <vector>

#include "board/BoardGeometry.hpp"
#include "board/FreeCells.hpp"
#include "board/HexGrid.hpp"
#include "board/IBubbleBoard.hpp"
#include "leveldata/MapData.hpp"
#include "leveldata/V2.hpp"
#include "platform/Task.hpp"

namespace hp {
class Transform;
}
class LevelContext;
class LevelRun;

class BubbleBoard final : public hp::ComponentOf<BubbleBoard, IBubbleBoard> {
    friend class BubbleBoardCells;  // the rules' view of the storage and the process list

public:
    // The level being played: a copy of its entry in the level list, which
    // the build completes (the colours found on the board join its normal
    // colours) while the list itself stays as it was read.
    MapData* mapData = nullptr;
    std::vector<Bubble*> _bubbleList;
    std::vector<std::vector<Bubble*>> _bubblesArray;  // [storage row][column]
    std::vector<Bubble*> _nextProcessList;
    std::vector<Bubble*> _connectedList;
    Bubble* _lastFlyingBubble = nullptr;
    std::vector<Bubble*> _CloudBubbles;
    bool needUpdateBoard = false;
    float lowestBubblePos = 0;
    int lowestBubbleY = 0;
    int lengthY = 0;
    float reduceY = -0.06f;
    float movingspeed = 0.03f;
    float movingDelay = 0;
    float distance = 0;
    bool needUpdateMoving = false;
    hp::Transform* _transform = nullptr;
    bool didFinishLoading = false;
    int currentLoadState = 0;
    bool isMovingBack = false;
    bool isMoving = false;
    bool needMovingBack = false;
    Bubble* bounceBubble = nullptr;
    int oldId = -1;
    int count = 0;

    // The screen's board: LevelContext::board.
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;  // the board's frame work

    bool isDoneLoading() override { return didFinishLoading; }
    MapData* GetMapData() override { return mapData; }
    int playedLevel() const { return mapData ? levelNumber : 0; }  // 0 before a level is built
    std::vector<Bubble*>* GetBubbleList() override { return &_bubbleList; }
    void ClearBubbleList() override { _bubbleList.clear(); }
    void InitBubbleBoard() override;
    bool IsMoving() override { return isMoving; }
    void SetNeedUpdateBoard(bool updateBoard) override { needUpdateBoard = updateBoard; }
    void UpdateWinLose() override;
    void AddFlyingBubble(Bubble* root, Bubble* metBubble) override;
    void AddFlyingBubble(Bubble* root, int x, int y) override;
    int GetRandomColor() override;
    bool IsValidPosition(int x, int y) override;
    // The cell a cannon in `from` fires into: the first cell of its walk
    // for which IsValidPosition holds (board/BoardCannon), none on a full
    // board.
    std::optional<V2> NearestFreeCell(V2 from);
    void AddCannonBubble(Bubble* b, int x, int y) override;
    void DropEveryThing() override;
    Bubble* MeetAnyBubble(hp::Vec3 pos, bool transparentCheck = false,
                          Bubble* root = nullptr) override;

    // The board's bubbles where they stand now, for many contact tests while
    // nothing moves (the aim guide's dots of one frame): MeetAnyBubble(view,
    // pos) answers as MeetAnyBubble(pos) would, without walking every
    // bubble's transform again for each point.
    struct ContactView {
        struct Entry {
            Bubble* bubble;
            hp::Vec2 world;
            int order;  // its place in the board's list
        };
        BoardGeometry geometry;
        std::vector<Entry> bubbles;
    };
    void TakeContactView(ContactView& view) const;
    static Bubble* MeetAnyBubble(const ContactView& view, hp::Vec3 pos);
    hp::Vec3 IndexToPosition(int x, int y) override;
    void ResetBadBubbles(int typeID, int ID) override;
    void ResetGiftBubble(Bubble* root) override;

    Bubble* GetBubbleAt(int x, int y);
    void UpdateFlyingBubble();
    void UpdateBoardedBubbles();
    std::vector<int> GetNormalList();
    int GetRandomNormalBubble(int value);
    bool CanRemovable(Bubble* b) const;
    void ClearVisited(bool isReset = true);
    void GetConnectedBubble(Bubble* bubble, std::vector<Bubble*>& container,
                            bool isCheckSecuredBubble, int times = -1, int condition = 0,
                            int counter = 0);
    void UpdateProccessListForSpecialBubble(Bubble* root);
    void FireProcess(Bubble* root);
    void WaterProcess(Bubble* root, int fromRow, int toRow);
    void VineBubbleProcess(Bubble* root, int fromCol, int toCol, int fromRow, int toRow);
    void SunBubbleProcess(Bubble* root);
    void GetBubbleAround(Bubble* root, std::vector<Bubble*>& container, int times = -1);
    void GetBubblesOnRows(Bubble* root, std::vector<Bubble*>& container, int fromRow, int toRow);
    void GetBubbleByGrowedVine(Bubble* root, std::vector<Bubble*>& container, int fromCol,
                               int toCol, int fromRow, int toRow);
    void GetRandomGiftBubble(Bubble* root, const std::string& giftDB);

    // Scrolling.
    hp::Task UpdateMoving(float d = 0);
    void MovingBack(float d);

private:
    // The running level this board belongs to (its walls, bubble size, events).
    LevelContext& level() const;
    // The level run the board reports to; none on a bare board.
    LevelRun* run() const;
    void UpdateLoadingMap();
    Bubble* CreateBubbleAt(int x, int y, int id, int subID = 0, int dataValue = -1);
    void SetBubbleLinks(Bubble* bubble);
    void AddLinkedBubbles(Bubble* bubble, Bubble* temp, int dir);
    void SetChainList(Bubble* b1, Bubble* b2);
    static bool CheckLeftDisplacement(int y) { return HexGrid::Shift(y) == 0; }
    void UpdateProcessList();
    void AppendFlyingBubble(Bubble* root, int x, int y, int indY);
    void CalculateVelocity(Bubble* root, Bubble* b);
    void GrowStorage();

    // Storage helpers: a cell's storage row, whether a column and storage
    // row lie in the storage, the bubble stored there (none outside).
    int StorageRow(int y) const;
    bool InStorage(int x, int row) const;
    Bubble* StoredAt(int x, int row) const;
    // The local position of a cell (what IndexToPosition answers).
    hp::Vec3 CellPosition(int x, int y) const;
    // Grows the storage by two rows at a time until `row` fits.
    void EnsureStorageRow(int row);
    // Takes a bubble off `_bubbleList` and out of its cell.
    void RemoveFromBoard(Bubble* b);
    void ClearCell(Bubble* b);
    // Appends to `_nextProcessList` unless it is already there (a bubble
    // removed twice would be disconnected twice and open a gift twice).
    void AppendToProcessList(Bubble* b);
    bool IsInProcessList(const Bubble* b) const;
    // Takes a bubble that stops being a cloud, question, smoke or cannon
    // off the lists that treat it as one.
    void ForgetSpecialRole(Bubble* b);
    // Level set-up of smoke and cannon bubbles.
    void SetUpHazard(Bubble* bubble);
    // The level's stand-in colour where a table has none to give, with one
    // log line per level and case.
    int FallbackColour(bool& logged, const std::string& what);

    static void RemovePhysics(Bubble* b);

    void FillNormalList(std::vector<int>& out) const;
    void StartScroll();

    // Scratch lists reused by every search, so processing allocates only
    // when a list first grows.
    std::vector<Bubble*> _searchQueue;
    std::vector<Bubble*> _cloudGroup;
    std::vector<Bubble*> _loneClouds;
    std::vector<Bubble*> _fallingList;
    std::vector<int> _colourDraw;

    // The cells IsValidPosition answers true for, rebuilt once the storage
    // has changed other than by a cannon's shot (which keeps it up to date):
    // once a shot, however many cannons fire.
    void CellsChanged() { freeCellsStale_ = true; }
    FreeCells freeCells_;
    bool freeCellsStale_ = true;

    int levelNumber = 0;  // for the diagnostic lines
    MapData levelData_;   // what mapData points at once a level is built
    bool loggedRandomFallback = false;
    bool loggedGiftFallback = false;
    bool loggedQuestionFallback = false;
};
