#pragma once
// The one way tests build a game screen: the real builder of the game
// screen on a fresh engine, in one of two sizes.
//
// A bare level core (board, controller, pools, templates, effects, one red
// lantern), with the board's geometry fixed for the test and no frame loop:
// the test builds the board and throws or lands bubbles itself, and a
// stand-in starts the kill and drop lists when the board asks for them.
//
//     TestScreen h;                                   // R = 0.4, pitch 0.34
//     h.Build(TestScreen::MakeLevel({{0, 3, 0, 0, -1}, {1, 3, 0, 0, -1}}));
//     Bubble* shot = h.Shoot(90, Const::Normal_Blue);  // thrown from the slot
//     h.TickSeconds(1.0);
//
// The whole screen (the core and its dressing: HUD, lanterns, dragon, the
// shell with its popups) on the 480x800 reference play area, its level
// started as the screen starts it, input fed through the engine's tick as
// window points, the way the window and the scripted finger give it.
//
//     TestScreen s(TestScreen::Level({{5, 3, 0, 0, -1}, {6, 3, 1, 0, -1}}));
//     s.PlayUntilReady();               // pan, "Ready...Go", shooting allowed
//     s.Throw(90);                      // press, hold, release straight up
//
// In the core, twelve bubbles of radius R span the walls (LeftWall =
// 0.05 - 6R), the top limit is 3.2 and the bottom 0. Levels are level 1
// unless told otherwise; a core sets the babies to free to the level's
// target, or to one more than there are when the level has none, so a test
// level without babies is not won by its first shot.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "board/BubbleBoard.hpp"
#include "bubble/Bubble.hpp"
#include "bubble/BubbleTemplateManager.hpp"
#include "bubble/Effect.hpp"
#include "bubble/PoolingManager.hpp"
#include "effects/Bottle.hpp"
#include "effects/BottleController.hpp"
#include "gameplay/ArrowController.hpp"
#include "gameplay/GameplayController.hpp"
#include "level/GameEvents.hpp"
#include "level/GameManager.hpp"
#include "level/LevelContext.hpp"
#include "leveldata/Const.hpp"
#include "leveldata/MapData.hpp"
#include "leveldata/MapDataList.hpp"
#include "platform/Animation.hpp"
#include "platform/Camera.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Maths.hpp"
#include "platform/Sprite.hpp"
#include "services/AppServices.hpp"
#include "shell/GameScene.hpp"
#include "shell/GameSceneShell.hpp"
#include "shell/ShopBuilder.hpp"

#ifndef HATCHPOP_TEST_DATA
#define HATCHPOP_TEST_DATA "tests/data"
#endif

// Starts the controller's list execution when the board has resolved a
// shot, as the frame loop does in a running level.
class ListRunnerStandIn final : public hp::ComponentOf<ListRunnerStandIn> {
public:
    GameplayController* controller = nullptr;
    int runs = 0;  // list executions started
    void Update() override {
        if (!controller || !controller->TakeExecutingBubbleListRequest()) return;
        ++runs;
        controller->StartSequence(controller->ExecuteBubbleLists());
    }
};

struct TestScreenSetup {
    float radius = 0.4f;
    uint64_t seed = 1;
};

class TestScreen final {
public:
    using Cell = std::array<int, 5>;  // x, y, type, sub-type, inner colour

    // ------------------------------------------------------------ levels

    // A level record as the loader makes it: mapSizeY is the highest row,
    // the target counts the babies, normalList the colours in order.
    static MapData MakeLevel(std::initializer_list<Cell> cells) {
        return MakeLevel(std::vector<Cell>(cells));
    }
    static MapData MakeLevel(const std::vector<Cell>& cells) {
        MapData data;
        for (const Cell& c : cells) {
            data.bubbleData.emplace_back(std::vector<int>(c.begin(), c.end()));
            data.mapSizeY = std::max(data.mapSizeY, c[1]);
            if (c[3] == Const::Baby) ++data.target;
            for (int colour : {c[2], c[4]})
                if (Const::isNormal(colour) &&
                    std::find(data.normalList.begin(), data.normalList.end(), colour) ==
                        data.normalList.end())
                    data.normalList.push_back(colour);
        }
        data.canon.assign(6, IntegerList(std::vector<int>{0, 0}));
        data.gift = "0|-1|1:0|-1|1:0|-1|1:0|-1|1";
        return data;
    }

    // A level for the whole screen: babies to free one more than there are,
    // so it is not won by accident; shots, forced colours and star scores.
    static MapData Level(const std::vector<Cell>& cells, int moves = 20, int forced1 = 0,
                         int forced2 = 0) {
        MapData data = MakeLevel(cells);
        data.target += 1;
        data.moves = moves;
        data.forcedFirstBubble = forced1;
        data.forcedSecondBubble = forced2;
        data.targets = {100, 500, 900};
        return data;
    }

    // Every cell of rows 0..mapSizeY filled, the type chosen per cell; a
    // negative type leaves the cell empty.
    template <class TypeOf>
    static std::vector<Cell> FullBoard(int mapSizeY, TypeOf typeOf) {
        std::vector<Cell> cells;
        for (int y = mapSizeY; y >= 0; --y)
            for (int x = 0; x <= ((y & 1) ? 10 : 11); ++x)
                if (const int type = typeOf(x, y); type >= 0) cells.push_back({x, y, type, 0, -1});
        return cells;
    }

    // A row of bubbles across the top, colours in turn from `colours`.
    static std::vector<Cell> TopRow(int y, std::vector<int> colours) {
        std::vector<Cell> cells;
        for (int x = 0; x < 12; ++x) cells.push_back({x, y, colours[x % colours.size()], 0, -1});
        return cells;
    }

    // ------------------------------------------------------------ building

    // A bare level core with the board's geometry of radius `radius`.
    explicit TestScreen(TestScreenSetup setup = {})
        : engine(setup.seed), scene(engine.scene()), levels(std::make_shared<MapDataList>()) {
        engine.viewport = {0, 0, 480, 800};
        // First, so that it looks at the lists where the controller's own
        // frame loop would: before the board's frame work.
        listRunner = scene.CreateObject("ListRunner")->AddComponent<ListRunnerStandIn>();
        GameSceneOptions opts;
        opts.levels = levels;
        opts.level = 1;
        opts.startGame = false;
        LevelCore core = BuildLevelCore(scene, opts);
        TakeParts(core);
        FixGeometry(setup.radius);
        listRunner->controller = controller;
        AddRedLantern();
        loaded = controller->GetLoadedPosition();
        loaded->transform.setPosition(launchPoint);
        engine.Tick();  // every Start has run before a test touches the board
    }

    // The whole screen with `level` as level `levelNumber`, started; with a
    // store, the player's store from before the start (stocks, gifts).
    explicit TestScreen(const MapData& level, int levelNumber = 1, uint64_t seed = 7,
                        hp::PreferenceStore* store = nullptr)
        : engine(seed), scene(engine.scene()), levels(std::make_shared<MapDataList>()) {
        engine.viewport = {0, 0, 480, 800};
        if (store) AppServices::UseStore(engine, store);
        levels->mapDataList.assign(static_cast<size_t>(std::max(levelNumber, 1)), level);
        GameSceneOptions opts;
        opts.levels = levels;
        opts.level = levelNumber;
        opts.startGame = false;
        load = BuildGameScene(scene, opts);
        LevelCore core{levels, load, LevelContext::Of(scene).controller};
        TakeParts(core);
        shell = GameSceneShell::Of(scene);
        controller->StartGame();
    }

    TestScreen(const TestScreen&) = delete;
    TestScreen& operator=(const TestScreen&) = delete;

    LevelContext& level() const { return LevelContext::Of(scene); }

    // The shell of the game screen around a bare core: its popups and the
    // shop's, the keeping of a win, the sounds asked for reaching the sound
    // service.
    void AddShell() {
        BuildShop(scene);
        shell = scene.CreateObject("GameScene")->AddComponent<GameSceneShell>();
        shell->dataList = levels;
        shell->controller = controller;
        shell->startGame = false;
    }
    GlobalData& global() { return AppServices::Of(engine).globalData; }

    // Builds a level made in code as the current level (level 1).
    void Build(const MapData& data) {
        levels->mapDataList.assign(1, data);
        BuildLevel(1);
    }

    // Loads the levels of tests/data/board/<folder>.
    LoadResult LoadFolder(const std::string& folder) {
        levels->dataFolder = std::string(HATCHPOP_TEST_DATA) + "/board/" + folder;
        levels->random = &engine.random;
        return levels->LoadAll();
    }

    void BuildLevel(int number) {
        global().SetCurrentLevel(number);
        board->InitBubbleBoard();
        if (const MapData* data = board->GetMapData()) {
            gameManager->targetPanda = data->target > 0 ? data->target : 1;
            gameManager->RemainBubbleShoot = data->moves + 10;
            gameManager->bombFill = data->bombFill;
        }
        controller->SetGameStarted(true);
        LoadSlot();
    }

    // ------------------------------------------------------------- cells

    Bubble* At(int x, int y) const {
        const int row = board->mapData->mapSizeY - y;
        if (x < 0 || x > 11 || row < 0 || row >= board->lengthY) return nullptr;
        return board->_bubblesArray[row][x];
    }
    hp::Vec3 WorldOf(int x, int y) const {
        return board->transform().TransformPoint(board->IndexToPosition(x, y));
    }

    // --------------------------------------------------------------- time

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Tick(Idle());
    }
    // Ticks until `seconds` of game time have passed since now.
    void TickSeconds(double seconds) {
        const double until = engine.clock.time + seconds - 1e-9;
        while (engine.clock.time < until) engine.Tick(Idle());
    }
    // Ticks until the predicate holds; false when `maxSeconds` pass first.
    bool TickUntil(const std::function<bool()>& done, double maxSeconds = 20) {
        const double until = engine.clock.time + maxSeconds;
        while (!done()) {
            if (engine.clock.time > until) return false;
            engine.Tick(Idle());
        }
        return true;
    }
    double Now() const { return engine.clock.time; }

    // ------------------------------------------------- shots in the core

    // Throws the loaded bubble at `angle` degrees (90 straight up) as the
    // controller's shot does: velocity 0.25 per frame along the angle, the
    // motion callback, the flying list, and its Move() owned by the
    // controller. A new bubble is loaded.
    Bubble* Shoot(float angle, int colour, int effectID = 0) {
        Bubble* b = controller->LoadedBubble();
        controller->SetShooterBubbles(nullptr, controller->WaitingBubble());
        if (!b) b = NewBubble(colour);
        b->SetBubbleColor(colour);
        b->effectID = effectID;
        const float t = (90 - angle) * hp::kDeg2Rad;
        b->velocity = {hp::Sin(t) / controller->FlyingSpeedDiv(),
                       hp::Cos(t) / controller->FlyingSpeedDiv()};
        b->isMoving = true;
        controller->BeginShot(loaded->transform.position());
        controller->AddToFlyingList(b);
        controller->StartSequence(b->Move());
        LoadSlot();
        return b;
    }

    // A shot settled straight into a cell, as a flying bubble that landed.
    Bubble* Land(int colour, int x, int y, int effectID = 0) {
        Bubble* b = NewBubble(colour);
        b->effectID = effectID;
        b->isMoving = true;
        b->transform().setPosition(WorldOf(x, y));
        controller->AddToFlyingList(b);
        board->AddFlyingBubble(b, x, y);
        return b;
    }

    // A fresh bubble from the pool at the slot, a shooter bubble's size.
    Bubble* NewBubble(int colour) {
        hp::GameObject* obj = pool->GetABubble();
        Bubble* b = obj->GetComponent<Bubble>();
        obj->transform.setPosition(launchPoint);
        const float scale = LevelContext::Of(scene).BUBBLE_SCALE;
        obj->transform.localScale = {scale, scale, 1};
        b->SetBubbleColor(colour);
        GameplayController* gc = controller;
        b->MotionDelegate([gc](hp::Vec3 p, Bubble* bubble) { return gc->onBubbleMove(p, bubble); });
        return b;
    }

    // ------------------------------------------------ the whole screen

    // Through the pan and "Ready...Go" until shooting is allowed and a bubble
    // sits still in the loaded slot.
    void PlayUntilReady() {
        ASSERT_TRUE(TickUntil([&] { return controller->GameStarted(); })) << "the level never started";
        ASSERT_TRUE(TickUntil([&] { return ShotReady(); })) << "no bubble was loaded";
    }
    bool ShotReady() const {
        const GameplayController* c = controller;
        return c->LoadedBubble() && !c->LoadedBubble()->isMoving && !c->IsShooting() &&
               c->ShootDelay() <= 0 && !c->IsThrowing() && !board->IsMoving();
    }

    hp::Vec2 ScreenOf(hp::Vec3 world) const { return camera->WorldToScreenPoint(world); }
    hp::Vec3 Loaded() const { return controller->GetLoadedPosition()->transform.position(); }
    // A point `distance` from the loaded slot at `degrees` (90 straight up).
    hp::Vec3 AtAngle(float degrees, float distance = 2.5f) const {
        const float r = degrees * hp::kDeg2Rad;
        return Loaded() + hp::Vec3{hp::Cos(r) * distance, hp::Sin(r) * distance, 0};
    }
    hp::Vec3 SwapPoint() const { return controller->GetWaitingPosition()->transform.position(); }
    hp::Vec3 Outside() const { return {2.6f, -4.9f, 0}; }  // in neither area

    void Press(hp::Vec3 world) { Mouse(world, true, true, false); }
    void Hold(hp::Vec3 world) { Mouse(world, false, true, false); }
    void Release(hp::Vec3 world) { Mouse(world, false, false, true); }
    void TouchBegan(hp::Vec3 world) {
        hp::InputSnapshot in = Idle();
        in.touches.push_back({0, ScreenOf(world), hp::TouchPhase::Began});
        engine.Tick(in);
    }
    // Press, hold a frame, release: the throw at `degrees` from the slot.
    void Throw(float degrees) {
        Press(AtAngle(degrees));
        Hold(AtAngle(degrees));
        Release(AtAngle(degrees));
    }

    hp::Engine engine;
    hp::Scene& scene;
    std::shared_ptr<MapDataList> levels;
    LoadResult load;
    hp::Camera* camera = nullptr;
    GameManager* gameManager = nullptr;
    BubbleTemplateManager* templates = nullptr;
    PoolingManager* pool = nullptr;
    GameplayController* controller = nullptr;
    BubbleBoard* board = nullptr;
    Effect* effect = nullptr;
    GameSceneShell* shell = nullptr;  // the whole screen only
    // The core's own pieces.
    ListRunnerStandIn* listRunner = nullptr;
    BottleController* bottles = nullptr;
    Bottle* redBottle = nullptr;
    hp::GameObject* loaded = nullptr;
    hp::Vec3 launchPoint{0, -2.5f, 0};

private:
    void TakeParts(const LevelCore& core) {
        LevelContext& ctx = LevelContext::Of(scene);
        controller = core.controller;
        board = controller->Board();
        gameManager = ctx.gameManager;
        templates = ctx.templates;
        pool = ctx.pool;
        effect = ctx.effect;
        camera = engine.mainCamera;
        bottles = ctx.bottles;
        redBottle = bottles ? bottles->bottleRed : nullptr;
    }

    // The core's board and walls for bubbles of radius R: half the width is
    // 6R at the play area's aspect 0.6.
    void FixGeometry(float radius) {
        LevelContext& ctx = LevelContext::Of(scene);
        ctx.BUBBLE_RADIUS = radius;
        ctx.BUBBLE_SCALE = radius / 0.6f;
        ctx.BUBBLE_COLLIDE_RADIUS = radius - 0.14f;
        ctx.LeftWall = 0.05f - 6 * radius;
        ctx.RightWall = 6 * radius - 0.05f;
        if (camera) camera->orthographicSize = 10 * radius;
    }

    // One lantern, red, whose level shows how it fills and drains.
    void AddRedLantern() {
        bottles = scene.CreateObject("Bottles")->AddComponent<BottleController>();
        hp::GameObject* redObj = scene.CreateObject("BottleRed", bottles->gameObject());
        redBottle = redObj->AddComponent<Bottle>();
        redBottle->type = Bottle::Red;
        redBottle->itemOn = scene.CreateObject("Level", redObj)->AddComponent<hp::SpriteRenderer>();
        redBottle->itemOn->fillAmount = 0;
        bottles->bottleRed = redBottle;
    }

    // Keeps a bubble in the loaded slot, so the level is not lost for want
    // of a shot.
    void LoadSlot() {
        if (controller->LoadedBubble()) return;
        controller->SetShooterBubbles(NewBubble(Const::Normal_Blue), controller->WaitingBubble());
    }

    hp::InputSnapshot Idle() const {
        hp::InputSnapshot in;
        in.mousePosition = lastMouse_;
        return in;
    }
    void Mouse(hp::Vec3 world, bool down, bool held, bool up) {
        hp::InputSnapshot in;
        in.mousePosition = lastMouse_ = ScreenOf(world);
        in.mouseDown = down;
        in.mouseHeld = held;
        in.mouseUp = up;
        engine.Tick(in);
    }

    hp::Vec2 lastMouse_;
};
