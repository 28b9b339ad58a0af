// The board's vertical glide: after each processing it comes to rest so the
// lowest bubble stays above the bottom limit while the top row never comes
// below the top limit; an element bubble settling high up first takes the
// board down so its effect is seen, and back.
#include <cmath>

#include "board/BoardGeometry.hpp"
#include "board/BubbleBoard.hpp"
#include "bubble/Bubble.hpp"
#include "level/LevelContext.hpp"
#include "level/LevelRun.hpp"
#include "leveldata/MapData.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"

void BubbleBoard::StartScroll() {
    if (needMovingBack) {
        MovingBack(distance);
    } else {
        UpdateBoardedBubbles();
        StartSequence(UpdateMoving(distance));
        if (LevelRun* gc = run()) gc->BoardScrolled();
    }
    needUpdateMoving = false;
    needMovingBack = false;
}

void BubbleBoard::MovingBack(float d) {
    isMovingBack = true;
    StartSequence(UpdateMoving(-d));
}

hp::Task BubbleBoard::UpdateMoving(float d) {
    isMoving = true;
    const float topLimit = level().TopLimit;
    const float botLimit = level().BotLimit;
    float dest = 0;
    float range = 0;
    if (d == 0) {
        dest = BoardRules::RestingBoardY(level().BUBBLE_RADIUS, reduceY,
                                         mapData ? mapData->mapSizeY : 0, lowestBubbleY, topLimit,
                                         botLimit);
        range = _transform->position().y - dest;
        if (range != 0) {
            co_await hp::WaitSeconds{movingDelay};
            movingDelay = 0;
        }
    } else {
        range = d;
        dest = _transform->position().y - d;
        if (!isMovingBack) {
            level().WAIT_TO_KILL = true;
            co_await hp::WaitSeconds{0};
        } else {
            // The glide back takes this long; the falls wait for it.
            level().DROP_DELAY_TIME +=
                std::fabs(d) / movingspeed * engine().clock.deltaTime + 0.3f;
            co_await hp::WaitSeconds{movingDelay + 0.3f};
        }
    }

    if (d != 0 || range != 0) {
        while (std::fabs(range) > movingspeed) {
            hp::Vec3 p = _transform->position();
            p.y += range > 0 ? -movingspeed : movingspeed;
            _transform->setPosition(p);
            range = p.y - dest;
            co_await hp::NextFrame{};
        }
        hp::Vec3 p = _transform->position();
        p.y = dest;
        _transform->setPosition(p);
        if (d != 0) {
            if (!isMovingBack) {
                level().WAIT_TO_KILL = false;
                needMovingBack = true;
            } else {
                needMovingBack = false;
                movingDelay = 0;
                distance = 0;
            }
            isMovingBack = false;
            needUpdateMoving = true;  // a normal scroll follows
        }
        UpdateBoardedBubbles();
    }

    isMoving = false;
    if (LevelRun* gc = run()) gc->BoardCameToRest();
}
