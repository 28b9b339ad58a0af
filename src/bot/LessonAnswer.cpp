#include "bot/LessonAnswer.hpp"

#include "boosters/CartController.hpp"
#include "bot/Finger.hpp"
#include "bot/GameReady.hpp"
#include "effects/Bottle.hpp"
#include "effects/BottleController.hpp"
#include "gameplay/GameplayController.hpp"
#include "level/LevelContext.hpp"
#include "platform/GameObject.hpp"
#include "platform/Physics.hpp"
#include "tutorial/TutorialController.hpp"

namespace {

// A lantern on show that a tap would act on now (full for its element, or
// not full for the shop's offer of a fill).
const hp::Collider2D* LanternToTap(const GameplayController& c, bool full) {
    const BottleController* lanterns = LevelContext::Of(c).bottles;
    if (!lanterns) return nullptr;
    for (int colour = 0; colour < 4; ++colour) {
        const Bottle* b = lanterns->ByColour(colour);
        if (!b || !b->gameObject()->activeInHierarchy() || b->isUsing || b->isFilling()) continue;
        if (b->IsFull() != full) continue;
        if (const auto* tap = b->gameObject()->GetComponent<hp::Collider2D>()) return tap;
    }
    return nullptr;
}

}  // namespace

bool LessonAnswer::Next(hp::Engine& engine, const GameplayController& c, Finger& finger) {
    if (finger.busy()) return true;
    if (closeShop_) {
        CartController* shop = GameReady::Shop(engine);
        if (shop && shop->IsWaiting(shop->BuyBoosterPopup)) {
            finger.Back();
            closeShop_ = false;
            return true;
        }
        if (shop && shop->IsBackgroundShown()) return true;  // on its way in or out
        closeShop_ = false;
    }
    const TutorialController* lesson = LevelContext::Of(c).tutorial;
    if (!lesson) return false;
    // A purchase and a lantern hold the swap back, and nothing holds them:
    // with several lessons waiting, these come first.
    if (lesson->isWaitingCoin) {
        if (GameReady::Lantern(c))
            if (const hp::Collider2D* lantern = LanternToTap(c, false)) {
                finger.Tap(engine, *lantern);
                closeShop_ = true;
            }
        return true;
    }
    if (lesson->FillLantern >= 1) {
        // A lantern just tapped counts once its element is on the shot.
        if (GameReady::Lantern(c))
            if (const hp::Collider2D* lantern = LanternToTap(c, true)) finger.Tap(engine, *lantern);
        return true;
    }
    if (lesson->isWaitingSwap) {
        if (GameReady::Swap(c)) finger.Tap(engine, *c.SwapBubbleArea());
        return true;
    }
    return false;
}
