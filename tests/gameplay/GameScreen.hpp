#pragma once
// The real game screen for tests: BuildGameScene on a fresh engine with the
// 480x800 reference play area, a level made in code (or read from a fixture
// folder), and input fed through the engine's tick as window points, the way
// the window and the scripted finger give it.
//
//     GameScreen s(GameScreen::Level({{5, 3, 0, 0, -1}, {6, 3, 1, 0, -1}}));
//     s.PlayUntilReady();               // pan, "Ready...Go", shooting allowed
//     s.TickUntil([&] { return s.c->_loadedBubble != nullptr; });
//     s.Press(s.Above(1.0f)); s.Release(s.Above(1.0f));  // throw straight up
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "board/BubbleBoard.hpp"
#include "bubble/Bubble.hpp"
#include "effects/Bottle.hpp"
#include "effects/BottleController.hpp"
#include "gameplay/ArrowController.hpp"
#include "gameplay/GameEvents.hpp"
#include "gameplay/GameManager.hpp"
#include "gameplay/GameplayController.hpp"
#include "leveldata/Const.hpp"
#include "leveldata/GlobalData.hpp"
#include "leveldata/MapData.hpp"
#include "leveldata/MapDataList.hpp"
#include "platform/Animation.hpp"
#include "platform/Camera.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Sprite.hpp"
#include "shell/GameScene.hpp"
#include "tutorial/TutorialHooks.hpp"

#ifndef HATCHPOP_TEST_DATA
#define HATCHPOP_TEST_DATA "tests/data"
#endif

class GameScreen final {
public:
    using Cell = std::array<int, 5>;  // x, y, type, sub-type, inner colour

    // A level as the loader makes it; babies to free: one more than there
    // are, so a test level is not won by accident.
    static MapData Level(const std::vector<Cell>& cells, int moves = 20, int forced1 = 0,
                         int forced2 = 0) {
        MapData data;
        for (const Cell& c : cells) {
            data.bubbleData.emplace_back(std::vector<int>(c.begin(), c.end()));
            data.mapSizeY = std::max(data.mapSizeY, c[1]);
            if (c[3] == Const::Baby) ++data.target;
            if (Const::isNormal(c[2]) && std::find(data.normalList.begin(), data.normalList.end(),
                                                   c[2]) == data.normalList.end())
                data.normalList.push_back(c[2]);
        }
        data.target += 1;
        data.moves = moves;
        data.forcedFirstBubble = forced1;
        data.forcedSecondBubble = forced2;
        data.targets = {100, 500, 900};
        data.canon.assign(6, IntegerList(std::vector<int>{0, 0}));
        data.gift = "0|-1|1:0|-1|1:0|-1|1:0|-1|1";
        return data;
    }

    // A row of bubbles across the top, colours in turn from `colours`.
    static std::vector<Cell> TopRow(int y, std::vector<int> colours) {
        std::vector<Cell> cells;
        for (int x = 0; x < 12; ++x) cells.push_back({x, y, colours[x % colours.size()], 0, -1});
        return cells;
    }

    explicit GameScreen(const MapData& level, int levelNumber = 1, uint64_t seed = 7)
        : engine(seed) {
        ResetStatics();
        engine.viewport = {0, 0, 480, 800};
        GameSceneOptions opts;
        opts.dataFolder = std::string(HATCHPOP_TEST_DATA) + "/board/basic";
        opts.level = levelNumber;
        opts.startGame = false;
        load = BuildGameScene(engine.scene(), opts);
        data = engine.scene().Find("GameScene")->GetComponent<GameSceneData>();
        data->dataList->mapDataList.assign(static_cast<size_t>(std::max(levelNumber, 1)), level);
        c = GameplayController::Instance;
        board = c->_bubbleBoard;
        gm = GameManager::currentInstance;
        camera = engine.mainCamera;
        c->StartGame();
    }
    ~GameScreen() {
        GlobalData::SetCurrentLevel(previousLevel_);
        GameEvents::Clear();
        ResetStatics();
    }
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    // ------------------------------------------------------------ time

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Tick(Idle());
    }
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
    // Through the pan and "Ready...Go" until shooting is allowed and a bubble
    // sits still in the loaded slot.
    void PlayUntilReady() {
        ASSERT_TRUE(TickUntil([&] { return c->gameStarted; })) << "the level never started";
        ASSERT_TRUE(TickUntil([&] { return ShotReady(); })) << "no bubble was loaded";
    }
    bool ShotReady() const {
        return c->_loadedBubble && !c->_loadedBubble->isMoving && !c->isShooting &&
               c->shootDelay <= 0 && !c->isThrowing && !board->IsMoving();
    }

    // ----------------------------------------------------------- input

    hp::Vec2 ScreenOf(hp::Vec3 world) const { return camera->WorldToScreenPoint(world); }
    hp::Vec3 Loaded() const { return c->LoadedPosition->transform.position(); }
    // A point `distance` from the loaded slot at `degrees` (90 straight up).
    hp::Vec3 AtAngle(float degrees, float distance = 2.5f) const {
        const float r = degrees * hp::kDeg2Rad;
        return Loaded() + hp::Vec3{std::cos(r) * distance, std::sin(r) * distance, 0};
    }
    hp::Vec3 SwapPoint() const { return c->WaitingPosition->transform.position(); }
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
    LoadResult load;
    GameSceneData* data = nullptr;
    GameplayController* c = nullptr;
    BubbleBoard* board = nullptr;
    GameManager* gm = nullptr;
    hp::Camera* camera = nullptr;

private:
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
    static void ResetStatics() {
        GameplayController::DROP_DELAY_TIME = 0;
        GameplayController::WAIT_TO_KILL = false;
        GameplayController::TopLimit = 3.2f;
        GameplayController::BotLimit = 0;
        ArrowController::punchPosition = {};
        TutorialHooks::FillLantern = 0;
        TutorialHooks::isWaitingClick = TutorialHooks::isWaitingSwap =
            TutorialHooks::isWaitingCoin = false;
        GlobalData::gameMode = GlobalData::GameMode::PUZZLE_MODE;
    }

    hp::Vec2 lastMouse_;
    int previousLevel_ = GlobalData::GetCurrentLevel();
};
