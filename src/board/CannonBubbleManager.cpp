#include "board/CannonBubbleManager.hpp"

#include <cmath>
#include <vector>

#include "board/BubbleBoard.hpp"
#include "board/HexGrid.hpp"
#include "bubble/Bubble.hpp"
#include "bubble/MovingQueue.hpp"
#include "bubble/PoolingManager.hpp"
#include "gameplay/GameplayController.hpp"
#include "leveldata/MapData.hpp"
#include "leveldata/V2.hpp"
#include "platform/Animation.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "gameplay/LevelContext.hpp"

namespace {

BubbleBoard* Board(const CannonBubbleManager& cannon) {
    GameplayController* gc = LevelContext::Of(cannon).controller;
    return gc ? gc->_bubbleBoard : nullptr;
}

}  // namespace

void CannonBubbleManager::Randomchance() {
    ++count;
    if (count >= freq) {
        SetBubbleLinks();
        count = 0;
    }
}

void CannonBubbleManager::SetBubbleLinks() {
    BubbleBoard* board = Board(*this);
    if (!board || !board->mapData || randomrange.empty()) return;

    // Breadth first over cells, inside the grid or not, from the cannon's
    // own cell. Every cell of the grid lies within `farthest` steps of the
    // cannon, so a search that has gone that far has nothing left to find
    // (a full board): it stops there instead of running on.
    const int farthest = board->lengthY + HexGrid::COLUMNS;
    const int half = farthest + 1;
    const int width = 2 * half + 1;
    std::vector<char> seen(static_cast<size_t>(width) * width, 0);
    auto mark = [&](V2 c) {
        char& s = seen[static_cast<size_t>(c.y - _OrgPositionY + half) * width +
                       static_cast<size_t>(c.x - _OrgPositionX + half)];
        const bool fresh = s == 0;
        s = 1;
        return fresh;
    };

    struct Step {
        V2 cell;
        int layer;
    };
    std::vector<Step> list{{V2{_OrgPositionX, _OrgPositionY}, 0}};
    mark(list[0].cell);
    for (size_t i = 0; i < list.size(); ++i) {
        const Step at = list[i];
        if (at.layer >= farthest) return;
        for (int k = 0; k < 6; ++k) {
            const V2 n = HexGrid::Neighbour(at.cell.x, at.cell.y, k);
            if (!mark(n)) continue;
            list.push_back({n, at.layer + 1});
            if (board->IsValidPosition(n.x, n.y)) {
                const int colour =
                    randomrange[engine().random.Range(0, static_cast<int>(randomrange.size()))];
                CreateBubbleCannonShot(colour, n.x, n.y);
                return;
            }
        }
    }
}

void CannonBubbleManager::CreateBubbleCannonShot(int id, int x, int y) {
    BubbleBoard* board = Board(*this);
    PoolingManager* pool = LevelContext::Of(*this).pool;
    hp::GameObject* obj = pool && board ? pool->GetABubble() : nullptr;
    Bubble* bubble = obj ? obj->GetComponent<Bubble>() : nullptr;
    if (!bubble) return;

    bubble->SetBubbleColor(id, 0, -1);
    obj->transform.setPosition(transform().position());
    obj->transform.setEulerAngles({});
    // On the board, linked and matchable from now on, while it still glides.
    board->AddCannonBubble(bubble, x, y);

    const hp::Vec3 target = board->IndexToPosition(x, y);
    const hp::Vec3 local = obj->transform.localPosition;
    const hp::Vec3 d = target - hp::Vec3{local.x, local.y, -1};
    if (hp::GameObject* barrel = gameObject()->parent())
        barrel->transform.setEulerAngles({0, 0, std::atan2(d.y, d.x) * hp::kRad2Deg});

    if (anim) {
        anim->SetEnabled(true);
        anim->Play("CannonShot");
    }
    LevelContext::Of(*this).Sound("Explosion");
    if (bubble->movingQueue) bubble->movingQueue->moveToLocal(target, 0.2f);
}
