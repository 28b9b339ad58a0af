// What a resolved shot costs the controller: queuing its pops and falls
// (every bubble is checked against both lists), and the lanterns' frame
// step while nothing presses them.
#include <benchmark/benchmark.h>

#include <vector>

#include "bubble/Bubble.hpp"
#include "effects/Bottle.hpp"
#include "gameplay/GameplayController.hpp"
#include "level/GameManager.hpp"
#include "leveldata/Const.hpp"
#include "platform/Camera.hpp"
#include "platform/Engine.hpp"
#include "platform/Sprite.hpp"

namespace {

// A big shot: half of the bubbles pop, the other half fall.
void BM_QueueKillsAndDrops(benchmark::State& state) {
    hp::Engine engine;
    hp::Scene& scene = engine.scene();
    scene.CreateObject("GameManager")->AddComponent<GameManager>();
    auto* gc = scene.CreateObject("GameplayController")->AddComponent<GameplayController>();
    std::vector<Bubble*> bubbles;
    for (int i = 0; i < state.range(0); ++i) {
        Bubble* b = scene.CreateObject("Bubble")->AddComponent<Bubble>();
        b->ID = b->color = i % 4;
        bubbles.push_back(b);
    }
    for (auto _ : state) {
        gc->ResetBubbleLists();
        for (size_t i = 0; i < bubbles.size(); ++i) {
            if (i % 2)
                gc->AddBubbleToDropList(bubbles[i]);
            else
                gc->AddBubbleToKillList(bubbles[i]);
        }
        benchmark::DoNotOptimize(gc->GetDropList().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_QueueKillsAndDrops)->Arg(20)->Arg(100)->Arg(300);

// Four lanterns looking for a press in a frame without one.
void BM_LanternFrameWithoutPress(benchmark::State& state) {
    hp::Engine engine;
    hp::Scene& scene = engine.scene();
    scene.CreateObject("Main Camera")->AddComponent<hp::Camera>();
    std::vector<Bottle*> lanterns;
    for (int i = 0; i < 4; ++i) {
        Bottle* b = scene.CreateObject("Lantern")->AddComponent<Bottle>();
        b->type = static_cast<Bottle::Type>(i);
        lanterns.push_back(b);
    }
    for (auto _ : state)
        for (Bottle* b : lanterns) b->Update();
}
BENCHMARK(BM_LanternFrameWithoutPress);

// Four lanterns, one press: a point query on the lanterns' layer each.
void BM_LanternFrameWithPress(benchmark::State& state) {
    hp::Engine engine;
    hp::Scene& scene = engine.scene();
    scene.CreateObject("Main Camera")->AddComponent<hp::Camera>();
    std::vector<Bottle*> lanterns;
    for (int i = 0; i < 4; ++i) {
        Bottle* b = scene.CreateObject("Lantern")->AddComponent<Bottle>();
        b->transform().setPosition({i - 1.5f, -3.5f, 0});
        lanterns.push_back(b);
    }
    engine.input.mouseDown = true;
    engine.input.mousePosition = {10, 10};  // a corner, far from every lantern
    for (auto _ : state)
        for (Bottle* b : lanterns) b->Update();
}
BENCHMARK(BM_LanternFrameWithPress);

}  // namespace

BENCHMARK_MAIN();
