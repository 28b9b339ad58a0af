// A steady frame allocates nothing: once pictures and texts are made, the
// draw list, the comparison with the last frame and the drawing reuse what
// they have. Counted through the C++ allocator (SDL's own buffers are its
// business).
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/Engine.hpp"
#include "platform/PictureCatalog.hpp"
#include "platform/Sprite.hpp"
#include "platform/sdl/SdlRenderer.hpp"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// The replacement pair below is malloc and free underneath; GCC cannot see
// that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

TEST(SteadyFrameTest, DrawingAStillOrMovingSceneAllocatesNothing) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 200, 200, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr);
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(sdl, nullptr);
    {
        hp::PictureCatalog catalog;
        catalog.Register("a_picture_with_a_long_name",
                         R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">)"
                         R"(<circle cx="4" cy="4" r="4" fill="#f00"/></svg>)");
        hp::Engine engine;
        engine.viewport = {0, 0, 200, 200};
        engine.scene().CreateObject("Main Camera")->AddComponent<hp::Camera>()->orthographicSize =
            5;
        hp::GameObject* moving = nullptr;
        for (int i = 0; i < 6; ++i) {
            hp::GameObject* obj = engine.scene().CreateObject("sprite");
            obj->transform.localPosition = {-3.f + i, 0, 0};
            obj->transform.localEulerAngles.z = i * 15.f;
            auto* s = obj->AddComponent<hp::SpriteRenderer>();
            s->sprite = "a_picture_with_a_long_name";
            if (i == 2) {
                s->fillMethod = hp::FillMethod::Horizontal;
                s->fillAmount = 0.5f;
            }
            moving = obj;
        }
        auto* label = engine.scene().CreateObject("label")->AddComponent<hp::TextRenderer>();
        label->text = "A label longer than a short string";
        label->outline = {0, 0, 0, 1};

        hp::SdlRenderer renderer(window, sdl, catalog);
        auto frame = [&](float x) {
            moving->transform.localPosition.x = x;
            renderer.Present(engine);
        };
        for (int i = 0; i < 4; ++i) frame(2.f + (i % 2) * 0.25f);  // made once, then reused
        counting = true;
        frame(2.25f);  // still
        frame(2.f);    // moved back and forth
        frame(2.25f);
        counting = false;
        EXPECT_EQ(allocations.load(), 0);
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
