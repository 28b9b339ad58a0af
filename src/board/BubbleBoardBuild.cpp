// The grid's storage and geometry, the build of a level's starting board and
// the neighbour and chain links between board bubbles.
#include <algorithm>
#include <array>
#include <string>

#include "board/BoardCannon.hpp"
#include "board/BoardGroups.hpp"
#include "board/BubbleBoard.hpp"
#include "board/BubbleBoardCells.hpp"
#include "board/CannonBubbleManager.hpp"
#include "board/HexGrid.hpp"
#include "bubble/Bubble.hpp"
#include "bubble/PoolingManager.hpp"
#include "level/LevelContext.hpp"
#include "level/LevelRun.hpp"
#include "leveldata/Const.hpp"
#include "leveldata/MapData.hpp"
#include "leveldata/MapDataList.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "services/AppServices.hpp"

namespace {

// Linear search, then append at the end, so the existing order stays: FallbackColour's pick, the
// first normal colour, is not displaced by colours added during the build.
template <class T>
void AppendUnique(std::vector<T>& v, T x) {
    if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
}

}  // namespace

// Registers this board as the level's board and keeps its transform, which InitBubbleBoard uses to
// place the board.
void BubbleBoard::Awake() {
    _transform = &transform();
    level().board = this;
}

void BubbleBoard::OnDestroy() {
    LevelContext& context = level();
    // Clears the registration only while it still names this board, so a board destroyed after
    // another has registered does not wipe out the newer one.
    if (context.board == this) context.board = nullptr;
}

void BubbleBoard::Start() {
    needUpdateMoving = false;
    needUpdateBoard = false;
}

// ------------------------------------------------------------ storage

int BubbleBoard::StorageRow(int y) const {
    // The mapping is its own inverse: with mapSizeY 10, level row 7 is storage row 3, and
    // StorageRow(3) is 7 again. With no level built the top row counts as 0.
    return (mapData ? mapData->mapSizeY : 0) - y;
}

bool BubbleBoard::InStorage(int x, int row) const {
    // The row is held against both lengthY and the real size of the array, because lengthY is a
    // separate public field and indexing must not rely on it alone.
    return x >= 0 && x < HexGrid::COLUMNS && row >= 0 && row < lengthY &&
           row < static_cast<int>(_bubblesArray.size());
}

Bubble* BubbleBoard::StoredAt(int x, int row) const {
    // An empty cell and a cell outside the storage both give nullptr; a caller that must tell them
    // apart has to ask InStorage.
    return InStorage(x, row) ? _bubblesArray[row][x] : nullptr;
}

// New rows go on at the end, which is the bottom of the board, so stored bubbles keep their
// storage row. lengthY must grow by the same two rows, and the new empty cells make the free-cell
// masks stale.
void BubbleBoard::GrowStorage() {
    _bubblesArray.resize(_bubblesArray.size() + 2, std::vector<Bubble*>(HexGrid::COLUMNS, nullptr));
    lengthY += 2;
    CellsChanged();
}

// A negative row passes through without growing anything, so callers must rule it out before they
// index with it.
void BubbleBoard::EnsureStorageRow(int row) {
    while (row >= lengthY) GrowStorage();
}

void BubbleBoard::RemoveFromBoard(Bubble* b) {
    auto it = std::find(_bubbleList.begin(), _bubbleList.end(), b);
    if (it != _bubbleList.end()) _bubbleList.erase(it);
    // Leaves the link lists alone: neighbours of b still name it in their linkedBubbles after this
    // call.
    ClearCell(b);
}

void BubbleBoard::ClearCell(Bubble* b) {
    const int row = StorageRow(b->_positionY);
    // The cell is emptied only if it still holds b; if another bubble has been stored there since,
    // that one stays.
    if (InStorage(b->_positionX, row) && _bubblesArray[row][b->_positionX] == b) {
        _bubblesArray[row][b->_positionX] = nullptr;
        CellsChanged();
    }
}

// ----------------------------------------------------------- geometry

hp::Vec3 BubbleBoard::IndexToPosition(int x, int y) {
    return CellPosition(x, y);
}

hp::Vec3 BubbleBoard::CellPosition(int x, int y) const {
    // Local to the board object, so scrolling does not change the result. With radius 0.43 and
    // reduceY -0.06, column 3 two rows below the top lies at x 1.29, or 1.505 in a shifted row,
    // and y -0.74.
    const hp::Vec2 p = BoardRules::CellLocal(GeometryOf(*this), x, y);
    return {p.x, p.y, -1};
}

bool BubbleBoard::IsValidPosition(int x, int y) {
    const int row = StorageRow(y);
    if (x < 0 || x > 11) return false;
    // The parity of the storage row, not of y, decides the short rows here.
    if (row % 2 != 0 && x > 10) return false;
    // Cells beyond the storage count as invalid rather than free; asking about one does not grow
    // the storage.
    if (!InStorage(x, row)) return false;
    return _bubblesArray[row][x] == nullptr;
}

std::optional<V2> BubbleBoard::NearestFreeCell(V2 from) {
    // The masks are rebuilt only when stale, so several cannons firing after one shot share a
    // single pass over the grid.
    if (freeCellsStale_) {
        freeCells_.Clear();
        const int rows = std::min(lengthY, static_cast<int>(_bubblesArray.size()));
        for (int row = 0; row < rows; ++row) {
            // Works because StorageRow undoes itself; the masks are keyed by level row, as
            // AddCannonBubble's update is.
            const int y = StorageRow(row);  // the storage row's level row
            FreeCells::Mask mask = 0;
            for (int x = 0; x < HexGrid::COLUMNS; ++x)
                if (IsValidPosition(x, y)) mask = static_cast<FreeCells::Mask>(mask | 1u << x);
            // Bit x of the mask stands for column x: a row with only columns 0 and 3 free gives 1
            // + 8 = 9.
            freeCells_.SetRow(y, mask);
        }
        freeCellsStale_ = false;
    }
    return BoardRules::NearestFreeCell(from, lengthY + HexGrid::COLUMNS, freeCells_);
}

Bubble* BubbleBoard::GetBubbleAt(int x, int y) {
    if (x < 0 || x > 11 || y < 1 || y >= lengthY) return nullptr;
    return StoredAt(x, StorageRow(y));
}

LevelContext& BubbleBoard::level() const {
    return LevelContext::Of(*this);
}

LevelRun* BubbleBoard::run() const {
    return level().run;
}

// -------------------------------------------------------- level build

void BubbleBoard::InitBubbleBoard() {
    didFinishLoading = false;
    const int n = AppServices::Of(engine()).globalData.GetCurrentLevel();
    const int index = n < 1 ? 1 : n - 1;
    levelNumber = index + 1;
    loggedRandomFallback = loggedGiftFallback = loggedQuestionFallback = false;
    const LevelRun* gc = run();
    const MapDataList* list = gc ? gc->LevelList() : nullptr;
    if (!list || index >= static_cast<int>(list->mapDataList.size())) {
        hp::Log("BubbleBoard: level " + std::to_string(levelNumber) + " is not loaded");
        // A failed build leaves didFinishLoading false and playedLevel at 0. The return comes
        // before the lists are cleared, so their old contents remain.
        mapData = nullptr;
        return;
    }
    // Copying afresh on each build also drops the random colours that an earlier build appended to
    // normalList.
    levelData_ = list->mapDataList[index];
    mapData = &levelData_;

    // Must happen before the entries are read, since CreateBubbleAt appends to these lists. Only
    // the pointers are dropped here; the bubbles are not handed back to the pool.
    _bubbleList.clear();
    _CloudBubbles.clear();
    _nextProcessList.clear();
    _lastFlyingBubble = nullptr;

    const float R = level().BUBBLE_RADIUS;
    hp::Vec3 pos = _transform->position();
    // With radius 0.43, reduceY -0.06 and mapSizeY 10 this is 0.37 * 11 = 4.07, or TopLimit if
    // that is higher. The z of the board is kept.
    pos.y = BoardRules::StartBoardY(R, reduceY, mapData->mapSizeY, level().TopLimit);
    pos.x = BoardRules::BoardX(level().LeftWall, R);
    _transform->setPosition(pos);

    // Five rows more than mapSizeY: a mapSizeY of 10 gives 15 storage rows, level rows 10 down to
    // -4. Deeper rows are added by EnsureStorageRow when a bubble needs them.
    lengthY = mapData->mapSizeY + 5;
    _bubblesArray.assign(lengthY, std::vector<Bubble*>(HexGrid::COLUMNS, nullptr));
    CellsChanged();

    if (hp::Camera* cam = engine().mainCamera) {
        hp::Transform& ct = cam->gameObject()->transform;
        hp::Vec3 c = ct.position();
        // The camera height follows the board's starting height but never goes below 0.
        c.y = std::max(pos.y + level().TopLimit + 1.5f, 0.f);
        ct.setPosition(c);
    }

    currentLoadState = 0;
    UpdateLoadingMap();
}

// `logged` is the caller's flag for its own case, set here and reset by InitBubbleBoard, so one
// case does not silence another. Without any normal colour the answer is 0.
int BubbleBoard::FallbackColour(bool& logged, const std::string& what) {
    const int colour = mapData && !mapData->normalList.empty() ? mapData->normalList[0] : 0;
    if (!logged) {
        logged = true;
        hp::Log("BubbleBoard: level " + std::to_string(levelNumber) + ": " + what +
                "; using colour " + std::to_string(colour));
    }
    return colour;
}

void BubbleBoard::UpdateLoadingMap() {
    if (!mapData) return;
    const std::vector<IntegerList>& entries = mapData->bubbleData;
    std::vector<int>& normalList = mapData->normalList;
    for (size_t i = static_cast<size_t>(currentLoadState); i < entries.size(); ++i) {
        // Advanced before the entry is examined, so skipped entries count as done too.
        currentLoadState = static_cast<int>(i) + 1;
        const std::vector<int>& e = entries[i].arrays;
        if (e.size() < 5) continue;  // the loader always gives five numbers
        // An entry holds column, level row, type, sub ID and inner colour, in that order.
        const int x = e[0], y = e[1];
        int type = e[2], inner = e[4];
        const int sub = e[3];
        const int row = StorageRow(y);
        // A negative row means a level row above mapSizeY. A row below the storage is accepted, as
        // CreateBubbleAt grows the storage for it. When two entries name the same cell, the first
        // one wins.
        if (x < 0 || x >= HexGrid::COLUMNS || row < 0 || StoredAt(x, row)) {
            hp::Log("BubbleBoard: level " + std::to_string(levelNumber) + ": bubble entry " +
                    std::to_string(i) + " at (" + std::to_string(x) + ", " + std::to_string(y) +
                    ") is outside the grid or on a taken cell; skipped");
            continue;
        }
        if (type == Const::Question) {
            // The hidden colour is one of the level's, whatever the file says.
            inner = normalList.empty()
                        ? FallbackColour(loggedQuestionFallback,
                                         "question bubble without level colours")
                        : normalList[engine().random.Range(0, static_cast<int>(normalList.size()))];
            CreateBubbleAt(x, y, type, sub, inner);
            continue;
        }
        // Drawn colours join normalList at once, so question bubbles later in the data can hide
        // them too. The inner colour is resolved only if the type itself was not random.
        if (Const::isRandomID(type)) {
            type = GetRandomNormalBubble(type);
            AppendUnique(normalList, type);
        } else if (Const::isRandomID(inner)) {
            inner = GetRandomNormalBubble(inner);
            AppendUnique(normalList, inner);
        }
        // Without a pooled bubble the entry is passed over and the build goes on.
        if (Bubble* b = CreateBubbleAt(x, y, type, sub, inner)) SetUpHazard(b);
    }
    // A level without bubbles is an empty board, built at once.
    didFinishLoading = true;
    UpdateBoardedBubbles();
}

void BubbleBoard::SetUpHazard(Bubble* bubble) {
    const int id = bubble->ID;
    if (Const::isSmoke(id)) {
        hp::GameObject* smoke = bubble->ShowingPart ? bubble->ShowingPart->child(0) : nullptr;
        if (smoke) {
            if (id == Const::Smoke76 || id == Const::Smoke77)
                smoke->transform.localScale = {0.65f, 0.65f, 0};
            // Smoke72 and Smoke76 start with their figure showing, other smoke kinds with it
            // hidden. The bubble joins the run's smoke list either way, even if it has no figure.
            smoke->SetActive(id == Const::Smoke72 || id == Const::Smoke76);
        }
        if (LevelRun* gc = run()) gc->AddToLstSmokeBubble(bubble);
        return;
    }
    if (!Const::isCannon(id)) return;
    // An id below Cannon78 would wrap to a huge slot and fail the size check. The id two above
    // Cannon78 reads canon[2].
    const size_t slot = static_cast<size_t>(id - Const::Cannon78);
    if (slot >= mapData->canon.size() || mapData->canon[slot].arrays.size() < 2) return;
    const std::vector<int>& entry = mapData->canon[slot].arrays;
    bubble->transform().setEulerAngles({0, 0, 180});
    auto* cannon =
        bubble->ShowingPart ? bubble->ShowingPart->GetComponent<CannonBubbleManager>() : nullptr;
    if (!cannon) return;
    cannon->_OrgPositionX = bubble->_positionX;
    cannon->_OrgPositionY = bubble->_positionY;
    cannon->range = entry[0];
    cannon->freq = entry[1];
    // The first two numbers are range and freq, the rest randomrange: {4, 2, 0, 1} gives 4, 2 and
    // {0, 1}. An entry of exactly two numbers leaves randomrange empty.
    cannon->randomrange.assign(entry.begin() + 2, entry.end());
    if (LevelRun* gc = run()) gc->AddToListCannon(cannon);
}

// The caller must have checked that x is a column, that y is not above the top row and that the
// cell is empty. If no bubble can be had it returns nullptr before touching the board.
Bubble* BubbleBoard::CreateBubbleAt(int x, int y, int id, int subID, int dataValue) {
    PoolingManager* pool = level().pool;
    hp::GameObject* obj = pool ? pool->GetABubble() : nullptr;
    Bubble* b = obj ? obj->GetComponent<Bubble>() : nullptr;
    if (!b) return nullptr;
    const int row = StorageRow(y);
    EnsureStorageRow(row);

    obj->SetParent(gameObject(), false);
    hp::Vec3 local = IndexToPosition(x, y);
    // Replaces the -1 that IndexToPosition gives, so bubbles placed by the build sit at local z
    // -0.5.
    local.z = -0.5f;
    obj->transform.localPosition = local;
    // A recycled cannon keeps its turn otherwise, and its figure would hang upside down.
    obj->transform.localEulerAngles = {};
    obj->transform.localScale = {level().BUBBLE_SCALE, level().BUBBLE_SCALE, 1};

    b->UpdateEffectID(id);
    b->SetBubbleColor(id, subID, dataValue);
    b->_positionX = x;
    b->_positionY = y;

    _bubbleList.push_back(b);
    _bubblesArray[row][x] = b;
    CellsChanged();
    // Comes after the colour and position are set, because linking finds neighbours by position
    // and chain partners by ID.
    SetBubbleLinks(b);

    if (id == Const::Cloud) _CloudBubbles.push_back(b);
    if (LevelRun* gc = run(); gc && id == Const::Question) gc->AddToLstQuestion(b);
    return b;
}

void BubbleBoard::AddCannonBubble(Bubble* b, int x, int y) {
    // A refused bubble is dropped without notice. Whether the cell is taken is not checked, so the
    // caller must pass a free one, such as NearestFreeCell gives.
    if (!b || x < 0 || x >= HexGrid::COLUMNS || StorageRow(y) < 0) return;
    b->transform().localScale = {level().BUBBLE_SCALE, level().BUBBLE_SCALE, 1};
    b->gameObject()->SetParent(gameObject(), true);
    b->_positionX = x;
    b->_positionY = y;
    const int row = StorageRow(y);
    // If this grows the storage the masks turn stale, the single-cell update at the end is
    // skipped, and the next NearestFreeCell rebuilds them.
    EnsureStorageRow(row);
    SetBubbleLinks(b);
    _bubbleList.push_back(b);
    _bubblesArray[row][x] = b;
    // The cannons of one shot fire one after the other: each finds the
    // cells the earlier ones took already taken.
    if (!freeCellsStale_) freeCells_.Set(x, y, false);
}

// -------------------------------------------------------------- links

void BubbleBoard::SetBubbleLinks(Bubble* bubble) {
    // Only this bubble's own links are reset; ChainList and the neighbours' lists are not.
    bubble->linkedBubbles.clear();
    for (int i = 0; i < 6; ++i) {
        // The order of i becomes the link order, which the searches and landings in BoardGroups
        // follow. Neighbours off the grid come back from StoredAt as nullptr.
        const V2 c = HexGrid::Neighbour(bubble->_positionX, bubble->_positionY, i);
        if (Bubble* temp = StoredAt(c.x, StorageRow(c.y)))
            AddLinkedBubbles(bubble, temp, HexGrid::Direction(i));
    }
}

void BubbleBoard::AddLinkedBubbles(Bubble* bubble, Bubble* temp, int dir) {
    AppendUnique(bubble->linkedBubbles, temp);
    // Linking both ways lets the build place bubbles in any order: each links to those already
    // there, and later ones add themselves to it.
    AppendUnique(temp->linkedBubbles, bubble);
    // One test is enough because the partner table is symmetric: on axis 0, types 19 and 35 pair
    // whichever is placed last, while two of type 19 do not pair.
    if (BoardRules::AreChainPartners(dir, bubble->ID, temp->ID)) SetChainList(bubble, temp);
}

// Records the pair on both pieces, so a chain can be followed from either end.
void BubbleBoard::SetChainList(Bubble* b1, Bubble* b2) {
    b1->ChainList.push_back(b2);
    AppendUnique(b2->ChainList, b1);
}
