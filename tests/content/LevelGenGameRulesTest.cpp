// The level generator plays by the game's own geometry: the screen it
// assumes is the one the game builds, and its aims land where the game's
// shots land.
#include <gtest/gtest.h>

#include <vector>

#include "board/BubbleBoardCells.hpp"
#include "common/TestScreen.hpp"
#include "leveldata/Const.hpp"
#include "levelgen/GameRules.hpp"

namespace {

using levelgen::Board;
using levelgen::Piece;

// A level both as the game's file lists it and as the generator's board.
struct TwinLevel {
    std::vector<TestScreen::Cell> cells;
    Board board;
};

TwinLevel Rows(int mapSizeY, int lowest) {
    TwinLevel level{{}, Board(mapSizeY)};
    for (int y = mapSizeY; y >= lowest; --y)
        for (int x = 0; x < levelgen::Geometry::RowWidth(y); ++x) {
            const int colour = (x / 2 + y) % 3;
            level.cells.push_back({x, y, colour, 0, -1});
            level.board.Set({x, y}, Piece{colour, 0, -1});
        }
    return level;
}

TEST(LevelGenGameRules, TheGeometryIsTheGameScreensAtRest) {
    // A short board hangs from the top limit, a tall one rests above the bottom.
    for (const auto& [mapSizeY, lowest] : {std::pair{6, 3}, std::pair{10, 0}, std::pair{14, 2}}) {
        TwinLevel level = Rows(mapSizeY, lowest);
        TestScreen s(TestScreen::Level(level.cells));
        s.PlayUntilReady();
        const BoardGeometry game = GeometryOf(*s.board);
        const BoardGeometry gen = levelgen::GameGeometry(level.board, levelgen::Moment::FirstShot);
        SCOPED_TRACE(mapSizeY);
        EXPECT_EQ(gen.radius, game.radius);
        EXPECT_EQ(gen.collideRadius, game.collideRadius);
        EXPECT_EQ(gen.reduceY, game.reduceY);
        EXPECT_EQ(gen.leftWall, game.leftWall);
        EXPECT_EQ(gen.rightWall, game.rightWall);
        EXPECT_EQ(gen.botLimit, game.botLimit);
        EXPECT_EQ(gen.boardPosition, game.boardPosition);
        EXPECT_EQ(gen.boardScale, game.boardScale);
        EXPECT_EQ(gen.mapSizeY, game.mapSizeY);
        EXPECT_EQ(gen.lengthY, game.lengthY);
        EXPECT_EQ(gen.lowestBubblePos, game.lowestBubblePos);
        EXPECT_EQ(gen.lowestBubbleY, game.lowestBubbleY);
        EXPECT_EQ(levelgen::ShooterPosition(), s.controller->LoadedBubble()->transform().position().xy());
    }
}

}  // namespace
