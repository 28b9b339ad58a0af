/*
 * Checks the list of draw records that an engine tick hands to a headless renderer: their order,
 * their pixel geometry, their clipping and what is left out. Each test builds a small scene in the
 * fixture's engine, ticks it and reads the renderer's lastFrame, so no window or real pixels are
 * involved. Expected values are worked out by hand from the 200x400 viewport: world points scale
 * about its centre (100, 200) with y turned downward, canvas points do the same at their own
 * scale. Objects must be set up before the tick, since the records show the scene as it was then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Animation.hpp"
#include "platform/Engine.hpp"
#include "platform/Sprite.hpp"
#include "platform/headless/HeadlessRenderer.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/UiRect.hpp"

namespace {

using hp::DrawRecord;
using hp::GameObject;
using hp::SpriteRenderer;
using hp::Vec2;

// A 200x400 play area under a camera 10 units high: 40 px per unit; the
// canvas is fitted at 200/480 px per unit.
class DrawListFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine.viewport = {0, 0, 200, 400};
        engine.renderer = &renderer;
        GameObject* cam = engine.scene().CreateObject("Main Camera");
        // orthographicSize is half the height in view: 5 shows 10 units over 400 px.
        cam->AddComponent<hp::Camera>()->orthographicSize = 5;
    }
    // The picture's name doubles as the object's name and comes back as DrawRecord::what, which is
    // how the tests tell sprites apart.
    SpriteRenderer* Sprite(const std::string& picture, hp::Vec3 at, int order = 0,
                           GameObject* parent = nullptr) {
        GameObject* obj = engine.scene().CreateObject(picture, parent);
        obj->transform.localPosition = at;
        auto* s = obj->AddComponent<SpriteRenderer>();
        s->sprite = picture;
        s->sortingOrder = order;
        return s;
    }
    // Lists names from the first drawn to the last, so what comes later lies on top. Each call
    // moves the engine on by a tick.
    std::vector<std::string> Drawn() {
        engine.Tick();
        std::vector<std::string> names;
        for (const DrawRecord& r : renderer.lastFrame) names.push_back(r.what);
        return names;
    }
    // The reference points into renderer.lastFrame, so read it before the next tick.
    const DrawRecord& Only() {
        engine.Tick();
        EXPECT_EQ(renderer.lastFrame.size(), 1u);
        return renderer.lastFrame.front();
    }

    hp::Engine engine;
    hp::HeadlessRenderer renderer;
};

TEST_F(DrawListFixture, OrderIsSortingOrderThenDepthThenCreation) {
    // The sprites at order 0 sort by falling z: far at 3, first and second at 0, near at -1.
    // "back" has the nearest z of them all, -9, and still comes first, because its order of -1
    // counts before depth.
    Sprite("front", {0, 0, 0}, 5);
    Sprite("near", {0, 0, -1});
    Sprite("far", {0, 0, 3});
    Sprite("first", {0, 0, 0});
    Sprite("second", {0, 0, 0});
    Sprite("back", {0, 0, -9}, -1);
    EXPECT_EQ(Drawn(),
              (std::vector<std::string>{"back", "far", "first", "second", "near", "front"}));
}

// The scene's own list is reordered when objects go; the drawing order is not.
TEST_F(DrawListFixture, CreationOrderSurvivesDestroyingOthers) {
    SpriteRenderer* a = Sprite("a", {});
    Sprite("b", {});
    Sprite("c", {});
    Sprite("d", {});
    // All four tie on order and depth, so creation alone decides. If the scene's list showed
    // through, filling the gap with its last object would give d, b, c.
    engine.scene().Destroy(a->gameObject());
    engine.Tick();
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"b", "c", "d"}));
}

TEST_F(DrawListFixture, OnlyWhatIsActiveAndEnabledIsDrawn) {
    Sprite("shown", {});
    Sprite("disabled", {})->SetEnabled(false);
    Sprite("hidden", {})->gameObject()->SetActive(false);
    GameObject* parent = engine.scene().CreateObject("closed popup");
    // The child stays active itself; its parent's state is what keeps it out.
    Sprite("child of inactive", {}, 0, parent);
    parent->SetActive(false);
    Sprite("", {});  // no picture: nothing to draw
    auto* text = engine.scene().CreateObject("label")->AddComponent<hp::TextRenderer>();
    text->text = "";
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"shown"}));
}

TEST_F(DrawListFixture, WorldSpritesArePlacedThroughTheCamera) {
    SpriteRenderer* s = Sprite("bubble", {1, 2, 0});
    s->size = {1.5f, 0.5f};
    s->transform().localScale = {-2, 1, 1};
    s->transform().localEulerAngles.z = 30;
    s->color = {1, 0, 0, 0.5f};
    const DrawRecord& r = Only();
    EXPECT_FALSE(r.screenSpace);
    // One unit right and two up from the centre: 100 + 1 * 40 and 200 - 2 * 40.
    EXPECT_NEAR(r.center.x, 100 + 40, 1e-3);
    EXPECT_NEAR(r.center.y, 200 - 80, 1e-3);
    // Size times the scale without its sign times 40: 1.5 * 2 * 40 = 120 and 0.5 * 1 * 40 = 20.
    EXPECT_NEAR(r.size.x, 120, 1e-3);
    EXPECT_NEAR(r.size.y, 20, 1e-3);
    EXPECT_TRUE(r.flipX);           // a negative scale mirrors
    EXPECT_FLOAT_EQ(r.angle, -30);  // anticlockwise in the world is clockwise on screen
    EXPECT_EQ(r.color, (hp::Color{1, 0, 0, 0.5f}));
}

// A banner's strip kept at the bottom: the world is drawn above it, smaller
// and centred, and nothing of it spills into the strip or beside it; the
// canvas keeps the whole play area.
TEST_F(DrawListFixture, TheWorldKeepsAboveTheBottomReserve) {
    engine.bottomReserve = 0.1f;  // 40 px: the world gets 180x360 at x 10
    Sprite("bubble", {1, 2, 0})->size = {1, 1};
    GameObject* canvas = engine.scene().CreateObject("Canvas");
    canvas->AddComponent<hp::Canvas>();
    Sprite("strip", {0, -400, 0}, 0, canvas);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"bubble", "strip"}));
    const DrawRecord& world = renderer.lastFrame[0];
    // The 360 px left over hold the same 10 units, hence 36 px each, and the world's centre moves
    // up from 200 to 180.
    EXPECT_NEAR(world.center.x, 100 + 36, 1e-3);  // 36 px a unit
    EXPECT_NEAR(world.center.y, 180 - 72, 1e-3);
    EXPECT_NEAR(world.size.x, 36, 1e-3);
    ASSERT_TRUE(world.clipped);
    EXPECT_NEAR(world.clip.xMin, 10, 1e-3);
    EXPECT_NEAR(world.clip.xMax, 190, 1e-3);
    EXPECT_NEAR(world.clip.yMin, 0, 1e-3);
    EXPECT_NEAR(world.clip.yMax, 360, 1e-3);
    const DrawRecord& strip = renderer.lastFrame[1];
    EXPECT_FALSE(strip.clipped);
    // About 366.7, below the world's lower edge at 360: the canvas reaches into the strip and is
    // not clipped.
    EXPECT_NEAR(strip.center.y, 200 + 400 * 200.f / 480, 1e-3);
    // Window points go to the world through the same part of the screen.
    const hp::Vec3 back = engine.mainCamera->ScreenToWorldPoint(world.center);
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 2, 1e-4);
}

TEST_F(DrawListFixture, CanvasObjectsDrawAboveTheWorldByCanvasOrder) {
    // Even an order of 1000 does not lift a world sprite over a canvas.
    Sprite("world on top", {}, 1000);
    GameObject* hud = engine.scene().CreateObject("HUD");
    hud->AddComponent<hp::Canvas>()->sortingOrder = 200;
    GameObject* popups = engine.scene().CreateObject("Popups");
    popups->AddComponent<hp::Canvas>()->sortingOrder = 300;
    // The -5 counts only inside its own canvas; the canvas order of 300 puts the popup after the
    // icon on 200.
    Sprite("popup", {0, 0, 0}, -5, popups);
    SpriteRenderer* icon = Sprite("hud icon", {96, -48, 0}, 0, hud);
    icon->size = {48, 24};
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"world on top", "hud icon", "popup"}));
    const DrawRecord& r = renderer.lastFrame[1];
    EXPECT_TRUE(r.screenSpace);
    const float px = 200.f / 480;
    // With 200/480 px a unit the icon lands at (140, 220) and is 20 px wide.
    EXPECT_NEAR(r.center.x, 100 + 96 * px, 1e-3);
    EXPECT_NEAR(r.center.y, 200 + 48 * px, 1e-3);
    EXPECT_NEAR(r.size.x, 48 * px, 1e-3);
    // The position stays in canvas units with y up, beside the centre in pixels.
    EXPECT_EQ(r.position, (hp::Vec3{96, -48, 0}));
}

TEST_F(DrawListFixture, NoCameraDrawsOnlyTheCanvas) {
    // Deactivating the camera's object clears engine.mainCamera at once, before any tick.
    engine.scene().Find("Main Camera")->SetActive(false);
    ASSERT_EQ(engine.mainCamera, nullptr);
    Sprite("world", {});
    GameObject* canvas = engine.scene().CreateObject("Canvas");
    canvas->AddComponent<hp::Canvas>();
    Sprite("ui", {}, 0, canvas);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"ui"}));
}

TEST_F(DrawListFixture, TextsAndParticles) {
    auto* text = engine.scene().CreateObject("score")->AddComponent<hp::TextRenderer>();
    text->text = "1200";
    text->fontSize = 0.5f;
    text->align = hp::TextAlign::Right;
    GameObject* burstObj = engine.scene().CreateObject("burst");
    // Nearer than the text at z 0, so the text is record 0 and the particles are records 1 to 4.
    burstObj->transform.localPosition = {0, 0, -1};
    auto* burst = burstObj->AddComponent<hp::ParticleSystem>();
    burst->sprite = "spark";
    burst->burstCount = 4;
    burst->gravity = 0;
    engine.Tick();  // the burst comes at the first update, as set up above
    std::vector<DrawRecord> frame = renderer.lastFrame;
    ASSERT_EQ(frame.size(), 5u);
    EXPECT_EQ(frame[0].kind, DrawRecord::Kind::Text);
    // The font size is in world units: 0.5 * 40 = 20 px.
    EXPECT_FLOAT_EQ(frame[0].size.y, 20);
    EXPECT_EQ(frame[0].align, hp::TextAlign::Right);
    for (size_t i = 1; i < frame.size(); ++i) {
        EXPECT_EQ(frame[i].kind, DrawRecord::Kind::Particle);
        EXPECT_EQ(frame[i].sortingOrder, burst->sortingOrder);
        EXPECT_LT(frame[i].color.a, 1);  // fading over its life
        EXPECT_GT(frame[i].color.a, 0.9f);
    }
}

TEST_F(DrawListFixture, ChildrenOfAScrollViewAreClippedToIt) {
    GameObject* canvas = engine.scene().CreateObject("Canvas");
    canvas->AddComponent<hp::Canvas>();
    GameObject* view = engine.scene().CreateObject("view", canvas);
    view->AddComponent<hp::UiRect>()->size = {240, 240};
    view->AddComponent<hp::ScrollView>();
    SpriteRenderer* row = Sprite("row", {}, 0, view);
    row->gameObject()->AddComponent<hp::UiRect>()->size = {100, 40};
    engine.Tick();  // the view starts and clips from now on
    // The view has no sprite of its own, so the row is the single record.
    const DrawRecord& r = Only();
    ASSERT_TRUE(r.clipped);
    // Half of the view's 240 units in pixels, 50: the clip starts at x 50 and ends at y 250.
    const float half = 120 * 200.f / 480;
    EXPECT_NEAR(r.clip.xMin, 100 - half, 1e-3);
    EXPECT_NEAR(r.clip.yMax, 200 + half, 1e-3);
}

}  // namespace
