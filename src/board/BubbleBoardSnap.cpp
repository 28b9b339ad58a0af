// Contact of flying bubbles with the board: the per-frame test, the walk
// back to a free cell, the snap, bumper bounces and what a landing sets off
// among its neighbours.
#include <algorithm>

#include "board/BoardFlight.hpp"
#include "board/BoardGroups.hpp"
#include "board/BubbleBoard.hpp"
#include "board/BubbleBoardCells.hpp"
#include "board/HexGrid.hpp"
#include "bubble/Bubble.hpp"
#include "level/GameEvents.hpp"
#include "level/LevelContext.hpp"
#include "level/LevelRun.hpp"
#include "leveldata/BubbleKinds.hpp"
#include "leveldata/Const.hpp"
#include "leveldata/MapData.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Physics.hpp"

// ------------------------------------------------------ the flight test

void BubbleBoard::UpdateFlyingBubble() {
    const LevelRun* gc = run();
    if (!gc) return;
    // Landing one ends the walk: the list is not read after it changed.
    const std::vector<Bubble*>& flying = gc->FlyingBubbles();
    // Read once for the whole walk: nothing in the loop moves the board before a landing, and a
    // landing returns.
    const BoardGeometry g = GeometryOf(*this);
    for (size_t i = 0; i < flying.size(); ++i) {
        Bubble* bubble = flying[i];
        if (!bubble) continue;
        const hp::Vec3 pos = bubble->transform().position();
        if (BoardRules::BelowTheBoard(g, pos.y)) continue;
        if (BoardRules::PastTheTopRow(g, pos.y)) {
            // No met bubble is passed, so a landing at the top row cannot turn into a bumper
            // bounce.
            AddFlyingBubble(bubble, nullptr);
            return;
        }
        if (Bubble* met = MeetAnyBubble(pos, true, bubble)) {
            // Raised just for the length of the landing, so code run from it can tell a contact
            // from a stop at the top row.
            level().isMeetAnyBubble = true;
            AddFlyingBubble(bubble, met);
            level().isMeetAnyBubble = false;
            return;
        }
    }
}

Bubble* BubbleBoard::MeetAnyBubble(hp::Vec3 pos, bool, Bubble* root) {
    // Without a root any contact counts. With one, NewContact weighs it against the root's
    // touchedBubble, which a bounce resets to null.
    Bubble* b = BoardRules::FindContact(GeometryOf(*this), BubbleBoardCells(*this), pos.xy());
    if (!b || !root) return b;
    return BoardRules::NewContact(root->touchedBubble, b) ? b : nullptr;
}

namespace {
// A contact view as the flight rules' cells, for FindContact.
class ViewCells final {
public:
    using Handle = Bubble*;
    explicit ViewCells(const BubbleBoard::ContactView& view) : view_(view) {}
    Handle None() const { return nullptr; }
    template <class F>
    void ForEachNear(hp::Vec2, F&& visit) const {
        // Uses the positions stored in the view instead of the live transforms, so the answer is
        // that of the moment TakeContactView ran.
        for (const auto& e : view_.bubbles) visit(e.bubble, e.world, e.order);
    }

private:
    const BubbleBoard::ContactView& view_;
};
}  // namespace

void BubbleBoard::TakeContactView(ContactView& view) const {
    view.geometry = GeometryOf(*this);
    view.bubbles.clear();
    // The order is the index in _bubbleList with nulls counted, just as
    // BubbleBoardCells::ForEachNear gives it, so both contact tests see the same order.
    for (size_t i = 0; i < _bubbleList.size(); ++i)
        if (Bubble* b = _bubbleList[i])
            view.bubbles.push_back({b, b->transform().position().xy(), static_cast<int>(i)});
}

Bubble* BubbleBoard::MeetAnyBubble(const ContactView& view, hp::Vec3 pos) {
    return BoardRules::FindContact(view.geometry, ViewCells(view), pos.xy());
}

// --------------------------------------------------------------- snap

void BubbleBoard::RemovePhysics(Bubble* b) {
    hp::GameObject* obj = b->gameObject();
    if (auto* body = obj->GetComponent<hp::Rigidbody2D>()) obj->RemoveComponent(body);
    if (auto* circle = obj->GetComponent<hp::CircleCollider2D>()) obj->RemoveComponent(circle);
    // The body this pointed to has just been removed.
    b->rigid = nullptr;
}

void BubbleBoard::AddFlyingBubble(Bubble* root, Bubble* metBubble) {
    LevelRun* gc = run();
    // The isMoving test stops a second landing of the same bubble: the flag is cleared just below
    // and comes back when a bumper sends the bubble off again.
    if (!root || !root->isMoving || !gc || !mapData) return;
    gc->RemoveFromFlyingList(root);
    root->isMoving = false;
    root->gameObject()->tag = "bubble";
    // Parented before its local position is read, because the cells are worked out in the board's
    // own space.
    root->gameObject()->SetParent(gameObject(), true);

    hp::Transform& t = root->transform();
    // Back along the path, mirrored at the walls as the flight was, until
    // the cell under the bubble is free.
    hp::Vec2 local = t.localPosition.xy();
    const V2 settled =
        BoardRules::SettleCell(GeometryOf(*this), BubbleBoardCells(*this), local, root->velocity);
    t.localPosition.x = local.x;
    t.localPosition.y = local.y;
    const int x = settled.x, y = settled.y;
    const int row = StorageRow(y);
    // AppendFlyingBubble writes straight into _bubblesArray[row], so the row has to exist by then.
    EnsureStorageRow(row);

    if (metBubble && Const::isBumper(metBubble->ID)) {
        // The bubble moves to the centre of the free cell first, since CalculateVelocity records
        // the bounce at wherever it now is.
        hp::Vec3 cell = IndexToPosition(x, y);
        cell.z = 0;
        t.localPosition = cell;
        if (metBubble != bounceBubble) {
            // The bumper gives: a quick squeeze and back to its own size.
            hp::GameObject* bumper = metBubble->gameObject();
            hp::Tweens* tweens = &engine().tweens;
            const float scale = level().BUBBLE_SCALE;
            // The callback runs after this function has returned, so it holds copies of the tweens
            // pointer, the bumper and the scale.
            tweens->Scale(bumper, {0.3f, 0.3f, 1}, 0.02f).OnComplete([tweens, bumper, scale] {
                tweens->Scale(bumper, {scale, scale, 1}, 0.1f);
            });
            CalculateVelocity(root, metBubble);
            root->isMoving = true;
            root->isBounced = true;
            root->touchedBubble = nullptr;
            gc->AddToFlyingList(root);
            // Hitting this bumper again, with no other bumper or landing in between, makes the
            // bubble stay; AppendFlyingBubble clears the memory.
            bounceBubble = metBubble;
            return;
        }
        // The same bumper twice in a row: the bubble stays next to it.
        gc->RemoveFromFlyingList(root);
        root->isMoving = false;
    }
    AppendFlyingBubble(root, x, y, row);
}

// Puts a bubble into a chosen cell with no flight behind it, so it neither asks for isMoving nor
// walks back to a free cell. The caller must pick a free one, as the slot is later written without
// a look at what it holds. A row past the stored ones is accepted because the storage is made to
// fit.
void BubbleBoard::AddFlyingBubble(Bubble* root, int x, int y) {
    LevelRun* gc = run();
    if (!root || !gc || !mapData) return;
    const int row = StorageRow(y);
    if (x < 0 || x >= HexGrid::COLUMNS || row < 0) return;
    gc->RemoveFromFlyingList(root);
    movingDelay = 0;
    gc->SetWaitToFinishTime(0);
    level().DROP_DELAY_TIME = 0;
    root->isMoving = false;
    root->gameObject()->tag = "bubble";
    root->gameObject()->SetParent(gameObject(), true);
    EnsureStorageRow(row);
    AppendFlyingBubble(root, x, y, row);
}

// ------------------------------------------------------------ bumpers

void BubbleBoard::CalculateVelocity(Bubble* root, Bubble* b) {
    LevelRun* gc = run();
    // The previous bounce point goes into the new velocity, so it has to be read before BouncedAt
    // replaces it. The run is used untested here: AddFlyingBubble has already checked it.
    root->velocity = BoardRules::BumperBounce(GeometryOf(*this), b->ID, b->_positionX,
                                              b->_positionY, b->transform().position().xy(),
                                              root->velocity, gc->LastBounce().xy());
    const hp::Vec3 bounce = root->transform().position();
    gc->BouncedAt(bounce);
    level().events.bounce.Emit({bounce.x, bounce.y, true});
}

// ------------------------------------------------------------ landing

void BubbleBoard::AppendFlyingBubble(Bubble* root, int x, int y, int indY) {
    // UpdateProcessList can raise the drop delay but not lower it, so each landing starts from
    // zero; otherwise an earlier shot's wait would carry over.
    movingDelay = 0;
    bounceBubble = nullptr;
    run()->SetWaitToFinishTime(0);
    level().DROP_DELAY_TIME = 0;

    hp::Transform& t = root->transform();
    hp::Vec3 cell = IndexToPosition(x, y);
    cell.z = -0.5f;
    t.localPosition = cell;
    // Element bubbles keep their own scale.
    if (root->effectID == 0 || root->effectID == Const::RainbowEffect)
        t.localScale = {level().BUBBLE_SCALE, level().BUBBLE_SCALE, 1};

    // SetBubbleLinks is given just the bubble, so its cell must be stored on it first. List, cell
    // array and links are all in place before the settle event goes out, so listeners find the
    // bubble on the board.
    root->_positionX = x;
    root->_positionY = y;
    SetBubbleLinks(root);
    _bubbleList.push_back(root);
    _bubblesArray[indY][x] = root;
    CellsChanged();

    level().events.settle.Emit({x, y, root->ID});
    root->PlayHitAnim(t.position());
    distance = 0;

    if (root->effectID > 0) {
        const float h = t.position().y;
        if (h > level().TopLimit) {
            // Glide down first so the effect is seen.
            needUpdateMoving = true;
            // With TopLimit at 4 and the bubble at 5.5, distance is 1.5: UpdateMoving takes the
            // board down by that much and later back up. A distance of zero means an ordinary
            // scroll to rest.
            distance = h - level().TopLimit;
        }
        UpdateProccessListForSpecialBubble(root);
    }

    // The board's side of the landing rule.
    struct Says final {
        BubbleBoard& board;
        Bubble* root;
        // Limits the drain event to one per landing, however many taken bubbles ask for it.
        bool drained = false;
        void SpikeTakesShot(Bubble* spike) {
            // The spike destroys the shot and stays, kept out of the wobble
            // and the final drop by its mark.
            if (const char* sound = leveldata::KindOf(spike->ID).answerSound)
                board.level().Sound(sound);
            spike->markedToKill = true;
            board.AppendToProcessList(root);
        }
        void Taken(Bubble* n) {
            // Marked right away, though the removal itself waits for UpdateProcessList.
            n->isInSpecialList = true;
            n->markedToKill = true;
            board.AppendToProcessList(n);
            if (leveldata::KindOf(n->ID).drainsLanterns && !drained) {
                drained = true;
                board.level().events.lanternDrain.Emit();
            }
        }
        void DeathSetOff(Bubble* death) {
            if (const char* sound = leveldata::KindOf(death->ID).answerSound)
                board.level().Sound(sound);
            death->ActiveDeath();
        }
        // A settled element bubble is set off by the landing.
        void SetOff(Bubble* n) { board.UpdateProccessListForSpecialBubble(n); }
    };
    BubbleBoardCells cells(*this);
    Says says{*this, root};
    if (!BoardRules::Land(cells, root, says)) {
        needUpdateBoard = true;
        _lastFlyingBubble = nullptr;
        RemovePhysics(root);
        return;
    }

    needUpdateBoard = true;
    // While others are still flying this stays null, so UpdateProcessList returns early and the
    // process list carries over to a later landing.
    _lastFlyingBubble = run()->FlyingBubbles().empty() ? root : nullptr;
    RemovePhysics(root);
}
