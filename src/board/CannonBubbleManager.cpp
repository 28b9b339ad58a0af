/*
 * Counts calls to Randomchance and fires when the count reaches `freq`. SetBubbleLinks then picks
 * the free cell and a colour from `randomrange`, and CreateBubbleCannonShot takes a bubble from
 * the pool, enters it on the board and lets it glide there from the cannon. The board, the pool
 * and the sound are reached through LevelContext. When the board, a free cell or a pooled bubble
 * is lacking, the shot is dropped, yet the count still starts over.
 */
#include "board/CannonBubbleManager.hpp"

#include <cmath>
#include <optional>

#include "board/BubbleBoard.hpp"
#include "board/HexGrid.hpp"
#include "bubble/Bubble.hpp"
#include "bubble/MovingQueue.hpp"
#include "bubble/PoolingManager.hpp"
#include "level/LevelContext.hpp"
#include "leveldata/MapData.hpp"
#include "leveldata/V2.hpp"
#include "platform/Animation.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Maths.hpp"

namespace {

BubbleBoard* Board(const CannonBubbleManager& cannon) {
    return LevelContext::Of(cannon).board;
}

}  // namespace

void CannonBubbleManager::Randomchance() {
    ++count;
    // With `freq` 3 each third call fires; with 1 or less every call does.
    if (count >= freq) {
        SetBubbleLinks();
        count = 0;
    }
}

void CannonBubbleManager::SetBubbleLinks() {
    BubbleBoard* board = Board(*this);
    if (!board || !board->mapData || randomrange.empty()) return;

    const std::optional<V2> cell = board->NearestFreeCell(V2{_OrgPositionX, _OrgPositionY});
    if (!cell) return;
    const int colour = randomrange[engine().random.Range(0, static_cast<int>(randomrange.size()))];
    CreateBubbleCannonShot(colour, cell->x, cell->y);
}

void CannonBubbleManager::CreateBubbleCannonShot(int id, int x, int y) {
    BubbleBoard* board = Board(*this);
    PoolingManager* pool = LevelContext::Of(*this).pool;
    hp::GameObject* obj = pool && board ? pool->GetABubble() : nullptr;
    Bubble* bubble = obj ? obj->GetComponent<Bubble>() : nullptr;
    if (!bubble) return;

    // The colour is set before the bubble joins the board, which from then on can match it.
    bubble->SetBubbleColor(id, 0, -1);
    obj->transform.setPosition(transform().position());
    obj->transform.setEulerAngles({});
    // On the board, linked and matchable from now on, while it still glides.
    board->AddCannonBubble(bubble, x, y);

    const hp::Vec3 target = board->IndexToPosition(x, y);
    const hp::Vec3 local = obj->transform.localPosition;
    // Only x and y of the difference are used, so the fixed z has no effect on the angle: a target
    // as far right as it is up turns the barrel to 45 degrees.
    const hp::Vec3 d = target - hp::Vec3{local.x, local.y, -1};
    if (hp::GameObject* barrel = gameObject()->parent())
        barrel->transform.setEulerAngles({0, 0, hp::Atan2(d.y, d.x) * hp::kRad2Deg});

    if (anim) {
        anim->SetEnabled(true);
        anim->Play("CannonShot");
    }
    LevelContext::Of(*this).Sound("Explosion");
    if (bubble->movingQueue) bubble->movingQueue->moveToLocal(target, 0.2f);
}
