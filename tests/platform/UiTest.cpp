/*
 * Drives buttons, toggles and scroll views with scripted pointer input and checks what they report
 * and where they end up. A shared fixture builds objects under one canvas, turns canvas points
 * into window points and ticks the engine until the script runs out. Button handlers add their
 * names to one list, so its content and order show which control took which press. The scroll
 * tests build a list on top of that setup, while the canvas conversions are checked without an
 * engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/ScriptedInput.hpp"
#include "platform/Sprite.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasSpace.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/UiRaycast.hpp"
#include "platform/ui/UiRect.hpp"

namespace {

using hp::Button;
using hp::GameObject;
using hp::ScriptedInput;
using hp::UiRect;
using hp::Vec2;

// A 480x800 play area: one canvas unit is one pixel; the canvas origin is
// the window point (240, 400).
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine.viewport = {0, 0, 480, 800};
        canvas = engine.scene().CreateObject("Canvas");
        canvas->AddComponent<hp::Canvas>();
    }
    GameObject* Rect(const char* name, Vec2 at, Vec2 size, GameObject* parent = nullptr,
                     bool image = true) {
        GameObject* obj = engine.scene().CreateObject(name, parent ? parent : canvas);
        auto* r = obj->AddComponent<UiRect>();
        r->anchoredPosition = at;
        r->size = size;
        if (image) obj->AddComponent<hp::SpriteRenderer>()->sprite = "panel";
        return obj;
    }
    // The handler keeps the pointer, not a copy of the text, so name must outlive the button: a
    // literal, or a string that is not changed.
    Button* MakeButton(const char* name, Vec2 at, Vec2 size, GameObject* parent = nullptr) {
        auto* b = Rect(name, at, size, parent)->AddComponent<Button>();
        b->onClick = [this, name] { clicks.push_back(name); };
        return b;
    }
    // Canvas y grows upwards and window y downwards, hence the minus: (50, -90) becomes (290,
    // 490).
    static ScriptedInput::Point Canvas(Vec2 p) {
        return ScriptedInput::Point::Screen({240 + p.x, 400 - p.y});
    }
    // Asks the script for one frame of input per tick. A script that has run out can be given more
    // steps and played again.
    void Play(ScriptedInput& script) {
        while (!script.done()) engine.Tick(script.Next(engine.mainCamera));
    }

    hp::Engine engine;
    GameObject* canvas = nullptr;
    std::vector<std::string> clicks;
};

// Ticked by hand rather than through Play, so that the held state can be read between press and
// release.
TEST_F(UiFixture, ButtonClicksWhenPressedAndReleasedOnIt) {
    Button* play = MakeButton("play", {0, -100}, {200, 80});
    ScriptedInput script;
    script.Press(Canvas({50, -90}));
    engine.Tick(script.Next(nullptr));
    // Looks pressed while held.
    EXPECT_TRUE(play->isPressed());
    EXPECT_FLOAT_EQ(play->transform().localScale.x, Button::kPressedScale);
    EXPECT_TRUE(clicks.empty());
    script.Release();
    engine.Tick(script.Next(nullptr));
    EXPECT_EQ(clicks, (std::vector<std::string>{"play"}));
    EXPECT_FALSE(play->isPressed());
    EXPECT_FLOAT_EQ(play->transform().localScale.x, 1);
}

struct PressCase {
    // Becomes part of the gtest name, so it must be unique and use letters, digits or underscores.
    std::string name;
    Vec2 press, release;
    bool interactable;
    bool expectClick;
};

// UiFixture already derives from ::testing::Test, so WithParamInterface is added; TestWithParam
// would bring in a second Test base.
class ButtonPressTest : public UiFixture, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ButtonPressTest, ClicksOnlyWhenItShould) {
    const PressCase& c = GetParam();
    Button* b = MakeButton("b", {0, 0}, {200, 80});
    b->interactable = c.interactable;
    ScriptedInput script(ScriptedInput::Source::Mouse);
    script.Press(Canvas(c.press)).MoveTo(Canvas(c.release), 3).Release();
    Play(script);
    EXPECT_EQ(clicks.size(), c.expectClick ? 1u : 0u);
    EXPECT_FLOAT_EQ(b->transform().localScale.x, 1);  // never left looking pressed
}

// The button reaches 100 sideways and 40 up and down, so (90, 30) is on it and x = 150 is off. A
// click needs both press and release on the button.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonPressTest,
    ::testing::Values(PressCase{"Inside", {0, 0}, {90, 30}, true, true},
                      PressCase{"DraggedOff", {0, 0}, {150, 0}, true, false},
                      PressCase{"StartedOutside", {150, 0}, {0, 0}, true, false},
                      PressCase{"NotInteractable", {0, 0}, {0, 0}, false, false}),
    [](const auto& info) { return info.param.name; });

// A popup over a screen takes the press, backdrop included: the button
// under it is not clicked, the popup's own button is.
TEST_F(UiFixture, APopupAboveTakesThePress) {
    MakeButton("under", {0, 0}, {200, 80});
    // Made after the button, under the same canvas, so it lies on top. It has no Button itself: a
    // tap at (0, 0) ends there without a click.
    GameObject* popup = Rect("backdrop", {0, 0}, {480, 800});
    MakeButton("ok", {0, -150}, {120, 60}, popup);
    ScriptedInput script;
    script.Tap(Canvas({0, 0})).Tap(Canvas({0, -150}));
    Play(script);
    EXPECT_EQ(clicks, (std::vector<std::string>{"ok"}));
    popup->SetActive(false);
    script.Tap(Canvas({0, 0}));
    Play(script);
    EXPECT_EQ(clicks, (std::vector<std::string>{"ok", "under"}));
}

TEST_F(UiFixture, AClickThatReplacesItsOwnHandlerIsSafe) {
    Button* b = MakeButton("b", {0, 0}, {100, 100});
    int calls = 0;
    // The assignment replaces the stored function while it is being called, so the button's call
    // has to survive that. The first tap adds 1, the second runs the new handler and adds 10.
    b->onClick = [&] {
        ++calls;
        b->onClick = [&] { calls += 10; };
    };
    ScriptedInput script;
    script.Tap(Canvas({0, 0})).Tap(Canvas({0, 0}));
    Play(script);
    EXPECT_EQ(calls, 11);
}

TEST_F(UiFixture, ToggleFlipsAndShowsItsGraphic) {
    GameObject* box = Rect("music", {0, 0}, {100, 100});
    auto* toggle = box->AddComponent<hp::Toggle>();
    toggle->graphic = Rect("check", {0, 0}, {40, 40}, box);
    toggle->SetIsOnWithoutNotify(true);
    std::vector<bool> changes;
    toggle->onValueChanged = [&](bool on) { changes.push_back(on); };
    ScriptedInput script;
    // (10, 10) is also inside the 40x40 check mark, a child of the box: while it shows, the press
    // must still reach the toggle.
    script.Tap(Canvas({10, 10}));
    Play(script);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(toggle->graphic->activeSelf());
    script.Tap(Canvas({10, 10}));
    Play(script);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(toggle->graphic->activeSelf());
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(UiFixture, UiRectLaysOutOnChangeAndLetsTweensMoveIt) {
    GameObject* bar = Rect("bar", {0, -40}, {200, 80}, nullptr, true);
    auto* rect = bar->GetComponent<UiRect>();
    rect->anchor = {0.5f, 1};  // hangs from the top edge
    // The canvas is 800 high, so its top edge is y = 400, and 400 - 40 = 360.
    engine.Tick();
    EXPECT_EQ(bar->transform.localPosition, (hp::Vec3{0, 360, 0}));
    EXPECT_EQ(bar->GetComponent<hp::SpriteRenderer>()->size, (Vec2{200, 80}));
    // A tween moves it; nothing in the layout changed, so it stays moved.
    bar->transform.localPosition = {-300, 360, 0};
    engine.Tick();
    EXPECT_EQ(bar->transform.localPosition.x, -300);
    // A taller window shows more canvas: the bar follows the top edge.
    engine.viewport = {0, 0, 480, 960};
    // The canvas grows to 960, so the top is 480 and the bar goes to 440. The new layout also sets
    // the moved x back to 0.
    engine.Tick();
    EXPECT_EQ(bar->transform.localPosition, (hp::Vec3{0, 440, 0}));
    GameObject* backdrop = Rect("backdrop", {}, {});
    backdrop->GetComponent<UiRect>()->stretchToParent = true;
    engine.Tick();
    EXPECT_EQ(backdrop->GetComponent<hp::SpriteRenderer>()->size, (Vec2{480, 960}));
}

TEST(CanvasSpaceTest, FitsTheReferenceCanvasWhole) {
    struct Case {
        hp::Viewport viewport;
        float scale;
        Vec2 size;
    };
    // The scale is the smaller of width / 480 and height / 800. For 450x800 that is min(0.9375,
    // 1), and the canvas is 450 / 0.9375 = 480 by 800 / 0.9375 = 853.33.
    const Case cases[] = {
        {{0, 0, 480, 800}, 1, {480, 800}},
        {{0, 0, 450, 800}, 0.9375f, {480, 853.3333f}},  // 9:16: more canvas above and below
        {{100, 0, 960, 800}, 1, {960, 800}},            // wider: more at the sides
        {{0, 0, 240, 400}, 0.5f, {480, 800}},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(hp::CanvasSpace::Scale(c.viewport), c.scale);
        Vec2 size = hp::CanvasSpace::Size(c.viewport);
        EXPECT_NEAR(size.x, c.size.x, 1e-3);
        EXPECT_NEAR(size.y, c.size.y, 1e-3);
        Vec2 p = hp::CanvasSpace::WindowToCanvas(c.viewport, {c.viewport.x, c.viewport.y});
        EXPECT_NEAR(p.x, -c.size.x / 2, 1e-3);
        EXPECT_NEAR(p.y, c.size.y / 2, 1e-3);
        Vec2 back = hp::CanvasSpace::CanvasToWindow(c.viewport, p);
        EXPECT_NEAR(back.x, c.viewport.x, 1e-3);
        EXPECT_NEAR(back.y, c.viewport.y, 1e-3);
    }
}

// A list of ten rows of 50 in a window 200 high: the content can move up
// by 300.
class ScrollFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* view = Rect("view", {0, 0}, {200, 200}, nullptr, false);
        scroll = view->AddComponent<hp::ScrollView>();
        // Anchored to the view's top edge: at a height of 500, a centre at -250 puts both tops
        // together. It can go from there (normalized position 1) up to 50 (position 0).
        scroll->content = Rect("content", {0, -250}, {200, 500}, view, false);
        scroll->content->GetComponent<UiRect>()->anchor = {0.5f, 1};
        for (int i = 0; i < 10; ++i) {
            // With the list at its top, row i is centred at canvas y 75 - 50 * i, 40 high with
            // gaps of 10.
            Button* row =
                MakeButton(rowNames[i].c_str(), {0, -25.f - 50 * i}, {180, 40}, scroll->content);
            row->gameObject()->GetComponent<UiRect>()->anchor = {0.5f, 1};
        }
        scroll->onValueChanged = [this](float v) { values.push_back(v); };
        engine.Tick();
    }
    float ContentY() const { return scroll->content->GetComponent<UiRect>()->anchoredPosition.y; }

    hp::ScrollView* scroll = nullptr;
    std::vector<float> values;
    // The row handlers point into these strings, so leave the vector unchanged after SetUp.
    std::vector<std::string> rowNames{"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9"};
};

TEST_F(ScrollFixture, DragMovesTheContentAndCancelsTheRowUnderThePress) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    ScriptedInput script;
    // Press on row 1 and drag up by 100 (past the threshold), slowly.
    script.Press(Canvas({0, 25})).MoveTo(Canvas({0, 125}), 20).Wait(10).Release();
    // The wait before the release lets the drag come to rest, so no glide adds to the 90.
    Play(script);
    // Steps of 5: the drag starts at the step past the threshold (10), and
    // the content follows the remaining 90 without a jump.
    EXPECT_NEAR(ContentY(), -250 + 90, 1e-3);
    EXPECT_TRUE(clicks.empty());
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.back(), 1 - 90.f / 300, 1e-4);
    // A plain tap still clicks the row now under the pointer (row 3).
    script.Tap(Canvas({0, 25}));
    Play(script);
    // Row 3 is now centred at 75 - 150 + 90 = 15 and spans -5 to 35, so y = 25 hits it.
    EXPECT_EQ(clicks, (std::vector<std::string>{"r3"}));
}

TEST_F(ScrollFixture, AFlingGlidesOnSlowsDownAndStopsAtTheEnd) {
    ScriptedInput script;
    // Covers 90 units in 3 steps with no wait before the release, so the content still has speed
    // when let go.
    script.Press(Canvas({0, -50})).MoveTo(Canvas({0, 40}), 3).Release();
    Play(script);
    const float released = ContentY();
    EXPECT_GT(scroll->velocity(), 0);
    engine.Tick();
    const float v1 = scroll->velocity();
    for (int i = 0; i < 10; ++i) engine.Tick();
    EXPECT_GT(ContentY(), released);
    EXPECT_LT(scroll->velocity(), v1);
    for (int i = 0; i < 600; ++i) engine.Tick();
    EXPECT_LE(ContentY(), 50 + 1e-3);  // never past the bottom of the list
    EXPECT_EQ(scroll->velocity(), 0);
}

TEST_F(ScrollFixture, LockedDoesNotDragAndRowsOutsideTheViewTakeNoPress) {
    scroll->locked = true;
    ScriptedInput script;
    script.Drag(Canvas({0, 50}), Canvas({0, 150}), 10);
    Play(script);
    EXPECT_FLOAT_EQ(ContentY(), -250);
    // Row 5 lies below the visible window (at y -175): a press there finds nothing.
    EXPECT_EQ(hp::UiRaycast::TopmostAt(engine.scene(), {0, -175}), nullptr);
    scroll->locked = false;
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(ContentY(), 50);
    // The list has moved up by 300, so row 9 sits at 75 - 450 + 300 = -75.
    script.Tap(Canvas({0, -75}));
    Play(script);
    EXPECT_EQ(clicks, (std::vector<std::string>{"r9"}));
}

}  // namespace
