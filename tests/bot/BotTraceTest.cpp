// The bot's trace of an aim ends where the game's own flight ends: on the
// real game screen, for a table of aims over boards with walls to bounce
// off, bumpers and ragged edges to walk back from.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bot/BotBoard.hpp"
#include "bot/PlaytestBot.hpp"
#include "common/TestScreen.hpp"
#include "leveldata/Const.hpp"

namespace {

using Cells = std::vector<TestScreen::Cell>;

// Rows from the top (y = mapSizeY) down, one character a column: digits are
// colours (0 blue, 1 red, 2 yellow, 3 green), H L R horizontal, left and
// right bumpers, m metal, '.' nothing.
Cells Draw(const std::vector<std::string>& rows) {
    Cells cells;
    const int mapSizeY = static_cast<int>(rows.size()) - 1;
    for (int r = 0; r <= mapSizeY; ++r)
        for (int x = 0; x < static_cast<int>(rows[r].size()); ++x) {
            const char ch = rows[r][x];
            int type = -1;
            if (ch >= '0' && ch <= '3') type = ch - '0';
            if (ch == 'H') type = Const::Bumper_Hor_Middle;
            if (ch == 'L') type = Const::Bumper_Left_Middle;
            if (ch == 'R') type = Const::Bumper_Right_Middle;
            if (ch == 'm') type = Const::Metal;
            if (type >= 0) cells.push_back({x, mapSizeY - r, type, 0, -1});
        }
    return cells;
}

struct Flight {
    bool landed = false;
    int x = -1, y = -1;
};

// Throws at `degrees` on a fresh screen; what the bot traced and what the
// game did.
void Play(const Cells& cells, float degrees, BoardRules::FlightEnd& traced, Flight& flown) {
    TestScreen s(TestScreen::Level(cells));
    s.PlayUntilReady();
    BotBoard model;
    ASSERT_TRUE(PlaytestBot::Capture(*s.controller, model));
    Bubble* shot = s.controller->LoadedBubble();
    const hp::Vec2 from = shot->transform().position().xy();
    s.Throw(degrees);
    ASSERT_TRUE(s.TickUntil([&] { return s.controller->LoadedBubble() != shot; }, 1));
    traced = TraceShot(model, from, shot->velocity);
    auto& flying = s.controller->FlyingBubbles();
    ASSERT_TRUE(s.TickUntil(
        [&] {
            return !shot->isMoving && std::find(flying.begin(), flying.end(), shot) == flying.end();
        },
        20));
    flown.landed = !shot->isForceKill;
    flown.x = shot->_positionX;
    flown.y = shot->_positionY;
}

struct TraceCase {
    const char* name;
    std::vector<std::string> rows;
};

class BotTraceTable : public ::testing::TestWithParam<TraceCase> {};

TEST_P(BotTraceTable, TheTraceEndsWhereTheShotEnds) {
    const Cells cells = Draw(GetParam().rows);
    int bounced = 0;
    for (float degrees : {17.f, 28.f, 41.f, 63.f, 86.f, 90.f, 104.f, 122.f, 149.f, 163.f}) {
        BoardRules::FlightEnd traced;
        Flight flown;
        Play(cells, degrees, traced, flown);
        if (HasFatalFailure()) return;
        bounced += traced.bounces;
        EXPECT_EQ(traced.landed, flown.landed) << degrees;
        if (!traced.landed || !flown.landed) continue;
        EXPECT_EQ(traced.x, flown.x) << degrees;
        EXPECT_EQ(traced.y, flown.y) << degrees;
    }
    if (std::string(GetParam().name).find("bumper") != std::string::npos) {
        EXPECT_GT(bounced, 0) << "some aim meets a bumper";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, BotTraceTable,
    ::testing::Values(
        TraceCase{"full_rows", {"012301230123", "12301230123", "230123012301", "30123012301"}},
        TraceCase{"ragged_edge",
                  {"012301230123", "1.301..0123", "2.01.3..2.01", "..1...0...."}},
        TraceCase{"bumpers_low",
                  {"012301230123", "12301230123", "2301HHH12301", "3.L......R.", "..0.....1"}},
        TraceCase{"metal_shelf", {"012301230123", "12301230123", "..mmm..mmm..", "...3....2"}}),
    [](const ::testing::TestParamInfo<TraceCase>& info) { return std::string(info.param.name); });

}  // namespace
