// The window draws only what changed; the picture must still be the frame
// drawn whole, pixel for pixel. Level 1 is played by script: the camera's
// opening pan (the whole view scrolls), the dragon breathing, one shot
// straight up that frees the baby (the group round it pops, the rest
// falls), the remaining shots flying up and the win popup opening. After
// every tick the changed-only picture is compared with a whole redraw of
// the same frame, in the software renderer of the dummy video driver.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "shell/GameScene.hpp"
#include "platform/Engine.hpp"
#include "platform/PictureCatalog.hpp"
#include "platform/ScriptedInput.hpp"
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

constexpr int kWidth = 450, kHeight = 800;

// A hidden window with a software renderer drawing into it.
struct Screen {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<hp::SdlRenderer> renderer;
    std::vector<uint32_t> pixels;

    bool Open(hp::PictureCatalog& catalog) {
        hp::SdlWindow::SetRenderHints();  // as the game's window draws
        window = SDL_CreateWindow("test", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        if (!sdl) return false;
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        renderer = std::make_unique<hp::SdlRenderer>(window, sdl, catalog);
        return true;
    }
    ~Screen() {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (window) SDL_DestroyWindow(window);
    }
    const std::vector<uint32_t>& Read() {
        pixels.assign(static_cast<size_t>(kWidth) * kHeight, 0);
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4);
        return pixels;
    }
};

// Draws each frame twice, changed-only and whole, and compares.
struct Comparison final : hp::RenderBackend {
    Screen changed, whole;
    int frames = 0, skipped = 0, partial = 0, differing = 0;
    long worstPixels = 0;

    void Present(hp::Engine& engine) override {
        changed.renderer->Draw(engine);
        whole.renderer->Draw(engine);
        ++frames;
        const hp::DamageRegion& damage = changed.renderer->lastDamage();
        if (damage.empty()) ++skipped;
        if (!damage.empty() && !damage.full()) ++partial;
        const std::vector<uint32_t>& a = changed.Read();
        const std::vector<uint32_t>& b = whole.Read();
        long n = 0;
        for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
        if (n > 0) ++differing;
        worstPixels = std::max(worstPixels, n);
    }
};

TEST(IncrementalDrawTest, ChangedOnlyDrawingIsTheWholeFrameOverAPlayedLevel) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        hp::PictureCatalog catalog;
        catalog.SetArtFolder(std::filesystem::path(HATCHPOP_SOURCE_ASSETS) / "art");
        Comparison compare;
        ASSERT_TRUE(compare.changed.Open(catalog));
        ASSERT_TRUE(compare.whole.Open(catalog));
        compare.whole.renderer->SetIncremental(false);

        hp::Engine engine(1);
        engine.viewport = {0, 0, kWidth, kHeight};
        engine.renderer = &compare;
        OpenLevelOne(engine);

        // A window point straight above the loaded bubble at (225, 664).
        struct Shot {
            int tick;
            hp::Vec2 at;
        };
        const Shot shots[] = {{210, {225, 300}}};
        hp::ScriptedInput finger(hp::ScriptedInput::Source::Finger);
        size_t next = 0;
        for (int tick = 0; tick < 840; ++tick) {
            if (next < std::size(shots) && tick == shots[next].tick)
                finger.Tap(hp::ScriptedInput::Point::Screen(shots[next++].at));
            engine.Tick(finger.done() ? hp::InputSnapshot{} : finger.Next(engine.mainCamera));
        }
        engine.renderer = nullptr;

        EXPECT_EQ(compare.differing, 0) << "worst frame: " << compare.worstPixels << " pixels";
        // The changed-only path was really taken: frames drawn in parts,
        // besides the whole ones (the opening pan).
        EXPECT_EQ(compare.frames, 840);
        EXPECT_GT(compare.partial, 100);
        std::printf("%d frames: %d drew nothing, %d drew parts\n", compare.frames, compare.skipped,
                    compare.partial);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
