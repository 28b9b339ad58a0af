#pragma once
// The one controller of a running level: the shooter slots and the flying
// list, touch aiming and the shot, the hazards between shots, scoring and
// the end of the level. It holds the board, the aim guides and the level
// list, and keeps the level-run flags that the frame loop reads; it asks the
// lanterns, the booster bar, the shop and the lessons through the interfaces
// this floor owns (Lanterns, BoosterBar, ShopOverlay, LessonGate).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "level/LevelRun.hpp"
#include "platform/Component.hpp"
#include "platform/Task.hpp"
#include "platform/Vec.hpp"

namespace hp {
class GameObject;
class Collider2D;
class SpriteRenderer;
class TextRenderer;
class SkeletonAnimation;
}  // namespace hp

class Bubble;
class BubbleBoard;
class ArrowController;
class BoosterBar;
class CannonBubbleManager;
class GameSceneController;
class Kid;
class LessonGate;
class Lanterns;
class LevelContext;
class MapDataList;
class ShopOverlay;

class GameplayController final : public hp::ComponentOf<GameplayController, LevelRun> {
public:
    static constexpr float SHOOT_DELAY_TIME = 0.5f;

    bool IsSuperAim() const { return isSuperAim; }
    void SetIsSuperAim(bool v) { isSuperAim = v; }
    int State() const { return state; }
    void SetState(int s) { state = s; }

    // ==== What the screen, the runner, the bot and the tests reach
    // (GameplayControllerAccess.cpp). Readers are named after the state they
    // read; where that name is the field's own spelling they take a Get.

    // The collaborators and display objects the game screen lays out, handed
    // over in one call; the controller never assigns them itself.
    struct Display {
        const MapDataList* dataList = nullptr;
        BubbleBoard* _bubbleBoard = nullptr;
        hp::SkeletonAnimation* skeAnim = nullptr;
        ArrowController* _shootArrow = nullptr;
        hp::TextRenderer* txtScore = nullptr;
        hp::TextRenderer* txtTarget = nullptr;
        hp::TextRenderer* txtRemain = nullptr;
        hp::GameObject* popup = nullptr;
        hp::GameObject* CFP = nullptr;
        std::array<hp::GameObject*, 3> StarTargetFlags{};
        std::array<hp::GameObject*, 3> StarDisplayGame{};
        hp::SpriteRenderer* Starbar = nullptr;
        hp::GameObject* Particle = nullptr;
        hp::GameObject* subBubbleTextTemplate = nullptr;
        hp::GameObject* addBubbleTextTemplate = nullptr;
        hp::GameObject* LoadedPosition = nullptr;
        hp::GameObject* WaitingPosition = nullptr;
        hp::GameObject* PosWaitingPosition = nullptr;
        hp::GameObject* BoardAttachPoint = nullptr;
        hp::Collider2D* touchableArea = nullptr;
        hp::Collider2D* swapBubbleArea = nullptr;
    };
    void SetDisplay(const Display& display);
    Display GetDisplay() const;
    // The ones read most, one by one.
    BubbleBoard* Board() const { return display_._bubbleBoard; }
    ArrowController* ShootArrow() const { return display_._shootArrow; }
    hp::GameObject* GetLoadedPosition() const { return display_.LoadedPosition; }
    hp::GameObject* GetWaitingPosition() const { return display_.WaitingPosition; }
    hp::Collider2D* TouchableArea() const { return display_.touchableArea; }
    hp::Collider2D* SwapBubbleArea() const { return display_.swapBubbleArea; }
    hp::TextRenderer* RemainText() const { return display_.txtRemain; }

    // The level-run flags.
    bool CallStarted() const { return callStarted; }
    bool StartGamePhase1Ended() const { return startGamePhase1Ended; }
    bool AllLoadingDone() const { return allLoadingDone; }
    bool GameStarted() const { return gameStarted; }
    bool GameEnded() const { return gameEnded; }
    bool GamePaused() const { return gamePaused; }
    bool IsRated() const { return isRated; }
    bool IsBoosterAvailable() const { return isboosterAvailable; }
    // The pause popup opens or closes: the frame loop holds while paused.
    void SetGamePaused(bool paused) { gamePaused = paused; }
    // The player went to rate the game: no interstitial when leaving the level.
    void SetRated() { isRated = true; }

    // The shooter.
    Bubble* LoadedBubble() const { return _loadedBubble; }
    Bubble* WaitingBubble() const { return _waitingBubble; }
    Bubble* PostWaitingBubble() const { return _postWaitingBubble; }
    int ShootCount() const { return SHOOT_COUNT; }
    float ShootDelay() const { return shootDelay; }
    bool IsThrowing() const { return isThrowing; }
    bool IsShooting() const { return isShooting; }
    bool IsBubbleSwapping() const { return bubbleSwapping; }
    bool IsBubbleQueue() const { return bubbleQueue; }
    bool IsUsingArrow() const { return _usingArrow; }
    bool IsDisplayingArrow() const { return _displayingArrow; }
    bool IsArrowUpgraded() const { return _arrowUpgraded; }
    hp::Vec3 BouncePosition() const { return bouncePosition; }
    float FlyingSpeedDiv() const { return _FlyingSpeedDiv; }
    ArrowController* ShootArrow1() const { return _shootArrow1; }
    ArrowController* ShootArrow2() const { return _shootArrow2; }

    // The lists.
    const std::vector<Bubble*>& GetKillList() const { return KillList; }
    const std::vector<Bubble*>& GetDropList() const { return DropList; }
    const std::vector<Bubble*>& GetLstQuestion() const { return lstQuestion; }
    const std::vector<Bubble*>& GetLstSmokeBubble() const { return lstSmokeBubble; }
    const std::vector<CannonBubbleManager*>& GetLstCannon() const { return lstCannon; }
    const std::vector<Kid*>& GetKitList() const { return KitList; }

    // The counters.
    int DisplayTarget() const { return displayTarget; }
    float Scale() const { return scale; }
    bool IsRunningStarBar() const { return isRunningStarBar; }
    int GetReduedShootBubble() const { return ReduedShootBubble; }
    int GetAddedShootBubble() const { return AddedShootBubble; }
    float WaitToFinishTime() const { return waitToFinishTime; }
    bool Has10MovesLeft() const { return _10movesLeft; }
    float CamMoveTime() const { return camMoveTime; }
    float StartDistance() const { return startDistance; }
    bool NeedUpdateBullet() const { return needUpdateBullet; }
    bool NeedUpdateHUD() const { return needUpdateHUD; }
    bool GetNeedUpdateQuestionBubble() const { return NeedUpdateQuestionBubble; }
    // The board has resolved a shot and asks for the lists to run; taking
    // the request clears it (the frame loop, or a stand-in for it, runs them).
    bool TakeExecutingBubbleListRequest();
    bool GetNeedExecutingBubbleList() const { return NeedExecutingBubbleList; }
    int BubbleShoot() const { return BUBBLE_SHOOT; }

    // Operations of the level that other parts perform.
    // Forgets the queued kills and drops without running them.
    void ResetBubbleLists();

    // Arranging a level without playing up to it: the bare board of the tests,
    // the benchmarks and the level tools, which has no opening and no finger.
    // Play on or held: the board's frame work and the lists follow it; the
    // controller's own frame loop stays off until the level is started.
    void SetGameStarted(bool started) { gameStarted = started; }
    // The frame loop plays the board as built: no pan, no "Ready...Go".
    void PlayWithoutOpening();
    // A shot is on its way from `from` (bounces are reckoned from there);
    // SetShooting(false) ends it.
    void BeginShot(hp::Vec3 from);
    // The effect of the last shot, as a shot leaving with it records it.
    void SetShooterEffect(int effectID) { shooterEffectID = effectID; }
    // Puts bubbles in the loaded and waiting slots as they are; nullptr empties one.
    void SetShooterBubbles(Bubble* loaded, Bubble* waiting);
    // The streak of shots that scored and that dropped bubbles.
    void SetShotStreak(int scored, int dropped);
    // Shot losses (badboon) and gains (plus) still on their way to the counter.
    void SetShootTriggers(int reduced, int added);

    // ---- The level's features, each registered while it lives (it attaches
    // when it wakes, after the controller, and detaches when it goes; a
    // detach of one no longer attached changes nothing). The controller asks
    // them through these interfaces, never knowing the features themselves.
    void Attach(Lanterns* lanterns) { lanterns_ = lanterns; }
    void Attach(BoosterBar* bar) { boosterBar_ = bar; }
    void Attach(ShopOverlay* shop) { shop_ = shop; }
    void Attach(LessonGate* lessons) { lessons_ = lessons; }
    void Detach(const Lanterns* lanterns);
    void Detach(const BoosterBar* bar);
    void Detach(const ShopOverlay* shop);
    void Detach(const LessonGate* lessons);
    // The lessons registered now, or none: the features ask them here too.
    LessonGate* Lessons() const { return lessons_; }

    // The screen's controller: LevelContext::controller, and LevelContext::run.
    void Awake() override;
    void OnDestroy() override;
    // The running level this controller plays (walls, bubble size, events).
    LevelContext& level() const;

    // ---- The level run and its frame loop (GameplayControllerRun.cpp).
    // The screen's camera is the engine's main camera (the board moves it too).
    void Start() override;
    void Update() override;  // the frame loop
    // The level set-up; called once by the screen shell when the screen starts.
    void StartGame();
    // The opening camera pan down over the board, and its end (also run by a tap
    // that hurries the pan): lanterns, "Ready...Go", then shooting is allowed.
    void StartTheGamePhase1();
    void StartTheGamePhase2();
    void UpdateHUD();
    // Plays a mother-dragon animation on track 0; an empty name does nothing.
    void SetAnimation(const std::string& name, bool isLoop = true);
    // The sliding banner: in from the left, out to the right 1 s later.
    void showPopup(const std::string& text, bool isWin = false, bool isLose = false);
    // Gives the Super Aim-dimmed bubbles their look back (blur true), or asks the
    // booster bar to tint again (blur false), after `wait` seconds.
    hp::Task ToogleBlurBubbles(bool blur, float wait);
    void InitBubbles();

    // ---- The shooter slots and swap (GameplayControllerShooter.cpp).
    // Fills the waiting slot from the counter (forced colours first, then colours
    // on the board); the argument is not used.
    void CreateBubbleBullet(int id = -1);
    // With Super Swap on, fills the third slot from the counter.
    void UpdateBarrel();
    // Moves the waiting bubble up into the loaded slot.
    void LoadBubbleBullet();
    // Puts a lantern's element (5 fire, 6 water, 7 leaf, 8 sun) on the loaded bubble.
    void UpdateLoadedBubble(int bubbleId);
    // Recolours slot bubbles whose colour is gone from the board.
    void UpdateBulletBubbles();
    bool ExistInBubbleBoard(int ID);
    // Gives every slot bubble back to the counter.
    void ResetBullets();
    // The swap (a timed sequence): colours change slots, an element stays loaded.
    hp::Task SwappingBubble();
    void SetBubbleSwapping(bool swapping);
    // Super Swap is on (or off): the shooter holds a third bubble.
    void SetBubbleQueue(bool queue);
    // A shot is on its way, or shots are held back (a lesson's pause).
    void SetShooting(bool shooting);
    // The loaded bubble becomes a booster's shot (a rainbow or a dragon egg):
    // its effect, its flame, the guide's dots in its colours.
    void SetLoadedBubbleEffect(int effectId);
    // A bubble from the pool in a colour, shown in a slot, reporting its
    // flight to onBubbleMove; nullptr when the pool has none.
    Bubble* TakeShooterBubble(int colour, hp::GameObject* slot);

    // ---- Touch input, aiming and the shot (GameplayControllerAim.cpp).
    // Reads the mouse and the touches once per playing frame.
    void UpdateTouchInput();
    void TouchBegan(hp::Vec3 touch);
    void TouchMoved(hp::Vec3 touch);
    void TouchEnded(hp::Vec3 touch);
    void TouchCanceled(hp::Vec3 touch);
    // Redraws the guides when the aim changed.
    void UpdateArrow();
    // The side angles of a split shot: 30 degrees either way, kept within 20..160.
    float GetArrow1Angle(float angle) const;
    float GetArrow2Angle(float angle) const;
    void CreateBranchArrow();
    void DestroyBranchArrow();
    // The throw: 0.1 s after the release the shot leaves, 0.4 s later the dragon idles.
    hp::Task WaitThrow(hp::Vec3 touch);
    void ShootBubble(hp::Vec3 pos);
    // World units per frame along `angle` (degrees, 90 = straight up).
    hp::Vec3 GetVelocity(float angle) const;
    void UpdateFlyingBubbles();
    // The flight's wall and limit test (the motion callback of shot bubbles).
    int onBubbleMove(hp::Vec3 position, Bubble* b);

    // ---- Scoring, the kill and drop lists, the end (GameplayControllerScoring.cpp).
    void GiveBubblePoint(int point) override;
    void AddRecuedPandaBubble();
    void UpdateTarget() override;
    void IncreaseResource();
    void AddBubbleToKillList(Bubble* b) override;
    void AddBubbleToDropList(Bubble* b) override;
    hp::Task ExecuteBubbleLists();
    bool HasAnyChance() const override;
    void AnnounceVictory() override;
    void AnnounceDefeated() override;
    // Shots shot up for points, stars and progress saved, then the win menu.
    hp::Task StartVictorySequence();
    hp::Task ShowWinMenuSequence(int star, int bonusCoin);
    // Out of shots: the extra-shots offer first; lost otherwise: the lose menu.
    hp::Task StartDefeatSequence();
    hp::Task ShowLoseMenuSequence();
    void ShowLoseMenu();
    // The star bar grows 0.01 a frame towards `scale`, lighting stars lowest first.
    hp::Task StarBarProcess();
    hp::Task ShowStarBar(int starInd);

    // ---- Moves and hazards between shots (GameplayControllerHazards.cpp).
    void ReduceShootTrigger(hp::GameObject* obj) override;
    void AddShootTrigger(hp::Vec3 pos) override;
    void Add10ExtraShoot(int addNumber);
    void AddExtraShoot(int addNumber);
    void UpdateBottleStatus(int bubbleType, bool isForced = false);
    void PopLanternFill(int ID, hp::Vec3 Pos) override;
    void AddToLstSmokeBubble(Bubble* b) override;
    void RemoveToLstSmokeBubble(Bubble* b);
    void AddToListCannon(CannonBubbleManager* b) override;
    void RemoveToListCannon(CannonBubbleManager* b);
    void AddKitToKitList(Kid* b);
    // The "10 Moves Left" banner, once the end-of-shot wait has passed.
    hp::Task Appear10MoveLeftPopup();
    // Question bubbles take another of the level's colours after each shot.
    hp::Task UpdateQuestionMarkBubbles();
    hp::Task UpdateQuestionBubble(Bubble* b);
    void ChangeRandomColor(Bubble* b);
    // Smoke clouds cover their bubbles on every other shot.
    hp::Task UpdateSmokeBubble();
    hp::Task UpdateSmokeAnimation(hp::GameObject* smoke);
    // Cannons roll their chances a second after each shot.
    hp::Task UpdateCannonBubble();
    // What PowerUp gives: the long aim guide (Super Aim), or the slot bubble
    // turned into a question bubble or a random colour.
    static constexpr int POWERUP_RANDOM = 0;
    static constexpr int POWERUP_QUESTION = 1;
    static constexpr int POWERUP_LONG_GUIDE = 2;
    void PowerUp(int id);

    // ---- What the board and the bubbles ask of the run (GameplayControllerLevelRun.cpp).
    bool IsRunning() const override;
    bool EndTheGame() override;
    const MapDataList* LevelList() const override;
    void SetWaitToFinishTime(float seconds) override;
    const std::vector<Bubble*>& FlyingBubbles() const override;
    void RemoveFromFlyingList(Bubble* b) override;
    void AddToFlyingList(Bubble* b) override;
    hp::Vec3 LastBounce() const override;
    void BouncedAt(hp::Vec3 position) override;
    void ShotScored() override;
    void ShotSettled(bool dropped) override;
    int ShootScoredCount() const override;
    int ShootDropedCount() const override;
    void BoardScrolled() override;
    void BoardCameToRest() override;
    void AddToLstQuestion(Bubble* b) override;
    void ForgetHazard(Bubble* b) override;
    hp::GameObject* CollectingPoint() const override;

private:
    // After the opening pan: the lanterns come in, then "Ready...Go", and
    // 1.4 s later the player may shoot.
    hp::Task ReadyGo();
    // The floating "-2" / "+2" of a shot lost or won, into the shots counter.
    void FloatShotLabel(hp::GameObject* templ, hp::Vec3 from, bool testDefeat);

    Lanterns* lanterns_ = nullptr;
    BoosterBar* boosterBar_ = nullptr;
    ShopOverlay* shop_ = nullptr;
    LessonGate* lessons_ = nullptr;

    // ---- The state of the run, the controller's alone.

    // The level list and the display objects the game screen laid out.
    Display display_;

    // Tuning values.
    float moveTimeARow = 0.15f;
    float _FlyingSpeedDiv = 4;

    // The shooter and the touch.
    Bubble* _loadedBubble = nullptr;
    Bubble* _waitingBubble = nullptr;
    Bubble* _postWaitingBubble = nullptr;
    int BUBBLE_SHOOT = 0;
    int SHOOT_COUNT = 0;
    float shootDelay = 0;
    bool isThrowing = false;
    bool isShooting = false;
    bool bubbleSwapping = false;
    bool _usingArrow = false;
    bool _displayingArrow = false;
    bool _arrowUpgraded = false;
    bool needUpdateArrowPosition = true;
    ArrowController* _shootArrow1 = nullptr;
    ArrowController* _shootArrow2 = nullptr;
    bool isSuperAim = false;
    int shooterEffectID = 0;
    hp::Vec3 MouseLastPosition;
    hp::Vec3 bouncePosition;
    // Super Swap is on: the shooter holds a third bubble (SetBubbleQueue).
    bool bubbleQueue = false;

    // The flying list, the kill and drop lists of the shot, the hazard lists.
    std::vector<Bubble*> _flyingBubbles;
    std::vector<Bubble*> KillList;
    std::vector<Bubble*> DropList;
    std::vector<Bubble*> lstQuestion;
    std::vector<Bubble*> lstSmokeBubble;
    std::vector<CannonBubbleManager*> lstCannon;
    std::vector<Kid*> KitList;

    // The level-run flags and counters.
    bool callStarted = false;
    bool allLoadingDone = false;
    bool startGamePhase1Ended = false;
    bool gameStarted = false;
    bool gameEnded = false;
    bool gamePaused = false;
    float camMoveTime = 0;
    float startDistance = 0;
    bool isboosterAvailable = false;
    bool needUpdateBullet = true;
    bool needUpdateHUD = false;
    bool needUpdateRemainBubble = false;
    bool NeedUpdateFlyingBubbles = false;
    bool NeedExecutingBubbleList = false;
    bool NeedUpdateQuestionBubble = false;
    bool _10movesLeft = false;
    int displayTarget = 0;
    float scale = 0;
    bool isRunningStarBar = false;
    int ReduedShootBubble = 0;
    int AddedShootBubble = 0;
    float waitToFinishTime = 0;
    bool isRated = false;
    int state = 0;
    int shootScoredCount = 0;
    int shootDropedCount = 0;
    std::string strTmp;
};
