// What a resolved shot produces: points and the star bar, freed babies, the
// kill and drop lists run as one sequence, and the ends of the level.
#include "board/BubbleBoard.hpp"
#include "board/CannonBubbleManager.hpp"
#include "bubble/Bubble.hpp"
#include "bubble/PoolingManager.hpp"
#include "gameplay/GameSceneController.hpp"
#include "gameplay/GameState.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/ListUtil.hpp"
#include "level/GameManager.hpp"
#include "level/LevelContext.hpp"
#include "leveldata/Const.hpp"
#include "leveldata/GlobalData.hpp"
#include "platform/Count.hpp"
#include "platform/Engine.hpp"
#include "platform/Sprite.hpp"
#include "services/AppServices.hpp"

namespace {

// Turns the results of a shot into points, stars and freed babies, and closes the level. Bubbles
// are queued in KillList or DropList, and ExecuteBubbleLists later starts their Kill and Drop
// sequences and feeds the lanterns. GiveBubblePoint raises the score and the star bar's goal,
// which StarBarProcess follows frame by frame. AnnounceVictory and AnnounceDefeated set gameEnded
// first, which takes Update out of its running branch, and then start the sequence that empties
// the slots and leads to the menu. The shot counter in GameManager links these parts: victory
// turns it into points, defeat uses it to decide on an offer.
constexpr float kStarBarStep = 0.01f;

// Null when the bubble has no visual or the visual carries no cannon component; callers then leave
// the cannon list alone.
CannonBubbleManager* CannonOf(Bubble* b) {
    return b->ShowingPart ? b->ShowingPart->GetComponent<CannonBubbleManager>() : nullptr;
}

bool InPuzzleMode(hp::Engine& engine) {
    return AppServices::Of(engine).globalData.gameMode == GlobalData::GameMode::PUZZLE_MODE;
}

// The colours that have fed the lanterns in one run of the lists: each of
// the six normal colours at most once.
class FedColours final {
public:
    // True the first time a colour is seen in this run: three bubbles of colour 2 give true,
    // false, false. Six places suffice because FeedLanterns passes normal colours only.
    bool Take(int colour) {
        for (int i = 0; i < count_; ++i)
            if (colours_[i] == colour) return false;
        if (count_ < static_cast<int>(colours_.size())) colours_[count_++] = colour;
        return true;
    }

private:
    std::array<int, 6> colours_{};
    int count_ = 0;
};

void FeedLanterns(GameplayController& gc, Bubble* b, FedColours& fed) {
    // isNormal is tested first, so other colours take no place in the record.
    if (Const::isNormal(b->color) && fed.Take(b->color)) gc.UpdateBottleStatus(b->color, false);
}

}  // namespace

// ------------------------------------------------------------ points and stars

void GameplayController::GiveBubblePoint(int point) {
    GameManager* gm = level().gameManager;
    if (!gm) return;
    gm->CurrentScore = hp::AddCount(gm->CurrentScore, point);
    needUpdateHUD = true;
    if (InPuzzleMode(engine())) {
        // A level without a three-star score counts as full at once.
        const float top = static_cast<float>(gm->StarTargets[2]) * 1.072f;
        // With a three-star score of 10000, top is 10720: a score of 5000 gives 0.466, and the
        // 0.055 added below makes 0.521. The bar is therefore full at a score of about 10130.
        scale = top > 0 ? static_cast<float>(gm->CurrentScore) / top : 1.f;
    }
    if (scale > 0) scale += 0.055f;
    if (scale > 1) scale = 1;
    // One filler is enough: a running StarBarProcess reads scale again each frame, so raising the
    // goal extends it.
    if (!isRunningStarBar) StartSequence(StarBarProcess());
}

// Adds 0.01 per frame until the goal is reached, so an empty bar needs about 100 frames to fill.
// It ends there, and the next points start it again.
hp::Task GameplayController::StarBarProcess() {
    isRunningStarBar = true;
    while (true) {
        GameManager* gm = level().gameManager;
        if (!display_.Starbar || !gm || display_.Starbar->fillAmount >= scale) break;
        const int score = gm->CurrentScore;
        // The star object's active state is the record of what has been lit; ShowStarBar switches
        // it on before its first wait, so a star is not started twice.
        auto unlit = [this](int i) {
            return display_.StarDisplayGame[i] && !display_.StarDisplayGame[i]->activeSelf();
        };
        // One star at most per frame: a score that passes several targets at once lights them in
        // order over successive frames.
        if (score >= gm->StarTargets[0] && unlit(0))
            StartSequence(ShowStarBar(0));
        else if (score >= gm->StarTargets[1] && unlit(1))
            StartSequence(ShowStarBar(1));
        else if (score >= gm->StarTargets[2] && unlit(2))
            StartSequence(ShowStarBar(2));
        display_.Starbar->fillAmount += kStarBarStep;
        co_await hp::NextFrame{};
    }
    isRunningStarBar = false;
}

hp::Task GameplayController::ShowStarBar(int starInd) {
    hp::GameObject* star = display_.StarDisplayGame[starInd];
    if (!star) co_return;
    star->SetActive(true);
    co_await hp::WaitSeconds{0.25f};
    // Without a particle prefab the star still lights, just without the sparkle.
    if (!display_.Particle) co_return;
    hp::GameObject* sparkle =
        scene().Instantiate(*display_.Particle, star->transform.position(), {0, 0, 0});
    sparkle->SetActive(true);
    scene().Destroy(sparkle, 0.8f);
}

// ------------------------------------------------------------ freed babies

void GameplayController::AddRecuedPandaBubble() {
    if (GameManager* gm = level().gameManager) ++gm->result;
    needUpdateHUD = true;
}

// Counts displayTarget, not gm->result: result rises as soon as a baby's bubble is queued, while
// the text moves on when this is called.
void GameplayController::UpdateTarget() {
    ++displayTarget;
    GameManager* gm = level().gameManager;
    if (!display_.txtTarget || !gm) return;
    strTmp = std::to_string(displayTarget);
    strTmp += '/';
    strTmp += std::to_string(gm->targetPanda);
    display_.txtTarget->text = strTmp;
}

void GameplayController::IncreaseResource() {
    GameManager* gm = level().gameManager;
    if (!gm) return;
    ++gm->CurrentResource;
    needUpdateHUD = true;
    // StartGame sets RequiredResource to 1 in puzzle mode, so there the first resource already
    // brings down the whole board.
    if (gm->CurrentResource >= gm->RequiredResource && InPuzzleMode(engine()) &&
        display_._bubbleBoard)
        display_._bubbleBoard->DropEveryThing();
}

// ------------------------------------------------------------ kill and drop lists

void GameplayController::AddBubbleToKillList(Bubble* b) {
    // A bubble enters one of the two lists at most once, so its baby or shot change is not counted
    // twice.
    if (!b || ListContains(KillList, b) || ListContains(DropList, b)) return;
    // A single branch applies: for a question, smoke or cannon bubble the subID is not looked at,
    // so Badboon, Plus and Baby count here for other IDs only.
    if (b->ID == Const::Question) {
        ListRemoveFirst(lstQuestion, b);
    } else if (Const::isSmoke(b->ID)) {
        RemoveToLstSmokeBubble(b);
    } else if (Const::isCannon(b->ID)) {
        if (auto* c = CannonOf(b)) RemoveToListCannon(c);
    } else if (b->subID == Const::Badboon) {
        ++ReduedShootBubble;
    } else if (b->subID == Const::Plus) {
        ++AddedShootBubble;
    } else if (b->subID == Const::Baby) {
        AddRecuedPandaBubble();
    }
    b->markedToKill = true;
    KillList.push_back(b);
}

// Unlike a kill, a drop leaves ReduedShootBubble and AddedShootBubble alone; a baby counts in
// both.
void GameplayController::AddBubbleToDropList(Bubble* b) {
    if (!b || ListContains(KillList, b) || ListContains(DropList, b)) return;
    if (b->ID == Const::Question) {
        ListRemoveFirst(lstQuestion, b);
    } else if (Const::isCannon(b->ID)) {
        if (auto* c = CannonOf(b)) RemoveToListCannon(c);
    } else if (Const::isSmoke(b->ID)) {
        RemoveToLstSmokeBubble(b);
    }
    // A falling bubble frees its baby whatever bubble holds it.
    if (b->subID == Const::Baby) AddRecuedPandaBubble();
    b->markedToKill = true;
    b->falling = true;
    DropList.push_back(b);
}

hp::Task GameplayController::ExecuteBubbleLists() {
    FedColours fed;
    const int killLength = static_cast<int>(KillList.size());
    const int dropLength = static_cast<int>(DropList.size());
    while (level().WAIT_TO_KILL) co_await hp::NextFrame{};
    for (size_t i = 0; i < KillList.size(); ++i) {
        Bubble* b = KillList[i];
        if (!b) continue;
        // The last bubble gets the length taken at the start and the others get -1, so a list of
        // three passes -1, -1, 3.
        StartSequence(b->Kill(i + 1 == KillList.size() ? killLength : -1));
        FeedLanterns(*this, b, fed);
    }
    // Cleared before the drop delay, so bubbles queued for killing during that wait stay for the
    // next run.
    KillList.clear();
    if (!DropList.empty()) {
        co_await hp::WaitSeconds{level().DROP_DELAY_TIME};
        // The delay holds for one run; it has to be set again for another.
        level().DROP_DELAY_TIME = 0;
        // Runs from the end, so the first bubble started is the one that receives dropLength.
        for (size_t i = DropList.size(); i-- > 0;) {
            Bubble* b = DropList[i];
            if (!b) continue;
            StartSequence(b->Drop(i + 1 == DropList.size() ? dropLength : -1));
            FeedLanterns(*this, b, fed);
        }
    }
    DropList.clear();
}

bool GameplayController::HasAnyChance() const {
    // The counter itself is not asked: while it holds shots the frame loop
    // keeps a waiting bubble in place.
    return !_flyingBubbles.empty() || _loadedBubble || _waitingBubble || AddedShootBubble > 0;
}

// ------------------------------------------------------------ victory

void GameplayController::AnnounceVictory() {
    if (!InPuzzleMode(engine())) return;
    // Set before the sequence starts, so that Update stops refilling the slots that the sequence
    // is about to empty.
    gameEnded = true;
    StartSequence(StartVictorySequence());
}

namespace {

constexpr int kShootUpPoints = 500;
constexpr int kCoinsPerStar = 4;

// A win gives at least one star; the one-star score is not asked.
int StarsFor(int score, const std::array<int, 3>& targets) {
    // Tested from the top down: with targets 1000, 2000 and 3000, a score of 2500 gives 2 stars
    // and 500 still gives 1.
    if (score >= targets[2]) return 3;
    if (score >= targets[1]) return 2;
    return 1;
}

// The last freed baby has reached the collecting point. A level without
// babies has none to wait for.
bool BabiesArrived(const GameManager* gm) {
    // A missing GameManager counts as arrived; otherwise the victory sequence would wait forever.
    return !gm || gm->isCompleted || gm->targetPanda == 0;
}

}  // namespace

// The order matters: the flying and slot bubbles are cleared first, then the board falls, then the
// remaining shots become points, and the stars are worked out last so that they include those
// points.
hp::Task GameplayController::StartVictorySequence() {
    state = kStateVictory;
    co_await hp::WaitSeconds{waitToFinishTime};
    while (!BabiesArrived(level().gameManager)) co_await hp::NextFrame{};

    for (Bubble* b : _flyingBubbles)
        if (b) b->DeactiveBubble();
    _flyingBubbles.clear();
    // Returns the slot bubbles' shots to the counter, so the loop below pays for them too: 5 in
    // the counter plus a loaded and a waiting bubble send up 7.
    ResetBullets();
    if (needUpdateHUD) {
        UpdateHUD();
        needUpdateHUD = false;
    }
    level().Sound("MamaHappy");
    SetAnimation(Const::Momy_State_Vui, true);

    // What is left on the board falls.
    if (std::vector<Bubble*>* board =
            display_._bubbleBoard ? display_._bubbleBoard->GetBubbleList() : nullptr) {
        const size_t count = board->size();
        // Walks backwards and checks the size again, since starting a Drop may shorten the list.
        for (size_t i = count; i-- > 0;)
            if (i < board->size() && (*board)[i]) StartSequence((*board)[i]->Drop(-1));
        // Allows 0.04 s per bubble before the list is cleared: 50 bubbles get 2 s.
        co_await hp::WaitSeconds{static_cast<float>(count) * 0.04f};
        display_._bubbleBoard->ClearBubbleList();
    }

    // Every shot left flies up for points, one every 0.1 s.
    while (level().gameManager && level().gameManager->RemainBubbleShoot > 0) {
        GameManager* gm = level().gameManager;
        // Lowered before a bubble is fetched, so the loop ends even when the pool gives none.
        --gm->RemainBubbleShoot;
        hp::GameObject* obj = level().pool ? level().pool->GetABubble() : nullptr;
        Bubble* b = obj ? obj->GetComponent<Bubble>() : nullptr;
        if (b) {
            if (display_.WaitingPosition)
                obj->transform.setPosition(display_.WaitingPosition->transform.position());
            b->SetBubbleColor(engine().random.Range(0, 4), 0, -1);
            StartSequence(b->ShootUp(kShootUpPoints));
        } else {
            GiveBubblePoint(kShootUpPoints);  // no bubble to show: the points still count
        }
        level().events.shootUp.Emit(kShootUpPoints);
        needUpdateRemainBubble = true;
        UpdateHUD();
        co_await hp::WaitSeconds{0.1f};
    }

    co_await hp::WaitSeconds{1.3f};
    showPopup("You win", true);
    co_await hp::WaitSeconds{1.5f};

    GameManager* gm = level().gameManager;
    if (!gm) co_return;
    // Raised before the win event, which therefore carries the new best score.
    if (gm->CurrentScore > gm->CurrentHighScore) gm->CurrentHighScore = gm->CurrentScore;
    const int stars = StarsFor(gm->CurrentScore, gm->StarTargets);
    const int levelNumber = AppServices::Of(engine()).globalData.GetCurrentLevel();
    // The result is recorded by whoever keeps the player's progress.
    const int bonusCoins = kCoinsPerStar * stars;
    level().events.win.Emit({levelNumber, gm->CurrentScore, gm->CurrentHighScore, stars, bonusCoins});
    StartSequence(ShowWinMenuSequence(stars, bonusCoins));
}

hp::Task GameplayController::ShowWinMenuSequence(int star, int bonusCoin) {
    co_await hp::EndOfFrame{};
    level().Sound("Win");
    if (GameSceneController* screen = level().screen) screen->ShowWinMenu(star, bonusCoin);
}

// ------------------------------------------------------------ defeat

void GameplayController::AnnounceDefeated() {
    gameEnded = true;
    StartSequence(StartDefeatSequence());
}

hp::Task GameplayController::StartDefeatSequence() {
    state = kStateDefeat;
    co_await hp::WaitSeconds{waitToFinishTime};
    for (Bubble* b : _flyingBubbles)
        if (b) b->DeactiveBubble();
    _flyingBubbles.clear();
    // The slot bubbles are lost, not given back; a third bubble stays.
    for (Bubble** slot : {&_loadedBubble, &_waitingBubble}) {
        // Adding these shots back, as ResetBullets does, would leave the counter above zero and
        // skip the offer below.
        if (*slot) (*slot)->DeactiveBubble();
        *slot = nullptr;
    }
    level().Sound("MamaSad");
    SetAnimation(Const::Momy_State_Buon, false);

    // Lost with shots left (a death bubble, a shot loss): no offer.
    if (!level().gameManager || level().gameManager->RemainBubbleShoot != 0) {
        StartSequence(ShowLoseMenuSequence());
        co_return;
    }
    co_await hp::WaitSeconds{1.0f};
    // Out of shots: the screen offers more, and the level waits while it does.
    if (GameSceneController* screen = level().screen) {
        // The loop after this also ends when the screen itself goes away, so the sequence cannot
        // hang on a popup that no longer exists.
        screen->ShowAddExtraBubblePopup();
        while (level().screen && level().screen->IsPopupShown()) co_await hp::EndOfFrame{};
    }

    if (level().gameManager && level().gameManager->RemainBubbleShoot > 0) {
        // Shots were taken: play goes on, the frame loop refills the slots.
        gameEnded = false;
        // With gameEnded cleared as well, Update returns to its running branch and fills the empty
        // slots from the counter.
        state = NOTHING;
        SetAnimation(Const::Momy_State_DungYen, true);
    } else {
        StartSequence(ShowLoseMenuSequence());
    }
}

// Goes straight to the menu, without the slot clearing and the extra-shot offer of
// StartDefeatSequence.
void GameplayController::ShowLoseMenu() {
    StartSequence(ShowLoseMenuSequence());
}

hp::Task GameplayController::ShowLoseMenuSequence() {
    // Asks for one cry per entry in KitList, all in the same frame.
    for (size_t i = 0; i < KitList.size(); ++i) level().Sound("Cry");
    level().Sound("BadBoonLaugh");
    showPopup("You lose", false, true);
    co_await hp::WaitSeconds{1.4f};
    level().Sound("Fail");
    UpdateHUD();
    if (GameSceneController* screen = level().screen) screen->ShowLoseMenu();
    // Sent after the menu is opened, and even without a screen; the score is 0 when there is no
    // GameManager.
    level().events.lose.Emit(level().gameManager ? level().gameManager->CurrentScore : 0);
}
