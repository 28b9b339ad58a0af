/*
 * Decides which boosters the level's bar shows, turns a tap into a booster's effect on the running
 * level, and keeps the Super Aim tint on the board. A tap goes from Update to UseBooster, which
 * reads the stock afresh, then either opens the store or spends one through SetBoosterItemCount
 * and switches the effect on through the level controller. The stocks live in the preference
 * store, and counts is a copy of what was last read. A booster's type is also its index in buttons
 * and counts. Start has to run before SlideIn, because it records the place that SlideIn moves the
 * bar to.
 */
#include "boosters/BoosterManager.hpp"

#include <algorithm>
#include <string>

#include "board/BubbleBoard.hpp"
#include "boosters/CartController.hpp"
#include "boosters/CoinManager.hpp"
#include "bubble/Bubble.hpp"
#include "gameplay/GameState.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/LessonGate.hpp"
#include "gameplay/WorldTap.hpp"
#include "level/LevelContext.hpp"
#include "leveldata/BubbleKinds.hpp"
#include "leveldata/Const.hpp"
#include "platform/Count.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Physics.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/Sprite.hpp"
#include "platform/Tween.hpp"
#include "services/AppServices.hpp"

namespace {

// A spent-for-this-run button keeps its place, faded.
const hp::Color kSpentLook = hp::Color::Rgba8(255, 255, 255, 110);

// What the Super Aim tint colours on a bubble: a lock or chain shows its
// colour on the last piece of its visual, everything else on the visual.
hp::SpriteRenderer* TintedPiece(const Bubble& b) {
    hp::GameObject* visual = b.ShowingPart;
    // A lock or chain without child pieces falls back to its own visual, and a bubble with nothing
    // showing gives null, which Paint accepts.
    if (visual && (Const::isLock(b.ID) || Const::isChain(b.ID)) && visual->childCount() > 0)
        visual = visual->child(visual->childCount() - 1);
    return visual ? visual->GetComponent<hp::SpriteRenderer>() : nullptr;
}

void Paint(hp::SpriteRenderer* sprite, hp::Color colour) {
    if (sprite) sprite->color = colour;
}

bool HasNeighbourOf(const Bubble& b, int id) {
    // The list of links may hold null entries, so each is checked before its ID is read. One match
    // is enough.
    return std::any_of(b.linkedBubbles.begin(), b.linkedBubbles.end(),
                       [id](const Bubble* n) { return n && n->ID == id; });
}

}  // namespace

void BoosterManager::Awake() {
    LevelContext& level = LevelContext::Of(*this);
    level.booster = this;
    if (GameplayController* gc = level.controller) gc->Attach(this);
}

void BoosterManager::OnDestroy() {
    LevelContext& level = LevelContext::Of(*this);
    // The slot is cleared only while it still points here, so a bar that registered later keeps
    // its place.
    if (level.booster == this) level.booster = nullptr;
    if (GameplayController* gc = level.controller) gc->Detach(this);
}

void BoosterManager::OnCloned(const hp::CloneMap& map) {
    // Pointers copied from the source still name the source's objects, and the map turns them into
    // the clone's own. The slots and orgPosition are plain values and need no such step.
    gamePlayController = map.Remap(gamePlayController);
    shop = map.Remap(shop);
    for (BarButton& b : buttons) {
        b.obj = map.Remap(b.obj);
        b.look = map.Remap(b.look);
        b.badge = map.Remap(b.badge);
        b.count = map.Remap(b.count);
        b.buyMark = map.Remap(b.buyMark);
    }
}

void BoosterManager::Start() {
    // Parked below the screen until the level's opening pan has ended.
    orgPosition = transform().position();
    // Only the height changes, so the later slide is a straight upward move. The place must be
    // read before this line, or the hidden spot would be kept as the laid-out one.
    transform().setPosition({orgPosition.x, kHiddenY, orgPosition.z});
}

void BoosterManager::Update() {
    const hp::Collider2D* hit = PressedThisTick(*this);
    if (!hit) return;
    for (const BarButton& b : buttons)
        if (b.obj && hit->gameObject() == b.obj) {
            UseBooster(b.obj);
            return;
        }
}

// ------------------------------------------------------------ showing

bool BoosterManager::ShowBooster(const std::vector<int>& suiTypes) {
    // Everything goes dark first, so a button offered by an earlier call does not stay on the bar.
    for (BarButton& b : buttons)
        if (b.obj) b.obj->SetActive(false);
    // The gift is stored before the stocks are read below, so the badge already counts it.
    GetPromotion();
    const hp::PreferenceStore* prefs = engine().prefs;
    size_t shown = 0;
    for (const BoosterKind& s : BoosterKinds::Stock()) {
        // The order on the bar follows the stock list, not suiTypes, and a flag listed twice still
        // shows its button once.
        if (std::find(suiTypes.begin(), suiTypes.end(), s.levelFlag) == suiTypes.end()) continue;
        BarButton& b = buttons[s.type];
        if (!b.obj) continue;
        b.obj->SetActive(true);
        // Places are filled without gaps: if the first and fourth boosters are offered, they stand
        // in slots 0 and 1. A button beyond the last slot is shown where it already stands.
        if (shown < slots.size()) b.obj->transform.localPosition = slots[shown];
        ++shown;
        counts[s.type] = prefs ? CoinManager::Stock(*prefs, s.type) : 0;
        UpdateBoosterItem(b.obj, counts[s.type]);
    }
    if (shown == 0) {
        gameObject()->SetActive(false);
        return false;
    }
    return true;
}

void BoosterManager::SlideIn() {
    engine().tweens.Move(gameObject(), orgPosition, kSlideTime);
}

void BoosterManager::UpdateBoosterItem(hp::GameObject* obj, int itemNumber) {
    const int type = TypeOf(obj);
    if (type < 0) return;
    BarButton& b = buttons[type];
    // Zero and below both count as empty. A stock of 3 shows the badge with "3", while 0 clears
    // the text, hides the badge and shows the buy mark.
    const bool empty = itemNumber <= 0;
    if (b.count) b.count->text = empty ? std::string() : std::to_string(itemNumber);
    if (b.badge) b.badge->SetActive(!empty);
    if (b.buyMark) b.buyMark->SetActive(empty);
}

void BoosterManager::SetBoosterItemCount(int itemCount, const char* keyItem,
                                         hp::GameObject* boosterItem) {
    // Taken from the stock as the store holds it now, never below none.
    hp::PreferenceStore* prefs = engine().prefs;
    // The passed itemCount matters only when there is no store. Otherwise the result comes from
    // the stored value, so an outdated count cannot overwrite it.
    const int left = prefs ? prefs->Add(keyItem, -1) : hp::AddCount(itemCount, -1);
    const int type = TypeOf(boosterItem);
    if (type >= 0) counts[type] = left;
    // The shop re-reads every stock into its labels and this bar.
    if (shop)
        shop->SetTextItem();
    else
        UpdateBoosterItem(boosterItem, left);
}

void BoosterManager::GetPromotion() {
    const int level = AppServices::Of(engine()).globalData.GetCurrentLevel();
    const int gift = BoosterKinds::GiftOfLevel(level);
    // A negative result means that this level gives nothing.
    if (gift < 0) return;
    const BoosterKind& s = BoosterKinds::Of(gift);
    SetBoosterProperties(buttons[gift].obj, s.stockKey, s.promotion);
}

void BoosterManager::SetBoosterProperties(hp::GameObject* obj, const char* keyitem,
                                          const char* promotion) {
    hp::PreferenceStore* prefs = engine().prefs;
    // This runs at every ShowBooster and has no check of its own for an earlier gift. KeepGift's
    // answer decides, and a refusal leaves the labels as they are.
    if (!prefs || !CoinManager::KeepGift(*prefs, promotion, keyitem)) return;
    UpdateBoosterItem(obj, prefs->GetInt(keyitem, 0));
    if (shop) shop->SetTextItem();  // the store's labels too
}

void BoosterManager::ShowStorePopup() {
    if (shop) shop->OpenStorePopup();
}

bool BoosterManager::IsBubbleQueue() const {
    return gamePlayController && gamePlayController->IsBubbleQueue();
}

hp::GameObject* BoosterManager::ButtonNamed(std::string_view name) const {
    for (const BarButton& b : buttons)
        if (b.obj && b.obj->name == name) return b.obj;
    return nullptr;
}

int BoosterManager::TypeOf(const hp::GameObject* button) const {
    // Null must be turned away before the search: a missing button has a null obj too and would
    // otherwise match it.
    if (!button) return -1;
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].obj == button) return static_cast<int>(i);
    return -1;
}

// ------------------------------------------------------------ using

bool BoosterManager::HasStock(int type) {
    hp::PreferenceStore* prefs = engine().prefs;
    // What another copy of the game sharing the store used or bought counts.
    if (prefs) prefs->Refresh();
    // Without a store the stock reads as zero, so a tap leads to the store popup instead of a free
    // booster.
    counts[type] = prefs ? CoinManager::Stock(*prefs, type) : 0;
    return counts[type] > 0;
}

void BoosterManager::ShowSpent(int type) {
    // Only the picture changes. The button still takes taps, and the checks in UseBooster turn
    // them away.
    if (hp::SpriteRenderer* look = buttons[type].look) look->color = kSpentLook;
}

void BoosterManager::UseBooster(hp::GameObject* button) {
    GameplayController* gc = gamePlayController;
    const int type = TypeOf(button);
    // These checks stand before any stock is read, so a tap at the wrong moment does not open the
    // store popup either.
    if (!gc || type < 0 || !gc->GameStarted() || gc->GameEnded() || gc->IsShooting()) return;
    const LessonGate* lesson = gc->Lessons();
    const BoosterKind& kind = BoosterKinds::Of(type);
    const char* key = kind.stockKey;

    if (kind.use == BoosterUse::LoadShot) {
        if (lesson && lesson->BlocksBooster()) return;
        if (!HasStock(type)) {
            ShowStorePopup();
            return;
        }
        // The stock was checked first, so with an empty stock the store opens even while a booster
        // or lantern shot is loaded. With stock in hand, such a tap costs nothing.
        if (gc->State() == USINGBOOSTER || gc->State() == USINGLANTERN) return;
        // Between two shots there is nothing to put it on; during a swap the
        // swap would carry the old loaded bubble's mark over it.
        if (!gc->LoadedBubble() || gc->IsBubbleSwapping()) return;
        gc->SetLoadedBubbleEffect(kind.effect);
        SetBoosterItemCount(counts[type], key, button);
        gc->SetState(USINGBOOSTER);
        // The loaded bubble has just changed, so the tint is worked out again for it.
        if (gc->IsSuperAim()) UpdateColor(0);
        return;
    }
    if (kind.use == BoosterUse::SuperAim) {
        // Checked before the stock, so a second tap in the same run neither spends another nor
        // opens the store.
        if (gc->IsSuperAim()) return;
        if (!HasStock(type)) {
            ShowStorePopup();
            return;
        }
        SuperAimOn();
        SetBoosterItemCount(counts[type], key, button);
        return;
    }
    if (kind.use == BoosterUse::SuperSwap) {
        if (IsBubbleQueue()) return;
        if (!HasStock(type)) {
            ShowStorePopup();
            return;
        }
        SetBoosterItemCount(counts[type], key, button);
        SuperSwapOn();
        return;
    }
    // The anti boosters share one use per run; after it a tap does nothing.
    if (kind.use != BoosterUse::ClearBubbles || isUsingAnti) return;
    if (!HasStock(type)) {
        ShowStorePopup();
        return;
    }
    isUsingAnti = true;
    SetBoosterItemCount(counts[type], key, button);
    // All the anti buttons fade, not just the tapped one, because isUsingAnti now blocks them all.
    for (const BoosterKind& anti : BoosterKinds::Stock())
        if (anti.use == BoosterUse::ClearBubbles) ShowSpent(anti.type);
    // What to clear, and by which test, comes from the booster's row, so the three kinds share
    // this one path.
    if (BubbleBoard* board = gc->Board()) board->ResetBadBubbles(kind.clearsBy, kind.clears);
}

void BoosterManager::SuperAimOn() {
    GameplayController* gc = gamePlayController;
    gc->PowerUp(GameplayController::POWERUP_LONG_GUIDE);
    // The flag has to be set before UpdateColor, which returns at once while Super Aim is off.
    gc->SetIsSuperAim(true);
    UpdateColor(0);
    ShowSpent(SUPERAIM);
}

void BoosterManager::SuperSwapOn() {
    GameplayController* gc = gamePlayController;
    gc->SetBubbleQueue(true);
    // Here the shooter is already filled, so the barrel has to be brought up to date for the third
    // bubble. StartPicked leaves this call out.
    gc->UpdateBarrel();
    ShowSpent(SUPERSWAP);
}

void BoosterManager::StartPicked() {
    GameplayController* gc = gamePlayController;
    if (!gc) return;
    if (startWithSuperAim && !gc->IsSuperAim()) SuperAimOn();
    // The shooter is still empty: the first filling takes the third bubble.
    if (startWithSuperSwap && !IsBubbleQueue()) {
        gc->SetBubbleQueue(true);
        ShowSpent(SUPERSWAP);
    }
    // The picks are used up, so a second call turns nothing on again.
    startWithSuperAim = startWithSuperSwap = false;
}

// ------------------------------------------------------------ the Super Aim tint

void BoosterManager::UpdateColor(int effectId) {
    GameplayController* gc = gamePlayController;
    // With Super Aim on but no bubble loaded yet, as may happen from StartPicked, nothing is
    // painted and the tint waits for a later call.
    if (!gc || !gc->IsSuperAim() || !gc->LoadedBubble() || !gc->Board()) return;
    std::vector<Bubble*>* board = gc->Board()->GetBubbleList();
    if (!board) return;
    if (effectId != 0) {
        // A lantern shot is loaded: the board shows as it is.
        for (Bubble* b : *board) {
            if (!b || !leveldata::KindOf(b->ID).repaintedForLanternShot || b->effectID != 0 ||
                !b->ShowingPart)
                continue;
            Paint(b->ShowingPart->GetComponent<hp::SpriteRenderer>(), NormalColor());
        }
        return;
    }
    const int loadedColour = gc->LoadedBubble()->ID;
    for (Bubble* b : *board) {
        if (!b) continue;
        // With ID 3 loaded, a 3 linked to another 3 gets its normal look, while a lone 3 is dimmed
        // and marked blurred. A 5 without an effect is dimmed, and a 5 that carries an effect is
        // left untouched.
        if (b->ID == loadedColour) {
            // Worth hitting only where it already touches its colour.
            const bool paired = HasNeighbourOf(*b, loadedColour);
            Paint(TintedPiece(*b), paired ? NormalColor() : DimColor());
            if (!paired) b->SetIsBlured(true);
        } else if (b->effectID == 0) {
            // A lock of the loaded colour opens when its colour pops beside it.
            const bool openableLock = Const::isLock(b->ID) && b->dataValue == loadedColour &&
                                      HasNeighbourOf(*b, loadedColour);
            if (!openableLock) Paint(TintedPiece(*b), DimColor());
            b->SetIsBlured(true);
        }
    }
}
