/*
 * Checks how window events and scripted gestures become the input the game reads in one tick. The
 * table tests feed an InputCollector the events of a tick, call NextTick once and compare a
 * reduced copy of the snapshot with the expected row. The camera tests convert between window
 * pixels and world units. The script tests replay presses and drags through Next, which gives one
 * snapshot per call and needs a camera to place a world point. The last test hands such snapshots
 * to Engine::Tick and reads them back from engine.input.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "leveldata/LogCapture.hpp"
#include "platform/Engine.hpp"
#include "platform/InputCollector.hpp"
#include "platform/ScriptedInput.hpp"

namespace {

using hp::InputCollector;
using hp::InputSnapshot;
using hp::ScriptedInput;
using hp::TouchPhase;
using hp::Vec2;

// What one tick reported, in a form that reads well in a table.
struct Seen {
    bool down, held, up;
    Vec2 mouse;
    std::vector<std::pair<int, TouchPhase>> touches;
    bool operator==(const Seen&) const = default;
};
// Keeps the id and phase of each touch in the order the snapshot lists them, so that order is part
// of the comparison. The back and quit flags are left out; they have a test of their own.
Seen Summary(const InputSnapshot& s) {
    Seen seen{s.mouseDown, s.mouseHeld, s.mouseUp, s.mousePosition, {}};
    for (auto& t : s.touches) seen.touches.emplace_back(t.fingerId, t.phase);
    return seen;
}
// GoogleTest finds this function through the namespace of Seen, so the two have to stay together;
// without it a mismatch would be printed as raw bytes.
void PrintTo(const Seen& s, std::ostream* os) {
    *os << "down=" << s.down << " held=" << s.held << " up=" << s.up << " at (" << s.mouse.x << ","
        << s.mouse.y << ") touches=" << s.touches.size();
}

struct CollectorCase {
    // Becomes the end of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    std::string name;
    // Events before each tick, one entry per tick.
    std::vector<std::function<void(InputCollector&)>> ticks;
    // Entry i is compared with the snapshot taken after the events of entry i.
    std::vector<Seen> expected;
};

class InputCollectorTest : public ::testing::TestWithParam<CollectorCase> {};

TEST_P(InputCollectorTest, HandsOutOneEdgePerTick) {
    const CollectorCase& c = GetParam();
    // One collector lives through all the ticks of a case, so a button or finger left down carries
    // over into the next tick.
    InputCollector collector;
    // Fatal, because a shorter list of expectations would be read past its end.
    ASSERT_EQ(c.ticks.size(), c.expected.size());
    for (size_t i = 0; i < c.ticks.size(); ++i) {
        c.ticks[i](collector);
        EXPECT_EQ(Summary(collector.NextTick()), c.expected[i]) << "tick " << i;
    }
}

const Vec2 A{10, 20}, B{30, 40};
auto Nothing = [](InputCollector&) {};

// A press and a release of one button or finger that arrive together are spread over ticks:
// QuickTapKeepsItsBegan queues three events at once and gets Began, Ended and Began in turn.
// Cancelling differs by device: the mouse stops being held without an up edge, while fingers
// report Canceled for one tick and are then gone. Touches come sorted by finger id, not by
// arrival. An ignored release still moves the pointer to A.
INSTANTIATE_TEST_SUITE_P(
    Sequences, InputCollectorTest,
    ::testing::Values(
        // A click shorter than a tick is not lost: its press and release come
        // in two ticks, each where it happened.
        CollectorCase{"ClickBetweenTwoTicks",
                      {[](InputCollector& c) { c.MouseDown(A), c.MouseUp(B); }, Nothing, Nothing},
                      {{true, true, false, A, {}},
                       {false, false, true, B, {}},
                       {false, false, false, B, {}}}},
        CollectorCase{
            "HoldAndDrag",
            {[](InputCollector& c) { c.MouseDown(A); }, [](InputCollector& c) { c.MouseMove(B); },
             Nothing, [](InputCollector& c) { c.MouseUp(B); }},
            {{true, true, false, A, {}},
             {false, true, false, B, {}},
             {false, true, false, B, {}},
             {false, false, true, B, {}}}},
        // A release whose press happened outside the window is no click.
        CollectorCase{"ReleaseWithoutPressIsIgnored",
                      {[](InputCollector& c) { c.MouseUp(A); }},
                      {{false, false, false, A, {}}}},
        CollectorCase{
            "CancelLetsGoWithoutRelease",
            {[](InputCollector& c) { c.MouseDown(A); }, [](InputCollector& c) { c.CancelAll(); }},
            {{true, true, false, A, {}}, {false, false, false, A, {}}}},
        CollectorCase{"TouchPhases",
                      {[](InputCollector& c) { c.TouchDown(0, A); },
                       [](InputCollector& c) { c.TouchMove(0, B); }, Nothing,
                       [](InputCollector& c) { c.TouchUp(0, B); }, Nothing},
                      {{false, false, false, {}, {{0, TouchPhase::Began}}},
                       {false, false, false, {}, {{0, TouchPhase::Moved}}},
                       {false, false, false, {}, {{0, TouchPhase::Stationary}}},
                       {false, false, false, {}, {{0, TouchPhase::Ended}}},
                       {false, false, false, {}, {}}}},
        CollectorCase{
            "TwoFingersInIdOrderAndCancel",
            {[](InputCollector& c) { c.TouchDown(1, A), c.TouchDown(0, B); },
             [](InputCollector& c) { c.CancelAll(); }, Nothing},
            {{false, false, false, {}, {{0, TouchPhase::Began}, {1, TouchPhase::Began}}},
             {false, false, false, {}, {{0, TouchPhase::Canceled}, {1, TouchPhase::Canceled}}},
             {false, false, false, {}, {}}}},
        // A tap quicker than a tick still begins before it ends.
        CollectorCase{
            "QuickTapKeepsItsBegan",
            {[](InputCollector& c) { c.TouchDown(0, A), c.TouchUp(0, A), c.TouchDown(0, B); },
             Nothing, Nothing},
            {{false, false, false, {}, {{0, TouchPhase::Began}}},
             {false, false, false, {}, {{0, TouchPhase::Ended}}},
             {false, false, false, {}, {{0, TouchPhase::Began}}}}}),
    [](const auto& info) { return info.param.name; });

TEST(InputCollectorTest, BackAndQuitLastOneTick) {
    InputCollector c;
    c.PressBack();
    c.RequestQuit();
    // Both flags are handed out by one NextTick and cleared by it, so a tick that runs later does
    // not see the same request twice.
    InputSnapshot first = c.NextTick();
    EXPECT_TRUE(first.backPressed);
    EXPECT_TRUE(first.quitRequested);
    InputSnapshot second = c.NextTick();
    EXPECT_FALSE(second.backPressed);
    EXPECT_FALSE(second.quitRequested);
}

// A camera over a pillar-boxed play area: 270 px wide at x 100 in the window,
// 480 px high; 10 world units high, so 48 px per unit.
class CameraFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine.viewport = {100, 0, 270, 480};
        hp::GameObject* obj = engine.scene().CreateObject("Main Camera");
        // The camera stands away from the origin, so a conversion that left out its position would
        // fail.
        obj->transform.localPosition = {1, 2, -10};
        camera = obj->AddComponent<hp::Camera>();
        // This is half the visible height: 5 gives 10 units over 480 px. The width is then 270 /
        // 48 = 5.625 units.
        camera->orthographicSize = 5;
    }
    hp::Engine engine;
    hp::Camera* camera = nullptr;
};

TEST_F(CameraFixture, ScreenAndWorldPointsConvertBothWays) {
    // The fixture does not set mainCamera; the engine has to have taken up the added camera by
    // itself.
    ASSERT_EQ(engine.mainCamera, camera);
    struct Case {
        Vec2 screen;
        Vec2 world;
    };
    // Window y grows downwards and world y upwards. In the last row the point is 48 px right of
    // the centre and 96 px above it, so 1 and 2 units are added to the camera's (1, 2), giving (2,
    // 4). The corners lie 135 / 48 = 2.8125 units to either side.
    const Case cases[] = {
        {{235, 240}, {1, 2}},             // centre of the play area
        {{100, 0}, {1 - 2.8125f, 7}},     // top-left corner
        {{370, 480}, {1 + 2.8125f, -3}},  // bottom-right corner
        {{235 + 48, 240 - 96}, {2, 4}},   // one unit right, two up
    };
    for (const Case& c : cases) {
        hp::Vec3 w = camera->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(w.y, c.world.y, 1e-4) << c.screen.x << "," << c.screen.y;
        Vec2 back = camera->WorldToScreenPoint({c.world.x, c.world.y, 0});
        EXPECT_NEAR(back.x, c.screen.x, 1e-3);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3);
    }
}

TEST_F(CameraFixture, ScriptedFingerGivesTouchAndMouseAtTheWorldPoint) {
    ScriptedInput script;
    // The default source reports one finger as a touch and as the mouse at once. The tap takes two
    // ticks, a press and then a release.
    script.Tap(ScriptedInput::Point::World({2, 4}));
    InputSnapshot press = script.Next(camera);
    ASSERT_EQ(press.touches.size(), 1u);
    EXPECT_EQ(press.touches[0].phase, TouchPhase::Began);
    EXPECT_TRUE(press.mouseDown);
    // World (2, 4) is one unit right of the camera and two above it: x = 235 + 48 and y = 240 -
    // 96.
    EXPECT_NEAR(press.mousePosition.x, 283, 1e-3);
    EXPECT_NEAR(press.mousePosition.y, 144, 1e-3);
    // The point follows the camera as it is at the tick it is used.
    InputSnapshot release = script.Next(camera);
    EXPECT_TRUE(release.mouseUp);
    EXPECT_EQ(release.touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(script.done());
}

TEST(ScriptedInputTest, DragMovesInStepsThenReleasesWhereItIs) {
    ScriptedInput script(ScriptedInput::Source::Mouse);
    // The press takes one tick at the start point, the three steps move by (10, 20) each, the
    // release comes in a tick of its own at the end point, and Wait adds an idle tick: six in all.
    // Screen points need no camera, so Next gets nullptr.
    script.Drag(ScriptedInput::Point::Screen({0, 0}), ScriptedInput::Point::Screen({30, 60}), 3)
        .Wait(1);
    std::vector<Seen> seen;
    while (!script.done()) seen.push_back(Summary(script.Next(nullptr)));
    const std::vector<Seen> expected{
        {true, true, false, {0, 0}, {}},    {false, true, false, {10, 20}, {}},
        {false, true, false, {20, 40}, {}}, {false, true, false, {30, 60}, {}},
        {false, false, true, {30, 60}, {}}, {false, false, false, {30, 60}, {}}};
    EXPECT_EQ(seen, expected);
}

TEST(ScriptedInputTest, WorldPointWithoutCameraIsSkippedWithALogLine) {
    LogCapture log;
    ScriptedInput script;
    script.Press(ScriptedInput::Point::World({1, 1}));
    // Without a camera the world point has no place in the window, so the press is dropped, for
    // mouse and touch alike, instead of landing somewhere wrong.
    InputSnapshot s = script.Next(nullptr);
    EXPECT_FALSE(s.mouseDown);
    EXPECT_TRUE(s.touches.empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("camera"), std::string::npos);
}

// Two ticks fed by one script and by the engine give the game the same input.
TEST_F(CameraFixture, EngineSeesTheScriptedSnapshot) {
    ScriptedInput script;
    script.Press(ScriptedInput::Point::Screen({200, 100}));
    engine.Tick(script.Next(camera));
    EXPECT_TRUE(engine.input.mouseDown);
    // The script has no step left, but nothing released the finger, so this snapshot still reports
    // it as held and stationary.
    engine.Tick(script.Next(camera));
    EXPECT_FALSE(engine.input.mouseDown);
    EXPECT_TRUE(engine.input.mouseHeld);
    ASSERT_EQ(engine.input.touches.size(), 1u);
    EXPECT_EQ(engine.input.touches[0].phase, TouchPhase::Stationary);
}

}  // namespace
