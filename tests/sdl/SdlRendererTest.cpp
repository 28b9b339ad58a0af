#include "platform/sdl/SdlRenderer.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "leveldata/LogCapture.hpp"
#include "platform/PictureCatalog.hpp"
#include "platform/Sprite.hpp"
#include "platform/sdl/SdlPictureCache.hpp"

namespace {

using hp::SpriteRenderer;

// The body is laid out in a 64x64 box that fills the sprite, so a rect from x 32 to 64 is its
// right half at any drawn size.
std::string Svg(const std::string& body) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)" +
           body + "</svg>";
}

struct Rgb {
    int r, g, b;
};
// kGrey is the background of the fixture's camera; kBlack is what shows outside the viewport.
constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0}, kGrey{30, 30, 30};

// A 200x200 window drawn by the software renderer; the camera shows 10
// units, so one unit is 20 pixels and the world origin is pixel (100, 100).
class RendererFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 keeps a driver already chosen in the environment; otherwise the dummy one
        // needs no display.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        Open(200, 200);
        catalog.Register("red", Svg(R"(<rect width="64" height="64" fill="#ff0000"/>)"));
        catalog.Register("white", Svg(R"(<rect width="64" height="64" fill="#ffffff"/>)"));
        catalog.Register(
            "halfred", Svg(R"(<rect width="64" height="64" fill="#ff0000" fill-opacity="0.5"/>)"));
        catalog.Register("halves", Svg(R"(<rect width="32" height="64" fill="#ff0000"/>)"
                                       R"(<rect x="32" width="32" height="64" fill="#0000ff"/>)"));
        hp::GameObject* cam = engine.scene().CreateObject("Main Camera");
        camera = cam->AddComponent<hp::Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = hp::Color::Rgba8(30, 30, 30);
    }
    // Replaces the window and both renderers, for another size, other fonts or a fresh picture
    // cache. The old ones go in the reverse of the order they were made: the hp renderer draws
    // through sdl, and sdl draws into the window. It also sets the viewport to the whole window,
    // so a test that wants another one must set it afterwards.
    void Open(int w, int h, hp::FontFiles fonts = {}) {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (window) SDL_DestroyWindow(window);
        window = SDL_CreateWindow("test", 0, 0, w, h, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
        renderer = std::make_unique<hp::SdlRenderer>(window, sdl, catalog, std::move(fonts));
        width = w;
        engine.viewport = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    }
    // Takes things down in the same order as Open(), and only then leaves the video subsystem that
    // SetUp() entered.
    void TearDown() override {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SpriteRenderer* Sprite(const std::string& picture, hp::Vec3 at, float size) {
        hp::GameObject* obj = engine.scene().CreateObject(picture);
        obj->transform.localPosition = at;
        auto* s = obj->AddComponent<SpriteRenderer>();
        s->sprite = picture;
        s->size = {size, size};
        return s;
    }
    // Renders the scene and copies the whole output into pixels, row by row with four bytes a
    // pixel. At() and ExpectColour() see the last copy only, so a change to the scene needs
    // another Draw() before it can be checked.
    void Draw() {
        renderer->Draw(engine);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdl, &w, &h);
        pixels.assign(static_cast<size_t>(w) * h, 0);
        ASSERT_EQ(
            SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4), 0);
    }
    // A pixel is packed as 0xAARRGGBB, so red sits in bits 16 to 23; alpha is dropped.
    Rgb At(int x, int y) const {
        uint32_t p = pixels[static_cast<size_t>(y) * width + x];
        return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255),
                static_cast<int>(p & 255)};
    }
    // The tolerance, in steps of 0 to 255, leaves room for rounding when colours are blended.
    void ExpectColour(int x, int y, Rgb want, int tolerance = 3) const {
        Rgb got = At(x, y);
        EXPECT_NEAR(got.r, want.r, tolerance) << "at " << x << "," << y;
        EXPECT_NEAR(got.g, want.g, tolerance) << "at " << x << "," << y;
        EXPECT_NEAR(got.b, want.b, tolerance) << "at " << x << "," << y;
    }

    hp::Engine engine;
    hp::Camera* camera = nullptr;
    hp::PictureCatalog catalog;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<hp::SdlRenderer> renderer;
    std::vector<uint32_t> pixels;
    // Length of a row in pixels, kept by Open() for At().
    int width = 0;
};

TEST_F(RendererFixture, SpriteCoversItsRectOverTheBackground) {
    Sprite("red", {1, -1, 0}, 2);  // pixels 100..140 across, 100..140 down
    Draw();
    ExpectColour(120, 120, kRed);
    // This point is 2 px inside the left and bottom edges; the next three are 3 px outside the
    // left, right and top ones.
    ExpectColour(102, 138, kRed);
    ExpectColour(97, 120, kGrey);
    ExpectColour(143, 120, kGrey);
    ExpectColour(120, 97, kGrey);
}

TEST_F(RendererFixture, TintAndTransparencyBlendOverWhatIsBehind) {
    Sprite("white", {-2, 0, 0}, 2)->color = {0.5f, 1, 0, 1};
    Sprite("white", {2, 0, 0}, 2)->color = {1, 1, 1, 0.5f};
    // The picture's straight alpha is blended as such: half-transparent red
    // over the grey is an even mix, not a dark one.
    Sprite("halfred", {0, 3, 0}, 2);
    Draw();
    // The tint multiplies the picture: white times (0.5, 1, 0) is (128, 255, 0).
    ExpectColour(60, 100, {128, 255, 0});
    // Half of white over the grey: (255 + 30) / 2 is about 143.
    ExpectColour(140, 100, {143, 143, 143});
    // Red is again (255 + 30) / 2, the others 30 / 2 = 15. Were the alpha applied twice, red would
    // be only about 64 + 15 = 79.
    ExpectColour(100, 40, {143, 15, 15}, 4);
}

TEST_F(RendererFixture, LaterAndHigherSortingOrderDrawOnTop) {
    // On the left red is made first and wins by its order; on the right the orders are equal and
    // red wins by being made later.
    Sprite("red", {0, 0, 0}, 2)->sortingOrder = 1;
    Sprite("white", {0, 0, 0}, 2);
    Sprite("white", {3, 0, 0}, 2);
    Sprite("red", {3, 0, 0}, 2);
    Draw();
    ExpectColour(100, 100, kRed);
    ExpectColour(160, 100, kRed);
}

struct FillCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores, as GoogleTest demands.
    std::string name;
    hp::FillMethod method;
    float amount;
    bool flip;
    // Pixels of a 4x4-unit sprite at the origin (80 px, 60..140) and
    // whether each shows the sprite.
    std::vector<std::pair<hp::Vec2, Rgb>> samples;
};

class FillTest : public RendererFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, ShowsThePartItShould) {
    const FillCase& c = GetParam();
    SpriteRenderer* s = Sprite("halves", {0, 0, 0}, 4);
    s->fillMethod = c.method;
    s->fillAmount = c.amount;
    s->flipX = c.flip;
    Draw();
    for (auto& [p, colour] : c.samples)
        ExpectColour(static_cast<int>(p.x), static_cast<int>(p.y), colour);
}

// The sprite covers 60 to 140 both ways, red left of x 100 and blue right of it. A horizontal
// quarter ends at 60 + 0.25 * 80 = 80, so 65 is filled and 85 is not; at 0.4 it ends at 92, short
// of the sample at 105. Flipping mirrors the picture but not the fill, which still starts at the
// left of the screen. The radial samples lie one in each quadrant about (100, 100).
INSTANTIATE_TEST_SUITE_P(
    Fills, FillTest,
    ::testing::Values(
        FillCase{"Whole", hp::FillMethod::None, 1, false, {{{65, 100}, kRed}, {{135, 100}, kBlue}}},
        FillCase{
            "Flipped", hp::FillMethod::None, 1, true, {{{65, 100}, kBlue}, {{135, 100}, kRed}}},
        // From the left: a quarter shows red, the rest is background.
        FillCase{"HorizontalQuarter",
                 hp::FillMethod::Horizontal,
                 0.25f,
                 false,
                 {{{65, 100}, kRed}, {{85, 100}, kGrey}, {{135, 100}, kGrey}}},
        // Mirrored, the part shown from the left is the blue half.
        FillCase{"HorizontalFlipped",
                 hp::FillMethod::Horizontal,
                 0.4f,
                 true,
                 {{{65, 100}, kBlue}, {{105, 90}, kGrey}}},
        // From the bottom: the lower half only.
        FillCase{"VerticalHalf",
                 hp::FillMethod::Vertical,
                 0.5f,
                 false,
                 {{{65, 120}, kRed}, {{65, 80}, kGrey}}},
        // Clockwise from the top: a quarter is the upper right (blue half);
        // three quarters leave out the upper left.
        FillCase{"RadialQuarter",
                 hp::FillMethod::Radial,
                 0.25f,
                 false,
                 {{{125, 75}, kBlue}, {{75, 75}, kGrey}, {{125, 125}, kGrey}}},
        FillCase{"RadialThreeQuarters",
                 hp::FillMethod::Radial,
                 0.75f,
                 false,
                 {{{125, 75}, kBlue}, {{75, 125}, kRed}, {{75, 75}, kGrey}}}),
    [](const auto& info) { return info.param.name; });

TEST_F(RendererFixture, RotationTurnsAboutTheCentre) {
    SpriteRenderer* s = Sprite("halves", {0, 0, 0}, 4);
    s->transform().localEulerAngles.z = 90;  // anticlockwise: the red left half goes down
    Draw();
    ExpectColour(100, 130, kRed);
    ExpectColour(100, 70, kBlue);
}

TEST_F(RendererFixture, AnUnknownPictureIsAMagentaSquareLoggedOnce) {
    LogCapture log;
    Sprite("no_such_picture", {0, 0, 0}, 2);
    Draw();
    Draw();
    ExpectColour(100, 100, {255, 0, 255});
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("no_such_picture"), std::string::npos);
}

TEST_F(RendererFixture, AWideWindowIsPillarBoxed) {
    Open(400, 200);
    // A 9:16 area in a 200 px high window: 200 * 9 / 16 = 112.5 wide, starting at (400 - 112.5) /
    // 2 = 143.75. Set after Open(), which would overwrite it.
    engine.viewport = {143.75f, 0, 112.5f, 200};
    Draw();
    ExpectColour(10, 100, kBlack);
    ExpectColour(390, 100, kBlack);
    ExpectColour(200, 100, kGrey);
}

TEST_F(RendererFixture, CanvasImagesFollowTheCanvasScale) {
    hp::GameObject* canvas = engine.scene().CreateObject("Canvas");
    canvas->AddComponent<hp::Canvas>();
    hp::GameObject* img = engine.scene().CreateObject("img", canvas);
    img->transform.localPosition = {100, 0, 0};  // 0.25 px a unit here: 25 px right
    auto* s = img->AddComponent<SpriteRenderer>();
    s->sprite = "red";
    s->size = {80, 80};  // 20 px
    Draw();
    // The image covers 115 to 135 across, so 133 is still inside it and 138 is not.
    ExpectColour(125, 100, kRed);
    ExpectColour(133, 100, kRed);
    ExpectColour(138, 100, kGrey);
}

TEST_F(RendererFixture, TextIsDrawnInTheFontsColour) {
    auto* t = engine.scene().CreateObject("label")->AddComponent<hp::TextRenderer>();
    t->text = "HHHH";
    t->fontSize = 2;  // 40 px lines
    t->color = {1, 1, 0, 1};
    Draw();
    // Counts pixels near yellow in the text's line instead of probing single ones, since where the
    // strokes of a letter fall depends on the font.
    int yellow = 0;
    for (int y = 80; y < 120; ++y)
        for (int x = 40; x < 160; ++x) {
            Rgb p = At(x, y);
            if (p.r > 200 && p.g > 200 && p.b < 60) ++yellow;
        }
    EXPECT_GT(yellow, 200);
    ExpectColour(100, 20, kGrey);
}

TEST_F(RendererFixture, WithNoFontTextsAreSkippedAfterOneLine) {
    // Capturing starts before Open(), because the line about fonts is written while the renderer
    // is being made, not when a text is first drawn.
    LogCapture log;
    Open(200, 200, hp::FontFiles{{"/nonexistent/a.ttf"}, {"/nonexistent/b.ttf"}});
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("No font"), std::string::npos);
    auto* t = engine.scene().CreateObject("label")->AddComponent<hp::TextRenderer>();
    t->text = "HHHH";
    t->fontSize = 2;
    Draw();
    ExpectColour(100, 100, kGrey);
    EXPECT_EQ(log.lines.size(), 1u);
}

// Only what changed is drawn again, and what is drawn is still the frame.
TEST_F(RendererFixture, AFrameDrawsOnlyWhereSomethingChanged) {
    SpriteRenderer* moving = Sprite("red", {-3, 3, 0}, 1);  // pixels 30..50, 30..50
    Sprite("white", {3, -3, 0}, 1);                         // 150..170, 150..170
    Draw();
    EXPECT_TRUE(renderer->lastDamage().full()) << "the first frame is drawn whole";

    Draw();
    EXPECT_FALSE(renderer->lastFrameDrawn()) << "nothing changed, nothing drawn";

    moving->transform().localPosition = {-1, 3, 0};  // 70..90
    Draw();
    ASSERT_TRUE(renderer->lastFrameDrawn());
    EXPECT_FALSE(renderer->lastDamage().full());
    // A rect touching the white sprite would end beyond 150 both ways; the red one's old and new
    // places end at 50 and 90.
    for (const hp::PixelRect& r : renderer->lastDamage().rects())
        EXPECT_FALSE(r.x1 > 150 && r.y1 > 150) << "the white sprite was not touched";
    ExpectColour(40, 40, kGrey);  // where it was
    ExpectColour(80, 40, kRed);
    ExpectColour(160, 160, {255, 255, 255});

    moving->color = {1, 1, 1, 0};  // hidden: where it was is cleared
    Draw();
    ExpectColour(80, 40, kGrey);

    // The background lies behind everything, so no smaller part would do.
    camera->backgroundColor = hp::Color::Rgba8(0, 0, 255);
    Draw();
    EXPECT_TRUE(renderer->lastDamage().full());
    ExpectColour(10, 10, kBlue);
}

TEST_F(RendererFixture, AChangedTextIsDrawnAgain) {
    auto* t = engine.scene().CreateObject("label")->AddComponent<hp::TextRenderer>();
    t->text = "HHHH";
    t->fontSize = 2;
    Draw();
    Draw();
    EXPECT_FALSE(renderer->lastFrameDrawn());
    // The new text is narrower than the old, so redrawing only its own extent would leave old
    // letters standing at the sides.
    t->text = "H";
    Draw();
    EXPECT_TRUE(renderer->lastFrameDrawn());
    ExpectColour(50, 100, kGrey);  // the wider text's first letters are gone
}

// A picture of one colour all over (a dimming sheet) is drawn as a filled
// rectangle of its colour, tint and transparency included, however large:
// only a small first look at it is ever rasterized.
TEST_F(RendererFixture, APictureOfOneColourCostsOneSmallRasterAtAnySize) {
    Sprite("halfred", {0, 0, 0}, 40);  // 800 pixels square, over the whole window
    Sprite("white", {2, 0, 0}, 2)->color = {1, 1, 1, 0.5f};
    Draw();
    ExpectColour(20, 20, {143, 15, 15}, 4);
    // Half of white over the (143, 15, 15) already there: (255 + 143) / 2 = 199 and (255 + 15) / 2
    // = 135. The second sprite thus blends with the filled sheet, not with the grey under it.
    ExpectColour(140, 100, {199, 135, 135}, 4);
    EXPECT_LE(renderer->pictures().textureCount(), 2u);  // the two first looks, nothing more
}

// What a closed screen drew is let go once the next one is drawn.
TEST_F(RendererFixture, ANewScreenLetsGoOfTheLastOnesPictures) {
    Sprite("red", {-2, 0, 0}, 2);
    Sprite("halves", {2, 0, 0}, 2);
    Draw();
    EXPECT_EQ(renderer->pictures().pictureCount(), 2u);
    const size_t textures = renderer->pictures().textureCount();
    engine.SetScene(std::make_unique<hp::Scene>(&engine, "Next"));
    // The fixture's camera belongs to the scene just replaced, so the new one needs its own, at
    // the same scale of 20 px a unit.
    engine.scene().CreateObject("Main Camera")->AddComponent<hp::Camera>()->orthographicSize = 5;
    Sprite("white", {0, 0, 0}, 2);
    Draw();
    // One frame of the new scene is enough: only "white" is left, and both older pictures have
    // gone with their textures.
    EXPECT_EQ(renderer->pictures().pictureCount(), 1u);
    EXPECT_LT(renderer->pictures().textureCount(), textures);
    ExpectColour(100, 100, {255, 255, 255});
}

// A sprite whose scale is tweened is not rasterized on every size it
// passes through.
TEST_F(RendererFixture, ATweenedSizeIsRasterizedOnlyAFewTimes) {
    struct Case {
        const char* name;
        float from, to;
        size_t atMost;
    };
    const Case cases[] = {
        {"growing", 0.5f, 9, 2},    // the first size, then once where it stops
        {"shrinking", 9, 0.5f, 4},  // the large one, and small ones (cheap) near the end
    };
    for (const Case& c : cases) {
        // A new renderer starts with an empty cache and a count of zero, so each case is counted
        // alone.
        Open(200, 200);
        SpriteRenderer* s = Sprite("red", {0, 0, 0}, c.from);
        for (int frame = 0; frame <= 30; ++frame) {
            // From 0.5 to 9 units the sprite goes from 10 to 180 px in 30 steps, with a different
            // size on each frame.
            const float size = c.from + (c.to - c.from) * frame / 30.f;
            s->size = {size, size};
            Draw();
        }
        // The size is the same as in the frame before, which is how the renderer can tell that the
        // tween is over.
        Draw();  // it has settled
        const size_t settled = renderer->pictures().rasterizations();
        EXPECT_LE(settled, c.atMost) << c.name;
        // Frames at a settled size must not add to the count.
        for (int frame = 0; frame < 5; ++frame) Draw();
        EXPECT_EQ(renderer->pictures().rasterizations(), settled) << c.name;
        // Hidden, so that the next case draws only its own sprite.
        s->gameObject()->SetActive(false);
    }
}

TEST(PictureBucketTest, SizesRoundUpToFewBuckets) {
    struct Case {
        float pixels;
        int bucket;
    };
    // The buckets here are powers of two or one and a half times one, such as 8, 12, 16 and 48,
    // 64. A size that hits a bucket stays in it (48), one pixel more moves up (49 to 64). Nothing
    // goes below 8, and 5000 is held at 2048.
    const Case cases[] = {{1, 8},   {8, 8},   {9, 12},    {13, 16},    {40, 48},
                          {48, 48}, {49, 64}, {700, 768}, {769, 1024}, {5000, 2048}};
    for (const Case& c : cases)
        EXPECT_EQ(hp::SdlPictureCache::BucketFor(c.pixels), c.bucket) << c.pixels;
}

}  // namespace
