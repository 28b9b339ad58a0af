#include "Aim.hpp"

#include "GameRules.hpp"
#include "board/BoardFlight.hpp"

namespace levelgen {

namespace {

// Aims from 15 to 165 degrees, 2 apart: turned step by step from the first
// by plain arithmetic (no library cosine, whose last bit may differ between
// machines), so every machine draws the same boards.
constexpr int kAims = 76;
constexpr double kCos15 = 0.96592582628906831, kSin15 = 0.25881904510252074;
constexpr double kCos2 = 0.99939082701909576, kSin2 = 0.034899496702500969;
// A shot moves a quarter of a world unit a frame; 15 s of flight is a lost one.
constexpr double kSpeed = 0.25;
constexpr int kMaxFlightSteps = 900;

}  // namespace

CellSet TouchableCells(const Board& board, Moment moment) {
    CellSet touchable(board.geometry());
    const DesignCells cells(board, moment);
    double aimX = kCos15, aimY = kSin15;
    for (int aim = 0; aim < kAims; ++aim) {
        const hp::Vec2 velocity{static_cast<float>(aimX * kSpeed),
                                static_cast<float>(aimY * kSpeed)};
        const double turnedX = aimX * kCos2 - aimY * kSin2;
        aimY = aimX * kSin2 + aimY * kCos2;
        aimX = turnedX;
        const BoardRules::FlightEnd end = BoardRules::TraceFlight(
            cells.geometry(), cells, ShooterPosition(), velocity, kMaxFlightSteps);
        if (!end.landed) continue;
        for (Cell n : Geometry::Neighbours({end.x, end.y}))
            if (board.Has(n)) touchable.Add(n);
    }
    return touchable;
}

}  // namespace levelgen
