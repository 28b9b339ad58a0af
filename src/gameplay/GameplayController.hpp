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

    // Collaborators and display objects, laid out with the game screen.
    const MapDataList* dataList = nullptr;
    GameSceneController* gameSceneController = nullptr;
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

    // Tuning values.
    float moveTimeARow = 0.15f;
    float _FlyingSpeedDiv = 4;

    // Shooter and input state.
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

    // Lists.
    std::vector<Bubble*> _flyingBubbles;
    std::vector<Bubble*> KillList;
    std::vector<Bubble*> DropList;
    std::vector<Bubble*> lstQuestion;
    std::vector<Bubble*> lstSmokeBubble;
    std::vector<CannonBubbleManager*> lstCannon;
    std::vector<Kid*> KitList;

    // Level-run flags and counters.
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
    float LowestBubblePos = 0;
    float LowestBubblePosY = 0;
    int shootScoredCount = 0;
    int shootDropedCount = 0;
    std::string strTmp;

    bool IsSuperAim() const { return isSuperAim; }
    void SetIsSuperAim(bool v) { isSuperAim = v; }
    int State() const { return state; }
    void SetState(int s) { state = s; }

    // ---- What the level's features read of the run and the shooter.
    bool IsGameStarted() const { return gameStarted; }
    bool IsGameEnded() const { return gameEnded; }
    bool IsGamePaused() const { return gamePaused; }
    bool IsShooting() const { return isShooting; }
    bool IsBubbleSwapping() const { return bubbleSwapping; }
    bool IsBubbleQueue() const { return bubbleQueue; }
    const Bubble* LoadedBubble() const { return _loadedBubble; }
    const Bubble* WaitingBubble() const { return _waitingBubble; }
    const Bubble* PostWaitingBubble() const { return _postWaitingBubble; }
    BubbleBoard* Board() const { return _bubbleBoard; }
    hp::GameObject* LoadedSlot() const { return LoadedPosition; }
    hp::GameObject* WaitingSlot() const { return WaitingPosition; }
    hp::TextRenderer* RemainText() const { return txtRemain; }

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
    // Super Swap is on: the shooter holds a third bubble (the booster bar
    // sets it when Super Swap is used).
    bool bubbleQueue = false;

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

    Lanterns* lanterns_ = nullptr;
    BoosterBar* boosterBar_ = nullptr;
    ShopOverlay* shop_ = nullptr;
    LessonGate* lessons_ = nullptr;
};
