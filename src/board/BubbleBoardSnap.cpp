// Contact of flying bubbles with the board: the per-frame test, the walk
// back to a free cell, the snap, bumper bounces and what a landing sets off
// among its neighbours.
#include <algorithm>
#include <cmath>
#include <limits>

#include "board/BubbleBoard.hpp"
#include "gameplay/LevelContext.hpp"
#include "board/HexGrid.hpp"
#include "bubble/Bubble.hpp"
#include "effects/BottleController.hpp"
#include "gameplay/GameplayController.hpp"
#include "leveldata/Const.hpp"
#include "leveldata/MapData.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Physics.hpp"

namespace {

constexpr int kTransparent = 999;

// Nearest integer, a half going to the even neighbour.
int RoundHalfEven(float v) {
    const float r = std::round(v);
    if (std::fabs(v - std::trunc(v)) == 0.5f) return 2 * static_cast<int>(std::round(v * 0.5f));
    return static_cast<int>(r);
}

void RemoveFirst(std::vector<Bubble*>& v, const Bubble* b) {
    auto it = std::find(v.begin(), v.end(), b);
    if (it != v.end()) v.erase(it);
}

// A walk back longer than this never finds a free cell (a bubble with no
// velocity left); the nearest free cell is taken instead.
constexpr int kMaxWalkBackSteps = 4000;

}  // namespace

// ------------------------------------------------------ the flight test

void BubbleBoard::UpdateFlyingBubble() {
    if (!_gameplayController) return;
    std::vector<Bubble*>& flying = _gameplayController->_flyingBubbles;
    const float R = level().BUBBLE_RADIUS;
    const float top = _transform->position().y;
    for (size_t i = 0; i < flying.size(); ++i) {
        Bubble* bubble = flying[i];
        if (!bubble) continue;
        const hp::Vec3 pos = bubble->transform().position();
        if (pos.y < lowestBubblePos - R) continue;
        if (pos.y > top) {
            AddFlyingBubble(bubble, nullptr);
            return;
        }
        if (Bubble* met = MeetAnyBubble(pos, true, bubble)) {
            level().isMeetAnyBubble = true;
            AddFlyingBubble(bubble, met);
            level().isMeetAnyBubble = false;
            return;
        }
    }
}

Bubble* BubbleBoard::MeetAnyBubble(hp::Vec3 pos, bool, Bubble* root) {
    const float CR = level().BUBBLE_COLLIDE_RADIUS;
    if (pos.y < lowestBubblePos - (CR + reduceY)) return nullptr;
    for (size_t i = _bubbleList.size(); i-- > 0;) {
        Bubble* b = _bubbleList[i];
        if (!b) continue;
        const hp::Vec3 p = b->transform().position();
        if (std::fabs(p.y - pos.y) >= CR || std::fabs(p.x - pos.x) >= CR) continue;
        if (!root) return b;
        // A bubble that bounced off b does not touch it again at once.
        if (root->touchedBubble == b) return nullptr;
        root->touchedBubble = b;
        return b;
    }
    return nullptr;
}

// --------------------------------------------------------------- snap

void BubbleBoard::SnapCell(hp::Vec3 local, int& x, int& y) const {
    const float R = level().BUBBLE_RADIUS;
    const int mapSizeY = mapData ? mapData->mapSizeY : 0;
    y = mapSizeY + RoundHalfEven(local.y / (R + reduceY));
    const float o = HexGrid::Shift(y) ? R * 0.5f : 0.f;
    x = RoundHalfEven((local.x - o) / R);
    y = std::min(y, mapSizeY);
    x = std::clamp(x, 0, HexGrid::Shift(y) ? 10 : 11);
}

bool BubbleBoard::FindFreeCellNear(hp::Vec3 local, int& x, int& y) const {
    const int mapSizeY = mapData ? mapData->mapSizeY : 0;
    float best = std::numeric_limits<float>::max();
    bool found = false;
    for (int row = 0; row < lengthY; ++row) {
        const int cy = mapSizeY - row;
        for (int cx = 0; cx <= (HexGrid::Shift(cy) ? 10 : 11); ++cx) {
            if (_bubblesArray[row][cx]) continue;
            const hp::Vec3 p = CellPosition(cx, cy);
            const float d = (p.x - local.x) * (p.x - local.x) + (p.y - local.y) * (p.y - local.y);
            if (d < best) {
                best = d;
                x = cx;
                y = cy;
                found = true;
            }
        }
    }
    return found;
}

void BubbleBoard::RemovePhysics(Bubble* b) {
    hp::GameObject* obj = b->gameObject();
    if (auto* body = obj->GetComponent<hp::Rigidbody2D>()) obj->RemoveComponent(body);
    if (auto* circle = obj->GetComponent<hp::CircleCollider2D>()) obj->RemoveComponent(circle);
    b->rigid = nullptr;
}

void BubbleBoard::AddFlyingBubble(Bubble* root, Bubble* metBubble) {
    if (!root || !root->isMoving || !_gameplayController || !mapData) return;
    std::vector<Bubble*>& flying = _gameplayController->_flyingBubbles;
    RemoveFirst(flying, root);
    root->isMoving = false;
    root->gameObject()->tag = "bubble";
    root->gameObject()->SetParent(gameObject(), true);

    const float R = level().BUBBLE_RADIUS;
    hp::Transform& t = root->transform();
    hp::Vec3 step{root->velocity.x / 10, root->velocity.y / 10, 0};
    int x = 0, y = 0;
    SnapCell(t.localPosition, x, y);

    // Back along the path, mirrored at the walls as the flight was, until
    // the cell under the bubble is free.
    const float leftLine = level().LeftWall + R * 0.5f;
    const float rightLine = level().RightWall - R * 0.5f;
    int steps = 0;
    while (StoredAt(x, StorageRow(y))) {
        if (++steps > kMaxWalkBackSteps) {
            if (!FindFreeCellNear(t.localPosition, x, y)) y = mapData->mapSizeY - lengthY;
            break;
        }
        hp::Vec3 p = t.position() - step;
        if (p.x <= leftLine) {
            p.x = leftLine;
            step.x = -step.x;
        } else if (p.x >= rightLine) {
            p.x = rightLine;
            step.x = -step.x;
        }
        t.setPosition(p);
        SnapCell(t.localPosition, x, y);
    }
    const int row = StorageRow(y);
    EnsureStorageRow(row);

    if (metBubble && Const::isBumper(metBubble->ID)) {
        hp::Vec3 cell = IndexToPosition(x, y);
        cell.z = 0;
        t.localPosition = cell;
        if (metBubble != bounceBubble) {
            // The bumper gives: a quick squeeze and back to its own size.
            hp::GameObject* bumper = metBubble->gameObject();
            hp::Tweens* tweens = &engine().tweens;
            const float scale = level().BUBBLE_SCALE;
            tweens->Scale(bumper, {0.3f, 0.3f, 1}, 0.02f).OnComplete([tweens, bumper, scale] {
                tweens->Scale(bumper, {scale, scale, 1}, 0.1f);
            });
            CalculateVelocity(root, metBubble);
            root->isMoving = true;
            root->isBounced = true;
            root->touchedBubble = nullptr;
            flying.push_back(root);
            bounceBubble = metBubble;
            return;
        }
        // The same bumper twice in a row: the bubble stays next to it.
        RemoveFirst(flying, root);
        root->isMoving = false;
    }
    AppendFlyingBubble(root, x, y, row);
}

void BubbleBoard::AddFlyingBubble(Bubble* root, int x, int y) {
    if (!root || !_gameplayController || !mapData) return;
    const int row = StorageRow(y);
    if (x < 0 || x >= HexGrid::COLUMNS || row < 0) return;
    RemoveFirst(_gameplayController->_flyingBubbles, root);
    movingDelay = 0;
    _gameplayController->waitToFinishTime = 0;
    level().DROP_DELAY_TIME = 0;
    root->isMoving = false;
    root->gameObject()->tag = "bubble";
    root->gameObject()->SetParent(gameObject(), true);
    EnsureStorageRow(row);
    AppendFlyingBubble(root, x, y, row);
}

// ------------------------------------------------------------ bumpers

void BubbleBoard::CalculateVelocity(Bubble* root, Bubble* b) {
    const int x = b->_positionX, y = b->_positionY;
    const int p = HexGrid::Shift(y);
    V2 partner{0, 0};
    if (Const::isLeftBumper(b->ID))
        partner = {x + p, y + 1};
    else if (Const::isRightBumper(b->ID))
        partner = {x - 1 + p, y + 1};
    else if (Const::isHorBumper(b->ID))
        partner = {x + 1, y};

    hp::Vec3 partnerLocal = IndexToPosition(partner.x, partner.y);
    partnerLocal.z = 0;
    hp::Vec3 p1 = _transform->position() + partnerLocal;
    p1.z = 0;
    hp::Vec3 p0 = b->transform().position();
    p0.z = 0;
    const hp::Vec3 axis = p0 - p1;

    hp::Vec3& bounce = _gameplayController->bouncePosition;
    const hp::Vec3 q{bounce.x, bounce.y, 0};
    hp::Vec3 proj = hp::Vec3::Project(q, axis);
    if (proj.y == 0) {
        proj += p0.y != 0 ? hp::Vec3{0, p0.y, 0} : hp::Vec3{0, 2 * q.y, 0};
    } else if (proj.x == 0) {
        proj += p0.x != 0 ? hp::Vec3{p0.x, 0, 0} : hp::Vec3{2 * q.x, 0, 0};
    }
    const hp::Vec3 n = hp::Vec3::Normalize(q - proj);
    const hp::Vec3 v = hp::Vec3::Reflect({root->velocity.x, root->velocity.y, 0}, n);
    root->velocity = {v.x, v.y};
    bounce = root->transform().position();
    level().events.bounce.Emit({bounce.x, bounce.y, true});
}

// ------------------------------------------------------------ landing

void BubbleBoard::AppendFlyingBubble(Bubble* root, int x, int y, int indY) {
    movingDelay = 0;
    bounceBubble = nullptr;
    _gameplayController->waitToFinishTime = 0;
    level().DROP_DELAY_TIME = 0;

    hp::Transform& t = root->transform();
    hp::Vec3 cell = IndexToPosition(x, y);
    cell.z = -0.5f;
    t.localPosition = cell;
    // Element bubbles keep their own scale.
    if (root->effectID == 0 || root->effectID == Const::RainbowEffect)
        t.localScale = {level().BUBBLE_SCALE, level().BUBBLE_SCALE, 1};

    root->_positionX = x;
    root->_positionY = y;
    SetBubbleLinks(root);
    _bubbleList.push_back(root);
    _bubblesArray[indY][x] = root;

    level().events.settle.Emit({x, y, root->ID});
    root->PlayHitAnim(t.position());
    distance = 0;

    if (root->effectID > 0) {
        const float h = t.position().y;
        if (h > level().TopLimit) {
            // Glide down first so the effect is seen.
            needUpdateMoving = true;
            distance = h - level().TopLimit;
        }
        UpdateProccessListForSpecialBubble(root);
    }

    bool hasColourNeighbour = false;
    for (Bubble* n : root->linkedBubbles)
        if (n && (Const::isNormal(n->ID) || n->ID == Const::Question)) hasColourNeighbour = true;

    bool drained = false;
    for (size_t i = 0; i < root->linkedBubbles.size(); ++i) {
        Bubble* n = root->linkedBubbles[i];
        if (!n) continue;
        if (n->ID == Const::Spike && !hasColourNeighbour) {
            // The spike destroys the shot and stays, kept out of the wobble
            // and the final drop by its mark.
            level().Sound("SpikeHit");
            n->markedToKill = true;
            AppendToProcessList(root);
        } else if (n->ID == Const::Cloud || n->ID == kTransparent || Const::isSmoke(n->ID) ||
                   n->ID == Const::LanternDrain) {
            n->isInSpecialList = true;
            n->markedToKill = true;
            AppendToProcessList(n);
            if (n->ID == Const::LanternDrain && !drained) {
                drained = true;
                if (BottleController* bottles = _gameplayController->bottles)
                    bottles->DrainLanterns();
            }
        } else if (n->ID == Const::Death && !hasColourNeighbour) {
            level().Sound("DeathActive");
            n->ActiveDeath();
            needUpdateBoard = true;
            _lastFlyingBubble = nullptr;
            RemovePhysics(root);
            return;
        }
        // A settled element bubble is set off by the landing.
        if (n != root && n->effectID > 0) UpdateProccessListForSpecialBubble(n);
    }

    needUpdateBoard = true;
    _lastFlyingBubble = _gameplayController->_flyingBubbles.empty() ? root : nullptr;
    RemovePhysics(root);
}
