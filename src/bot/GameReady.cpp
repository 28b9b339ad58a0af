#include "bot/GameReady.hpp"

#include "board/BubbleBoard.hpp"
#include "boosters/CartController.hpp"
#include "bubble/Bubble.hpp"
#include "gameplay/GameplayController.hpp"
#include "level/LevelContext.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Physics.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasSpace.hpp"
#include "platform/ui/UiRaycast.hpp"
#include "services/CommonLib.hpp"
#include "shell/GameSceneShell.hpp"

namespace {

// Scrolling, or about to: a landing not yet processed, a scroll asked for
// and not yet started. The game itself takes a press then (the scroll of
// the shot before may have cleared isShooting already), but the board the
// finger aims at is about to change.
bool BoardScrolling(const GameplayController& c) {
    BubbleBoard* b = c.Board();  // IsMoving() is not const
    return b && (b->IsMoving() || b->needUpdateBoard || b->needUpdateMoving ||
                 !c.FlyingBubbles().empty());
}

// Playing, and nothing of the last shot still under way.
bool Settled(const GameplayController& c) {
    return c.GameStarted() && !c.GameEnded() && !c.GamePaused() && !c.IsShooting() &&
           !c.IsThrowing() && !c.IsBubbleSwapping() && !BoardScrolling(c);
}

}  // namespace

namespace GameReady {

CartController* Shop(hp::Engine& engine) {
    LevelContext* level = LevelContext::Find(engine.scene());
    return level ? level->cart : nullptr;
}

GameplayController* Controller(hp::Engine& engine) {
    LevelContext* level = LevelContext::Find(engine.scene());
    return level ? level->controller : nullptr;
}

bool Shoot(const GameplayController& c) {
    return Settled(c) && c.LoadedBubble() && !c.LoadedBubble()->isMoving && c.ShootDelay() <= 0 &&
           c.TouchableArea() && c.TouchableArea()->isActiveAndEnabled();
}

bool Swap(const GameplayController& c) {
    return Settled(c) && c.LoadedBubble() && c.WaitingBubble() && !c.LoadedBubble()->isMoving &&
           !c.WaitingBubble()->isMoving && c.WaitingBubble() != c.LoadedBubble() &&
           c.SwapBubbleArea() && c.SwapBubbleArea()->isActiveAndEnabled();
}

bool Lantern(const GameplayController& c) {
    return Settled(c) && c.LoadedBubble() && !c.LoadedBubble()->isMoving;
}

namespace {
// The popup of the offer that waits for an answer: the extra shots, the
// confirm of a decline, or the not-enough popup a purchase of them opened.
hp::GameObject* WaitingOffer(hp::Engine& engine) {
    CartController* shop = Shop(engine);
    if (!shop) return nullptr;
    for (hp::GameObject* popup : {shop->_10ExtraPopup, shop->ConfirmPopup})
        if (shop->IsWaiting(popup)) return popup;
    if (shop->IsWaiting(shop->NotEnoughPopup) && shop->PrevOfNotEnoughCoin == 1)
        return shop->NotEnoughPopup;
    return nullptr;
}
}  // namespace

bool OfferOpen(hp::Engine& engine) {
    return WaitingOffer(engine) != nullptr;
}

bool AnswerOffer(hp::Engine& engine, OfferAnswer answer) {
    hp::GameObject* popup = answer == OfferAnswer::None ? nullptr : WaitingOffer(engine);
    if (!popup) return false;
    CartController& shop = *Shop(engine);
    const bool accept = answer != OfferAnswer::Decline;
    const CommonLib* ads = CommonLib::GetInstance(engine);
    const bool video = answer == OfferAnswer::AcceptVideo && ads && ads->IsVideoAvailable();
    if (popup == shop._10ExtraPopup) {
        // Taken for coins or for a video; declined: the shop asks to confirm.
        if (!accept)
            shop.OpenConfirmPopup();
        else if (video)
            shop.PlayVideo();
        else
            shop.BuyItem(_10EXTRA);
    } else if (popup == shop.ConfirmPopup) {
        if (accept)
            shop.KeepGoing();
        else
            shop.CloseConfirmPopup();
    } else if (video) {
        shop.PlayVideo();  // coins for a video, then back to the level
    } else {
        shop.CloseWarning();
    }
    return true;
}

bool EndMenuOpen(hp::Engine& engine) {
    GameSceneShell* shell = GameSceneShell::Of(engine.scene());
    return shell && shell->IsEndMenuOpen();
}

bool LevelRunning(hp::Engine& engine) {
    const GameplayController* c = Controller(engine);
    return c && c->CallStarted() && !EndMenuOpen(engine);
}

namespace {
// The button or a panel it lies on is sliding: a finger waits for it.
bool Moving(hp::Engine& engine, const hp::GameObject* obj) {
    for (const hp::GameObject* o = obj; o; o = o->parent())
        if (engine.tweens.IsTweening(const_cast<hp::GameObject*>(o))) return true;
    return false;
}
}  // namespace

const hp::GameObject* PressableButton(hp::Engine& engine, const std::string& name) {
    for (const auto& obj : engine.scene().objects()) {
        if (obj->name != name || !obj->activeInHierarchy() || Moving(engine, obj.get())) continue;
        const auto* button = obj->GetComponent<hp::Button>();
        if (!button || !button->interactable || !button->isActiveAndEnabled()) continue;
        const hp::GameObject* root = hp::CanvasSpace::RootOf(*obj);
        if (!root) continue;
        const hp::Vec2 at = hp::CanvasSpace::PositionIn(*root, *obj).xy();
        if (hp::UiRaycast::IsWithin(hp::UiRaycast::TopmostAt(engine.scene(), at), obj.get()))
            return obj.get();
    }
    return nullptr;
}

bool ButtonShown(hp::Engine& engine, const std::string& name) {
    for (const auto& obj : engine.scene().objects())
        if (obj->name == name && obj->activeInHierarchy() && obj->GetComponent<hp::Button>())
            return true;
    return false;
}

}  // namespace GameReady
