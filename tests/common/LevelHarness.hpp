#pragma once
// A small game screen for tests: engine, scene, camera, GameManager,
// GameplayController, BubbleBoard, the bubble templates and pools, the
// effects, one lantern, and the list of levels (from a fixture folder or
// made in code). Until the controller's own frame loop exists, a stand-in
// starts the kill and drop lists when the board asks for them, as the
// frame loop will.
//
//     LevelHarness h;                                  // R = 0.4, pitch 0.34
//     h.Build(LevelHarness::MakeLevel({{0, 3, 0, 0, -1}, {1, 3, 0, 0, -1}}));
//     Bubble* shot = h.Shoot(90, Const::Normal_Blue);  // thrown from the slot
//     h.TickSeconds(1.0);
//
// The layout is one of the game's shapes: twelve bubbles of radius R span
// the walls (LeftWall = 0.05 - 6R), the top limit is 3.2 and the bottom 0.
// Levels are level 1 unless told otherwise; Build sets the babies to free to
// the level's target, or to one more than there are when the level has none,
// so a test level without babies is not won by its first shot.

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "board/BubbleBoard.hpp"
#include "bubble/Bubble.hpp"
#include "bubble/BubbleTemplateManager.hpp"
#include "bubble/PoolingManager.hpp"
#include "effects/Bottle.hpp"
#include "effects/BottleController.hpp"
#include "effects/Effect.hpp"
#include "gameplay/GameManager.hpp"
#include "gameplay/GameplayController.hpp"
#include "leveldata/Const.hpp"
#include "leveldata/GlobalData.hpp"
#include "leveldata/MapData.hpp"
#include "leveldata/MapDataList.hpp"
#include "platform/Camera.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Sprite.hpp"

#ifndef HATCHPOP_TEST_DATA
#define HATCHPOP_TEST_DATA "tests/data"
#endif

// Starts the controller's list execution when the board has resolved a shot.
class HarnessListRunner final : public hp::ComponentOf<HarnessListRunner> {
public:
    GameplayController* controller = nullptr;
    int runs = 0;  // list executions started
    void Update() override {
        if (!controller || !controller->NeedExecutingBubbleList) return;
        controller->NeedExecutingBubbleList = false;
        ++runs;
        controller->StartSequence(controller->ExecuteBubbleLists());
    }
};

class LevelHarness final {
public:
    using Cell = std::array<int, 5>;  // x, y, type, sub-type, inner colour

    explicit LevelHarness(float radius = 0.4f, uint64_t seed = 1)
        : engine(seed), scene(engine.scene()) {
        SetStatics(radius);
        engine.viewport = {0, 0, 480, 800};
        auto* cam = scene.CreateObject("Main Camera")->AddComponent<hp::Camera>();
        cam->orthographicSize = 10 * radius;  // half the width is 6R at aspect 0.6
        camera = cam;

        gameManager = scene.CreateObject("GameManager")->AddComponent<GameManager>();
        templates =
            scene.CreateObject("BubbleTemplateManager")->AddComponent<BubbleTemplateManager>();
        templates->BuildDefaultTemplates();
        pool = scene.CreateObject("PoolingManager")->AddComponent<PoolingManager>();

        listRunner = scene.CreateObject("ListRunner")->AddComponent<HarnessListRunner>();
        controller = scene.CreateObject("GameplayController")->AddComponent<GameplayController>();
        board = scene.CreateObject("BubbleBoard")->AddComponent<BubbleBoard>();
        controller->_bubbleBoard = board;
        controller->dataList = &levels;
        board->_gameplayController = controller;
        listRunner->controller = controller;

        effect = scene.CreateObject("Effect")->AddComponent<Effect>();
        effect->gameplayController = controller;
        effect->BuildDefaultLeafTemplates();

        // One lantern, red, whose level shows how it drains.
        bottles = scene.CreateObject("Bottles")->AddComponent<BottleController>();
        hp::GameObject* redObj = scene.CreateObject("BottleRed", bottles->gameObject());
        redBottle = redObj->AddComponent<Bottle>();
        redBottle->type = Bottle::Red;
        redBottle->itemOn = scene.CreateObject("Level", redObj)->AddComponent<hp::SpriteRenderer>();
        redBottle->itemOn->fillAmount = 0;
        bottles->bottleRed = redBottle;
        controller->bottles = bottles;

        loaded = scene.CreateObject("LoadedPosition");
        loaded->transform.setPosition(launchPoint);
        controller->LoadedPosition = loaded;

        engine.Tick();  // every Start has run before a test touches the board
    }

    ~LevelHarness() { GlobalData::SetCurrentLevel(previousLevel_); }
    LevelHarness(const LevelHarness&) = delete;
    LevelHarness& operator=(const LevelHarness&) = delete;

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

    // Builds a level made in code as the current level (level 1).
    void Build(const MapData& level) {
        levels.mapDataList.assign(1, level);
        BuildLevel(1);
    }

    // Loads the levels of tests/data/board/<folder>.
    LoadResult LoadFolder(const std::string& folder) {
        levels.dataFolder = std::string(HATCHPOP_TEST_DATA) + "/board/" + folder;
        levels.random = &engine.random;
        return levels.LoadAll();
    }

    void BuildLevel(int level) {
        GlobalData::SetCurrentLevel(level);
        board->InitBubbleBoard();
        if (const MapData* data = board->GetMapData()) {
            gameManager->targetPanda = data->target > 0 ? data->target : 1;
            gameManager->RemainBubbleShoot = data->moves + 10;
            gameManager->bombFill = data->bombFill;
        }
        controller->gameStarted = true;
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
        for (int i = 0; i < frames; ++i) engine.Tick();
    }
    // Ticks until `seconds` of game time have passed since now.
    void TickSeconds(double seconds) {
        const double until = engine.clock.time + seconds - 1e-9;
        while (engine.clock.time < until) engine.Tick();
    }
    double Now() const { return engine.clock.time; }

    // -------------------------------------------------------------- shots

    // Throws the loaded bubble at `angle` degrees (90 straight up) as the
    // controller's shot does: velocity 0.25 per frame along the angle, the
    // motion callback, the flying list, and its Move() owned by the
    // controller. A new bubble is loaded.
    Bubble* Shoot(float angle, int colour, int effectID = 0) {
        Bubble* b = controller->_loadedBubble;
        controller->_loadedBubble = nullptr;
        if (!b) b = NewBubble(colour);
        b->SetBubbleColor(colour);
        b->effectID = effectID;
        const float t = (90 - angle) * hp::kDeg2Rad;
        b->velocity = {std::sin(t) / controller->_FlyingSpeedDiv,
                       std::cos(t) / controller->_FlyingSpeedDiv};
        b->isMoving = true;
        controller->bouncePosition = loaded->transform.position();
        controller->isShooting = true;
        controller->_flyingBubbles.push_back(b);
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
        controller->_flyingBubbles.push_back(b);
        board->AddFlyingBubble(b, x, y);
        return b;
    }

    // A fresh bubble from the pool at the slot, a shooter bubble's size.
    Bubble* NewBubble(int colour) {
        hp::GameObject* obj = pool->GetABubble();
        Bubble* b = obj->GetComponent<Bubble>();
        obj->transform.setPosition(launchPoint);
        obj->transform.localScale = {Bubble::BUBBLE_SCALE, Bubble::BUBBLE_SCALE, 1};
        b->gameplayController = controller;
        b->SetBubbleColor(colour);
        GameplayController* gc = controller;
        b->MotionDelegate([gc](hp::Vec3 p, Bubble* bubble) { return gc->onBubbleMove(p, bubble); });
        return b;
    }

    hp::Engine engine;
    hp::Scene& scene;
    hp::Camera* camera = nullptr;
    GameManager* gameManager = nullptr;
    BubbleTemplateManager* templates = nullptr;
    PoolingManager* pool = nullptr;
    HarnessListRunner* listRunner = nullptr;
    GameplayController* controller = nullptr;
    BubbleBoard* board = nullptr;
    Effect* effect = nullptr;
    BottleController* bottles = nullptr;
    Bottle* redBottle = nullptr;
    hp::GameObject* loaded = nullptr;
    MapDataList levels;
    hp::Vec3 launchPoint{0, -2.5f, 0};

private:
    static void SetStatics(float radius) {
        Bubble::BUBBLE_RADIUS = radius;
        Bubble::BUBBLE_SCALE = radius / 0.6f;
        Bubble::BUBBLE_COLLIDE_RADIUS = radius - 0.14f;
        GameplayController::LeftWall = 0.05f - 6 * radius;
        GameplayController::RightWall = 6 * radius - 0.05f;
        GameplayController::TopLimit = 3.2f;
        GameplayController::BotLimit = 0;
        GameplayController::DROP_DELAY_TIME = 0;
        GameplayController::WAIT_TO_KILL = false;
        BubbleBoard::isMeetAnyBubble = false;
        GlobalData::gameMode = GlobalData::GameMode::PUZZLE_MODE;
    }

    // Keeps a bubble in the loaded slot, so the level is not lost for want
    // of a shot.
    void LoadSlot() {
        if (controller->_loadedBubble) return;
        Bubble* b = NewBubble(Const::Normal_Blue);
        controller->_loadedBubble = b;
    }

    int previousLevel_ = GlobalData::GetCurrentLevel();
};
