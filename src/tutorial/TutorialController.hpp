#pragma once
// The game screen's lessons. At fixed moments of a level (after "Ready...Go",
// at the lantern fill and after the first throw) the level controller asks
// for the lessons of the tutorial list that belong to the level and the
// moment. Showing one may give a booster free (once, through the same
// promotion keys as the booster bar's gifts), fill lanterns, point arrows at
// what to use, holds the shots back for 0.8 s and then waits for the
// lesson's dismissal: a touch, a swap, the filled lanterns used, the shop's
// buy popup opened, or a time.
//
// While a lesson waits, the other parts of the level refuse what would
// break it, asking through the LessonGate the lessons register with the
// level's controller:
//
//     if (LessonGate* lesson = controller->Lessons(); lesson && lesson->BlocksBooster())
//         return;  // the lesson wants a swap, a lantern or a purchase first
//
// and tell it what the player did (a press Clicked(), a finished swap
// Swapped(), a used lantern LanternUsed(), the buy popup BuyPopupOpened()). The panel and the arrows are the screen's
// (TutorialScreen); every lesson shown and hidden is told as the level's
// `tutorial` event. One per game screen; none on a bare level.
#include <cstdint>
#include <string_view>
#include <vector>

#include "gameplay/LessonGate.hpp"
#include "leveldata/DismissMethod.hpp"
#include "leveldata/TutorialAppear.hpp"
#include "leveldata/TutorialItem.hpp"
#include "platform/Component.hpp"
#include "platform/Task.hpp"
#include "platform/Vec.hpp"

namespace hp {
class Button;
class GameObject;
}  // namespace hp

class BoosterManager;
class BottleController;
class GameplayController;
class TutorialScreen;
struct TutorialArrowPlace;

class TutorialController final : public hp::ComponentOf<TutorialController>, public LessonGate {
public:
    static constexpr float SHOOT_PAUSE_TIME = 0.8f;  // no shot right after a lesson appears
    static constexpr float WAIT_TIME = 6.0f;         // how long an afterFiveSecond lesson stays
    static constexpr float ARROW_DISTANCE = 0.5f;    // from the target's centre to the arrow

    // What ended a lesson (the hidden event's `by`); 0 while it waits.
    enum Done : int {
        kWaiting = 0,
        kTime = 1,
        kClick = 2,
        kSwap = 3,
        kLantern = 4,
        kShop = 5,
        kReplaced = 6,  // another lesson came in its place
        kLevelEnded = 7
    };

    // Laid out with the game screen.
    BoosterManager* booster = nullptr;
    BottleController* bottle = nullptr;
    hp::Button* PauseButton = nullptr;
    GameplayController* _gamePlayController = nullptr;
    TutorialScreen* screen = nullptr;
    // The tutorial list; the level start hands over the level list's.
    std::vector<TutorialItem> list;

    // The lesson shown last.
    TutorialItem ItemShowing;
    // Arrows were asked for and the dismissal is pending.
    bool isShowingHelp = false;
    // Lantern uses a laternToFill lesson still expects.
    int FillLantern = 0;
    // The action a lesson waits for.
    bool isWaitingTime = false;
    bool isWaitingCoin = false;
    bool isWaitingClick = false;
    bool isWaitingSwap = false;

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const hp::CloneMap& map) override;
    // A lesson still on show when the level ends goes with it.
    void Update() override;

    // Shows the lessons of level number `level` for the moment `value`.
    void ShowTutorial(int level, TutorialAppear value) override;
    // Starts the waiter of the item's dismissal method and the hiding.
    void HideTutorial(const TutorialItem& item);

    // ---- What the other parts of the level ask and tell.
    // The aim waits: the lesson wants a swap, a lantern or a purchase.
    bool BlocksAim() const override { return isWaitingSwap || FillLantern >= 1 || isWaitingCoin; }
    // The swap waits: the lesson wants a lantern or a purchase.
    bool BlocksSwap() const override { return FillLantern >= 1 || isWaitingCoin; }
    // A rainbow or dragon-egg tap waits.
    bool BlocksBooster() const override { return isWaitingSwap || isWaitingCoin || FillLantern > 0; }
    // The pause waits for anything a lesson waits for.
    bool BlocksPause() const {
        return isWaitingClick || isWaitingTime || isWaitingSwap || isWaitingCoin || FillLantern > 0;
    }
    // A filled lantern has been used (its element is on the loaded bubble).
    void LanternUsed() override;
    // The buy popup opened: a lesson that waits for a purchase is answered.
    void BuyPopupOpened() override { isWaitingCoin = false; }
    // The tutorial list, handed over at the level start.
    void SetList(const std::vector<TutorialItem>& items) override { list = items; }
    // A press on the level: a lesson that waits for one is answered.
    void Clicked() override { isWaitingClick = false; }
    // A swap has ended: a lesson that waits for one is answered.
    void Swapped() override { isWaitingSwap = false; }
    // The lessons on screen now, in the order they came.
    const std::vector<TutorialItem>& onScreen() const { return onScreen_; }

    // The names the event log writes.
    static std::string_view MomentName(TutorialAppear moment);
    static std::string_view MethodName(DismissMethod method);
    static std::string_view DoneName(int done);

private:
    // Gives the bar button's booster free once (promotion key) and keeps
    // where the button stands.
    void SetBoosterProperties(hp::GameObject* obj, const char* keyitem, const char* promotion);
    // Fills the lanterns a laternFill lesson names.
    void setFillLantern(const TutorialItem& item);
    // Points the arrows the level's table names; a target with nothing to
    // point at (an empty board cell, a lantern or button not on show) gets
    // no arrow.
    void CreateTutorialArrow(const TutorialItem& item);
    // The lanterns among the item's fill flags that a player can use now.
    int UsableFills(const TutorialItem& item) const;
    // The level has a lesson on using its lanterns right after the first
    // throw, which the controller asks for right after the lantern fill.
    bool UseLessonFollows(int world, int index) const;
    // A tap would open the shop's buy popup now: a lantern on show, not full.
    bool ShopOfferWithinReach() const;
    // Two bubbles to swap are in hand, or will be.
    bool SwapWithinReach() const;
    // The lessons on screen go: arrows, panel, their waiters; `done` says why.
    void EndLessons(int done);
    void Told(const TutorialItem& item, bool shown, int done = kWaiting);
    void StartLessonSequence(hp::Task task);
    void StopLessonSequences();

    hp::Task PauseShooting();
    hp::Task WaitToFinishTime();
    hp::Task WaitToClick();
    hp::Task WaitToSwap();
    hp::Task WaitToFillLantern();
    hp::Task WaitToCoinTutorial();
    hp::Task Hide();

    hp::Vec3 arrowPos;
    int waitDone = kWaiting;
    // A lesson shown whose hiding has not started yet.
    bool hidePending_ = false;
    // The purchase, or the swap, asked for is out of reach: a tap answers it.
    bool coinAsTap_ = false;
    bool swapAsTap_ = false;
    std::vector<TutorialItem> onScreen_;
    int shownLevel_ = 0;
    int arrowsShown_ = 0;
    // The waiters and the hiding of the lesson on show (not the pauses).
    std::vector<hp::SequenceHandle> lessonSequences_;
};
