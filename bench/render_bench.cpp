// One frame of 500 sprites and 20 texts, drawn whole by the software
// renderer into a window of the dummy video driver (450x800), the same
// frame when nothing changed, and the draw list alone; and a tick of
// level 1 at rest (the dragon breathing), drawn changed-only and whole.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "shell/GameScene.hpp"
#include "platform/DrawList.hpp"
#include "platform/Engine.hpp"
#include "platform/PictureCatalog.hpp"
#include "platform/Sprite.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "platform/sdl/SdlWindow.hpp"

namespace {

// Level 1 of the game's levels on the game screen, shown from the first frame.
void OpenLevelOne(hp::Engine& engine) {
    GameSceneOptions scene;
    scene.level = 1;
    RegisterGameScene(engine, scene);
    engine.scenes.LoadScene("GameScene");
    engine.scenes.EndOfTick(engine);
}

constexpr int kSprites = 500;
constexpr int kTexts = 20;

std::string Disc(const char* colour) {
    return std::string(
               R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)") +
           R"(<circle cx="32" cy="32" r="30" fill=")" + colour + R"("/>)" +
           R"(<ellipse cx="22" cy="18" rx="9" ry="5" fill="#fff" fill-opacity="0.8"/></svg>)";
}

// A board's worth of bubbles, some turned or half-transparent, and a HUD's
// worth of texts, under a camera 16 units high.
void BuildScene(hp::Engine& engine, hp::PictureCatalog& catalog) {
    const char* colours[] = {"#e8453c", "#f5c518", "#3cb846", "#2f86e0", "#9b4fd8"};
    for (int i = 0; i < 5; ++i) catalog.Register("bubble" + std::to_string(i), Disc(colours[i]));
    engine.viewport = {0, 0, 450, 800};
    hp::Scene& scene = engine.scene();
    scene.CreateObject("Main Camera")->AddComponent<hp::Camera>()->orthographicSize = 8;
    hp::Random& random = engine.random;
    for (int i = 0; i < kSprites; ++i) {
        hp::GameObject* obj = scene.CreateObject("bubble");
        obj->transform.localPosition = {random.Range(-4.5f, 4.5f), random.Range(-8.f, 8.f),
                                        random.Range(0.f, 1.f)};
        obj->transform.localEulerAngles.z = i % 7 == 0 ? random.Range(0.f, 360.f) : 0;
        auto* s = obj->AddComponent<hp::SpriteRenderer>();
        s->sprite = "bubble" + std::to_string(i % 5);
        s->sortingOrder = i % 3;
        if (i % 11 == 0) s->color.a = 0.5f;
    }
    hp::GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<hp::Canvas>();
    for (int i = 0; i < kTexts; ++i) {
        hp::GameObject* obj = scene.CreateObject("label", canvas);
        obj->transform.localPosition = {0, 380.f - i * 38, 0};
        auto* t = obj->AddComponent<hp::TextRenderer>();
        t->text = "Score " + std::to_string(1000 * i);
        t->fontSize = 30;
        t->outline = i % 2 ? hp::Color{0, 0, 0, 1} : hp::Color{0, 0, 0, 0};
    }
}

// A hidden 450x800 window of the dummy driver with a software renderer.
struct BenchWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    bool Open() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        hp::SdlWindow::SetRenderHints();  // as the game's window draws
        window = SDL_CreateWindow("bench", 0, 0, 450, 800, SDL_WINDOW_HIDDEN);
        sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        if (sdl) SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        return sdl != nullptr;
    }
    ~BenchWindow() {
        if (sdl) SDL_DestroyRenderer(sdl);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

// range(0): 1 draws the frame whole each time, 0 only what changed (here:
// nothing).
void BM_SoftwareFrame(benchmark::State& state) {
    BenchWindow w;
    if (!w.Open()) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    hp::PictureCatalog catalog;
    hp::Engine engine;
    BuildScene(engine, catalog);
    hp::SdlRenderer renderer(w.window, w.sdl, catalog);
    renderer.SetIncremental(state.range(0) == 0);
    renderer.Draw(engine);  // pictures and texts rasterized once, as in a running game
    for (auto _ : state) renderer.Present(engine);
    state.counters["items"] = renderer.itemsDrawn();
}
BENCHMARK(BM_SoftwareFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A whole tick of level 1 at rest, past its opening, with its drawing:
// range(0) 1 whole, 0 changed-only.
void BM_LevelTickAtRest(benchmark::State& state) {
    BenchWindow w;
    if (!w.Open()) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    hp::PictureCatalog catalog;
    catalog.SetArtFolder(std::filesystem::path(HATCHPOP_SOURCE_ASSETS) / "art");
    hp::SdlRenderer renderer(w.window, w.sdl, catalog);
    renderer.SetIncremental(state.range(0) == 0);
    {
        hp::Engine engine(1);
        engine.viewport = {0, 0, 450, 800};
        engine.renderer = &renderer;
        OpenLevelOne(engine);
        for (int i = 0; i < 300; ++i) engine.Tick();
        for (auto _ : state) engine.Tick();
        state.counters["items"] = renderer.itemsDrawn();
        engine.renderer = nullptr;
    }
}
BENCHMARK(BM_LevelTickAtRest)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_DrawListOnly(benchmark::State& state) {
    hp::PictureCatalog catalog;
    hp::Engine engine;
    BuildScene(engine, catalog);
    hp::DrawList list;
    for (auto _ : state) {
        list.Build(engine);
        benchmark::DoNotOptimize(list.items().data());
    }
    state.counters["items"] = static_cast<double>(list.items().size());
}
BENCHMARK(BM_DrawListOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
