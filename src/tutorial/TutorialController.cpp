#include "tutorial/TutorialController.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "board/BubbleBoard.hpp"
#include "boosters/BoosterManager.hpp"
#include "boosters/CoinManager.hpp"
#include "bubble/Bubble.hpp"
#include "effects/Bottle.hpp"
#include "effects/BottleController.hpp"
#include "gameplay/GameplayController.hpp"
#include "level/GameManager.hpp"
#include "level/LevelContext.hpp"
#include "leveldata/MapDataList.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/Sprite.hpp"
#include "platform/ui/Button.hpp"
#include "tutorial/TutorialArrowTable.hpp"
#include "tutorial/TutorialScreen.hpp"

namespace {

// The lanterns a lesson's fill flags name, in the order they are filled.
struct FillFlag {
    // A pointer to member, read as item.*flag, so one loop can go through all four flags.
    bool TutorialItem::*flag;
    int colour;  // 0 blue, 1 red, 2 yellow, 3 green
};
constexpr std::array<FillFlag, 4> kFillFlags = {{
    {&TutorialItem::fillHorz, 0},
    {&TutorialItem::fillBomb, 1},
    {&TutorialItem::fillFirework, 2},
    {&TutorialItem::fillSnake, 3},
}};

// Treats a null object and one hidden by itself or by a parent alike.
bool Shown(const hp::GameObject* obj) {
    return obj && obj->activeInHierarchy();
}

hp::Vec3 OffsetOf(TutorialArrowTarget::Side side) {
    constexpr float d = TutorialController::ARROW_DISTANCE;
    switch (side) {
        case TutorialArrowTarget::Side::Below:
            return {0, -d, 0};
        case TutorialArrowTarget::Side::LeftOf:
            return {-d, 0, 0};
        case TutorialArrowTarget::Side::RightOf:
            return {d, 0, 0};
        // Leaves the switch for the final return, which so also covers values outside the enum.
        case TutorialArrowTarget::Side::Above:
            break;
    }
    return {0, d, 0};
}

// The arrow points up at rotation 0 and turns counter-clockwise.
float RotationOf(TutorialArrowTarget::Side side) {
    switch (side) {
        case TutorialArrowTarget::Side::Below:
            return 0;
        case TutorialArrowTarget::Side::LeftOf:
            // Three quarters of a counter-clockwise turn from up is pointing right, towards a
            // target that has the arrow on its left. OffsetOf moves the arrow to x -0.5 for the
            // same side, so the two functions must agree.
            return 270;
        case TutorialArrowTarget::Side::RightOf:
            return 90;
        case TutorialArrowTarget::Side::Above:
            break;
    }
    return 180;
}

}  // namespace

void TutorialController::Awake() {
    LevelContext& level = LevelContext::Of(*this);
    level.tutorial = this;
    if (GameplayController* gc = level.controller) gc->Attach(this);
}

void TutorialController::OnDestroy() {
    LevelContext& level = LevelContext::Of(*this);
    if (level.tutorial == this) level.tutorial = nullptr;
    if (GameplayController* gc = level.controller) gc->Detach(this);
}

void TutorialController::OnCloned(const hp::CloneMap& map) {
    booster = map.Remap(booster);
    bottle = map.Remap(bottle);
    PauseButton = map.Remap(PauseButton);
    _gamePlayController = map.Remap(_gamePlayController);
}

// ------------------------------------------------------------ showing

void TutorialController::ShowTutorial(int level, TutorialAppear value) {
    isWaitingSwap = isWaitingCoin = isWaitingClick = coinAsTap_ = swapAsTap_ = false;
    FillLantern = 0;
    const int world = MapDataList::WorldOf(level);
    const int index = MapDataList::IndexOf(level);
    bool shownNow = false;
    for (const TutorialItem& item : list) {
        if (item.world != world || item.level != index || item.tutorialAppear != value) continue;
        // A lesson about what is already done is not shown: a level won or
        // lost needs no more teaching, and lanterns this lesson fills with a
        // lesson on using them right behind it need no lesson on filling.
        if (const GameplayController* c = _gamePlayController; c && c->GameEnded()) return;
        if (value == TutorialAppear::laternFill && UseLessonFollows(world, index)) {
            setFillLantern(item);
            continue;
        }
        // One lesson at a time: the one on show goes for the next.
        if (!onScreen_.empty()) EndLessons(kReplaced);
        shownLevel_ = level;
        ItemShowing = item;
        arrowsShown_ = 0;

        if (!item.sui.empty())
            // The booster a lesson's `sui` names is given free.
            for (const BoosterKind& free : BoosterKinds::Stock())
                if (free.lessonSui && free.lessonSui == item.sui)
                    SetBoosterProperties(booster ? booster->buttons[free.type].obj : nullptr,
                                         free.stockKey, free.promotion);

        bool arrowsAllowed = true;
        bool pauseInert = false;
        switch (item.dismissMethod) {
            case DismissMethod::afterClick:
            case DismissMethod::eitherFiveSecondOrClick:
                isWaitingClick = true;
                break;
            case DismissMethod::swapClick:
                isWaitingSwap = true;
                pauseInert = true;
                break;
            case DismissMethod::laternToFill:
                pauseInert = true;
                break;
            case DismissMethod::buySomething:
                isWaitingCoin = true;
                pauseInert = true;
                break;
            case DismissMethod::afterFiveSecond:
                arrowsAllowed = false;
                break;
        }
        if (pauseInert && PauseButton) PauseButton->interactable = false;

        onScreen_.push_back(item);
        hidePending_ = true;
        shownNow = true;
        if (value == TutorialAppear::laternFill) {
            setFillLantern(item);
        } else if (arrowsAllowed && !item.tutorialArrows.empty()) {
            CreateTutorialArrow(item);
            isShowingHelp = true;
        }
        // Counted once the lanterns it fills are full: a lantern the player
        // cannot use would hold the level back for good.
        if (item.dismissMethod == DismissMethod::laternToFill) FillLantern = UsableFills(item);

        Told(item, true);
        LevelContext::Of(*this).Sound("PopupApprear");
        StartSequence(PauseShooting());
    }
    // The panel lays out every lesson of the moment once, not once for each
    // one that joins it: a long list costs in proportion to its length.
    if (shownNow && screen) screen->ShowLessons(onScreen_);
}

void TutorialController::SetBoosterProperties(hp::GameObject* obj, const char* keyitem,
                                              const char* promotion) {
    if (obj) arrowPos = obj->transform.position();
    // The bar's own gift, with the same keys: each booster is given once,
    // by whichever comes first.
    if (booster) {
        booster->SetBoosterProperties(obj, keyitem, promotion);
    } else if (hp::PreferenceStore* prefs = engine().prefs) {
        CoinManager::KeepGift(*prefs, promotion, keyitem);
    }
}

void TutorialController::setFillLantern(const TutorialItem& item) {
    GameplayController* c = _gamePlayController;
    if (!c) return;
    for (const FillFlag& f : kFillFlags)
        if (item.*f.flag) c->UpdateBottleStatus(f.colour, true);
}

int TutorialController::UsableFills(const TutorialItem& item) const {
    int usable = 0;
    for (const FillFlag& f : kFillFlags) {
        if (!(item.*f.flag)) continue;
        const Bottle* b = bottle ? bottle->ByColour(f.colour) : nullptr;
        if (b && Shown(b->gameObject()) && (b->IsFull() || b->isUsing)) ++usable;
    }
    return usable;
}

void TutorialController::CreateTutorialArrow(const TutorialItem&) {
    GameplayController* c = _gamePlayController;
    std::vector<TutorialArrowPlace> places;
    for (const TutorialArrowTarget& t : TutorialArrowsOfLevel(shownLevel_)) {
        hp::GameObject* target = nullptr;
        switch (t.kind) {
            case TutorialArrowTarget::Kind::BoardCell:
                if (BubbleBoard* board = c ? c->Board() : nullptr)
                    if (Bubble* b = board->GetBubbleAt(t.x, t.y)) target = b->gameObject();
                break;
            case TutorialArrowTarget::Kind::RemainText:
                if (c && c->RemainText()) target = c->RemainText()->gameObject();
                break;
            case TutorialArrowTarget::Kind::WaitingBubble:
                if (c) target = c->GetWaitingPosition();
                break;
            case TutorialArrowTarget::Kind::Lantern:
                if (Bottle* b = bottle ? bottle->ByColour(t.which) : nullptr)
                    target = b->gameObject();
                break;
            case TutorialArrowTarget::Kind::Booster:
                if (booster && t.which >= 0 && t.which < kStockBoosters)
                    target = booster->buttons[static_cast<size_t>(t.which)].obj;
                break;
        }
        // Nothing to point at: no arrow; the lesson's panel still shows and
        // the lesson still waits.
        if (!Shown(target)) continue;
        places.push_back({target, OffsetOf(t.side), RotationOf(t.side)});
    }
    arrowsShown_ = static_cast<int>(places.size());
    if (screen) screen->ShowArrows(places);
}

bool TutorialController::UseLessonFollows(int world, int index) const {
    return std::any_of(list.begin(), list.end(), [&](const TutorialItem& t) {
        return t.world == world && t.level == index &&
               t.tutorialAppear == TutorialAppear::afterFirstThrow &&
               t.dismissMethod == DismissMethod::laternToFill;
    });
}

void TutorialController::Update() {
    // What the level cannot give (nothing on show opens the shop's buy
    // popup; fewer than two bubbles in hand to swap) is asked as a tap, all
    // the player can give, instead of waited for for ever.
    if (isWaitingCoin && !ShopOfferWithinReach()) {
        isWaitingCoin = false;
        isWaitingClick = coinAsTap_ = true;
    }
    if (isWaitingSwap && !SwapWithinReach()) {
        isWaitingSwap = false;
        isWaitingClick = swapAsTap_ = true;
    }
    if (onScreen_.empty()) return;
    if (const GameplayController* c = _gamePlayController; c && c->GameEnded())
        EndLessons(kLevelEnded);
}

void TutorialController::EndLessons(int done) {
    // Every arrow goes, the copies too, and the panel with its art.
    if (screen) {
        screen->HideArrows();
        screen->HideLessons();
    }
    for (const TutorialItem& shown : onScreen_) Told(shown, false, done);
    onScreen_.clear();
    isShowingHelp = hidePending_ = false;
    StopLessonSequences();
    // Every lesson of the moment goes with the one whose answer was waited
    // for: none of them holds the level back once off the screen.
    isWaitingClick = isWaitingSwap = isWaitingCoin = false;
    FillLantern = 0;
    const GameplayController* c = _gamePlayController;
    if (PauseButton) PauseButton->interactable = !(c && c->GamePaused());
}

hp::Task TutorialController::PauseShooting() {
    hp::Ref<GameplayController> ctrl(_gamePlayController);
    // A shot still on its way keeps its own hold: its board clears it.
    bool held = false;
    if (GameplayController* c = ctrl.get()) {
        held = !c->IsShooting();
        c->SetShooting(true);
    }
    co_await hp::WaitSeconds{SHOOT_PAUSE_TIME};
    if (GameplayController* c = ctrl.get(); c && held) c->SetShooting(false);
    if (isShowingHelp || hidePending_) HideTutorial(ItemShowing);
}

// ------------------------------------------------------------ waiting and hiding

void TutorialController::HideTutorial(const TutorialItem& item) {
    isShowingHelp = false;
    hidePending_ = false;
    // Must be reset before Hide starts, or Hide would see the previous lesson's reason and end
    // this one at once.
    waitDone = kWaiting;
    switch (item.dismissMethod) {
        case DismissMethod::afterClick:
        // Has no timer here: like afterClick, its waiter finishes only when isWaitingClick is
        // cleared.
        case DismissMethod::eitherFiveSecondOrClick:
            StartLessonSequence(WaitToClick());
            break;
        case DismissMethod::swapClick:
            StartLessonSequence(WaitToSwap());
            break;
        case DismissMethod::laternToFill:
            StartLessonSequence(WaitToFillLantern());
            break;
        case DismissMethod::buySomething:
            StartLessonSequence(WaitToCoinTutorial());
            break;
        case DismissMethod::afterFiveSecond:
            StartLessonSequence(WaitToFinishTime());
            break;
    }
    StartLessonSequence(Hide());
}

hp::Task TutorialController::WaitToFinishTime() {
    // Starts after the shooting pause, so the lesson is up for about 0.8 + 6 = 6.8 s in all.
    co_await hp::WaitSeconds{WAIT_TIME};
    if (waitDone == kWaiting) waitDone = kTime;
    isWaitingTime = false;
}

// A press during the shooting pause has already cleared the flag, so the lesson then goes as soon
// as the pause is over. The swap, lantern and shop waiters work the same way.
hp::Task TutorialController::WaitToClick() {
    while (isWaitingClick) co_await hp::NextFrame{};
    if (waitDone == kWaiting) waitDone = kClick;
}

hp::Task TutorialController::WaitToSwap() {
    while (isWaitingSwap) co_await hp::NextFrame{};
    if (swapAsTap_) {
        while (isWaitingClick) co_await hp::NextFrame{};
        if (waitDone == kWaiting) waitDone = kClick;
        co_return;
    }
    if (waitDone == kWaiting) waitDone = kSwap;
}

hp::Task TutorialController::WaitToFillLantern() {
    while (FillLantern > 0) co_await hp::NextFrame{};
    if (waitDone == kWaiting) waitDone = kLantern;
}

hp::Task TutorialController::WaitToCoinTutorial() {
    while (isWaitingCoin) co_await hp::NextFrame{};
    if (coinAsTap_) {
        while (isWaitingClick) co_await hp::NextFrame{};
        if (waitDone == kWaiting) waitDone = kClick;
        co_return;
    }
    if (waitDone == kWaiting) waitDone = kShop;
}

bool TutorialController::SwapWithinReach() const {
    // The loaded and the waiting bubble, or shots still to fill them: a
    // level's last shot has nothing to swap with.
    const GameplayController* c = _gamePlayController;
    const GameManager* gm = LevelContext::Of(*this).gameManager;
    if (!c || !gm) return true;
    int inHand = gm->RemainBubbleShoot;
    if (c->LoadedBubble()) ++inHand;
    if (c->WaitingBubble() && c->WaitingBubble() != c->LoadedBubble()) ++inHand;
    if (c->PostWaitingBubble()) ++inHand;
    return inHand >= 2;
}

bool TutorialController::ShopOfferWithinReach() const {
    // In a level the buy popup opens from a lantern on show that is not
    // full (it offers a fill); a full one would only put its element on the
    // shot, which the lesson holds back.
    for (int colour = 0; colour < 4; ++colour) {
        const Bottle* b = bottle ? bottle->ByColour(colour) : nullptr;
        if (b && Shown(b->gameObject()) && !b->isUsing && !b->IsFull()) return true;
    }
    return false;
}

hp::Task TutorialController::Hide() {
    while (waitDone == kWaiting) co_await hp::NextFrame{};
    EndLessons(waitDone);  // this sequence ends as it returns
}

void TutorialController::StartLessonSequence(hp::Task task) {
    // The handle is kept so that EndLessons can stop a waiter whose lesson was replaced or cut
    // short.
    lessonSequences_.push_back(StartSequence(std::move(task)));
}

void TutorialController::StopLessonSequences() {
    // The member is emptied before the first sequence is stopped, so no old handle remains for the
    // next lesson.
    for (const hp::SequenceHandle& h : std::exchange(lessonSequences_, {})) StopSequence(h);
}

void TutorialController::LanternUsed() {
    // Uses beyond the expected number are ignored and the count never goes below zero.
    if (FillLantern > 0) --FillLantern;
}

// ------------------------------------------------------------ telling

void TutorialController::Told(const TutorialItem& item, bool shown, int done) {
    GameEvents::Lesson lesson;
    lesson.level = shownLevel_;
    lesson.moment = item.tutorialAppear;
    lesson.method = item.dismissMethod;
    // A hidden event carries no arrows but names its reason; a shown event does the opposite and
    // leaves the reason empty.
    lesson.arrows = shown ? arrowsShown_ : 0;
    lesson.shown = shown;
    lesson.text = item.text;
    lesson.by = shown ? std::string_view{} : DoneName(done);
    LevelContext::Of(*this).events.tutorial.Emit(lesson);
}

std::string_view TutorialController::MomentName(TutorialAppear moment) {
    switch (moment) {
        case TutorialAppear::afterReadyGo:
            return "afterReadyGo";
        case TutorialAppear::afterFirstThrow:
            return "afterFirstThrow";
        case TutorialAppear::levelIsSelected:
            return "levelIsSelected";
        case TutorialAppear::laternFill:
            return "laternFill";
        case TutorialAppear::onWinEvent:
            return "onWinEvent";
        case TutorialAppear::onLoseEvent:
            return "onLoseEvent";
        case TutorialAppear::laternIsFull:
            return "laternIsFull";
        case TutorialAppear::firstCoinAward:
            return "firstCoinAward";
        case TutorialAppear::coinStoreOpen:
            return "coinStoreOpen";
    }
    return "unknown";
}

std::string_view TutorialController::MethodName(DismissMethod method) {
    switch (method) {
        case DismissMethod::afterFiveSecond:
            return "afterFiveSecond";
        case DismissMethod::afterClick:
            return "afterClick";
        case DismissMethod::eitherFiveSecondOrClick:
            return "eitherFiveSecondOrClick";
        case DismissMethod::swapClick:
            return "swapClick";
        case DismissMethod::laternToFill:
            return "laternToFill";
        case DismissMethod::buySomething:
            return "buySomething";
    }
    return "unknown";
}

std::string_view TutorialController::DoneName(int done) {
    switch (done) {
        case kTime:
            return "time";
        case kClick:
            return "click";
        case kSwap:
            return "swap";
        case kLantern:
            return "lantern";
        case kShop:
            return "shop";
        case kReplaced:
            return "replaced";
        case kLevelEnded:
            return "levelEnd";
        // Covers kWaiting and any number outside the enum.
        default:
            return "waiting";
    }
}
