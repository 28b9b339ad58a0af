// Runs the engine demo: a headless run of its scene, and its golden
// screenshot (software renderer, dummy video driver).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/RunProgram.hpp"

namespace {

namespace fs = std::filesystem;

ProgramRun RunDemo(const std::string& args) { return RunProgram(HATCHPOP_DEMO_BINARY, args); }

TEST(DemoRunTest, HeadlessRunsTheSceneForTheGivenTimeAndExitsZero) {
    ProgramRun r = RunDemo("--headless --scene DemoScene --quit-after 1.5");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("90 ticks"), std::string::npos) << r.output;
}

SDL_Surface* LoadArgb(const fs::path& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return argb;
}

// The number of pixels that differ, or -1 when the sizes differ.
long Differences(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return -1;
    long n = 0;
    for (int y = 0; y < a->h; ++y) {
        auto* ra = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a->pixels) +
                                                     y * a->pitch);
        auto* rb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) +
                                                     y * b->pitch);
        for (int x = 0; x < a->w; ++x) n += ra[x] != rb[x];
    }
    return n;
}

// The demo after two seconds, with a scripted click on "Level 2" at one
// second. HATCHPOP_UPDATE_GOLDEN=1 writes the new picture as the golden one.
TEST(DemoRunTest, DemoScreenshotMatchesTheGoldenOne) {
    const fs::path actual = fs::current_path() / "demo_golden_actual.png";
    const fs::path golden = fs::path(HATCHPOP_TEST_DATA) / "golden" / "demo.png";
    fs::remove(actual);
    ProgramRun r =
        RunDemo("--software --quit-after 2 --tap 105,476@1 --screenshot " + actual.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_TRUE(fs::exists(actual)) << r.output;

    const char* update = getenv("HATCHPOP_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        fs::create_directories(golden.parent_path());
        fs::copy_file(actual, golden, fs::copy_options::overwrite_existing);
        std::printf("golden picture rewritten: %s\n", golden.c_str());
    }
    ASSERT_TRUE(fs::exists(golden)) << "no golden picture; make one with HATCHPOP_UPDATE_GOLDEN=1";
    SDL_Surface* want = LoadArgb(golden);
    SDL_Surface* got = LoadArgb(actual);
    ASSERT_NE(want, nullptr) << IMG_GetError();
    ASSERT_NE(got, nullptr) << IMG_GetError();
    const long differ = Differences(want, got);
    SDL_FreeSurface(want);
    SDL_FreeSurface(got);
    EXPECT_EQ(differ, 0) << "the demo looks different; the new picture is " << actual;
    if (differ == 0) fs::remove(actual);
}

}  // namespace
