// The playing frame: the aim guide's walk over a full board, and whole
// engine ticks of the game screen while the player holds an aim.
#include <benchmark/benchmark.h>

#include <cmath>

#include "board/BubbleBoard.hpp"
#include "bubble/Bubble.hpp"
#include "gameplay/ArrowController.hpp"
#include "gameplay/GameplayController.hpp"
#include "level/LevelContext.hpp"
#include "leveldata/MapData.hpp"
#include "leveldata/MapDataList.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Maths.hpp"
#include "shell/GameScene.hpp"

namespace {

// Twelve full rows of four colours: the most bubbles a guide walks past.
MapData FullBoard() {
    MapData data;
    data.mapSizeY = 11;
    for (int y = 11; y >= 0; --y)
        for (int x = 0; x <= ((y & 1) ? 10 : 11); ++x)
            data.bubbleData.emplace_back(std::vector<int>{x, y, (x / 2 + y) % 4, 0, -1});
    data.normalList = {0, 1, 2, 3};
    data.moves = 30;
    data.target = 1;
    data.targets = {100, 500, 900};
    data.canon.assign(6, IntegerList(std::vector<int>{0, 0}));
    data.gift = "0|-1|1:0|-1|1:0|-1|1:0|-1|1";
    return data;
}

struct Screen {
    hp::Engine engine{3};
    GameplayController* c = nullptr;

    Screen() {
        GameSceneOptions opts;
        opts.levels = std::make_shared<MapDataList>();
        opts.levels->mapDataList.assign(1, FullBoard());
        opts.level = 1;
        opts.startGame = false;
        BuildGameScene(engine.scene(), opts);
        c = LevelContext::Of(engine.scene()).controller;
        c->StartGame();
        for (int i = 0;
             i < 600 && !(c->GameStarted() && c->LoadedBubble() && !c->LoadedBubble()->isMoving); ++i)
            engine.Tick();
    }
    hp::Vec2 ScreenAt(float degrees) const {
        const hp::Vec3 l = c->GetLoadedPosition()->transform.position();
        const float r = degrees * hp::kDeg2Rad;
        return engine.mainCamera->WorldToScreenPoint(
            l + hp::Vec3{hp::Cos(r) * 2.5f, hp::Sin(r) * 2.5f, 0});
    }
};

void BM_AimGuideUpdate(benchmark::State& state) {
    Screen s;
    ArrowController* guide = s.c->ShootArrow();
    float angle = 40;
    for (auto _ : state) {
        guide->transform().setEulerAngles({0, 0, angle});
        guide->UpdateArrow(true);
        angle = angle >= 140 ? 40 : angle + 1;
    }
}
BENCHMARK(BM_AimGuideUpdate);

// One tick of the whole screen with the finger dragging across the aim.
void BM_TickWhileAiming(benchmark::State& state) {
    Screen s;
    hp::InputSnapshot press;
    press.mousePosition = s.ScreenAt(90);
    press.mouseDown = press.mouseHeld = true;
    s.engine.Tick(press);
    float angle = 40;
    for (auto _ : state) {
        hp::InputSnapshot drag;
        drag.mousePosition = s.ScreenAt(angle);
        drag.mouseHeld = true;
        s.engine.Tick(drag);
        angle = angle >= 140 ? 40 : angle + 1;
    }
}
BENCHMARK(BM_TickWhileAiming);

}  // namespace

BENCHMARK_MAIN();
