#include "GameRules.hpp"

namespace levelgen {

namespace {

// The game's screen: a 480x800 play area seen by a camera of orthographic
// size 5, twelve bubbles across it, the shooter's slot and the limits the
// board rests between. The same float arithmetic as the game's level start.
constexpr float kHalfWidth = 480.f / 800.f * 5.f;
constexpr float kRadius = 2 * kHalfWidth / 12;
constexpr float kLeftWall = 0.05f - kHalfWidth;
constexpr float kRightWall = kHalfWidth - 0.05f;
constexpr float kTopLimit = 3.2f;
constexpr float kBotLimit = 0;
constexpr float kReduceY = -0.06f;
constexpr hp::Vec2 kShooter{0, -3.3f};

int LowestRow(const Board& board) {
    int lowest = board.MapSizeY();
    for (Cell c : board.Occupied()) lowest = std::min(lowest, c.y);
    return lowest;
}

}  // namespace

BoardGeometry GameGeometry(const Board& board, Moment moment) {
    return GameGeometry(board.MapSizeY(), LowestRow(board), moment);
}

BoardGeometry GameGeometry(int mapSizeY, int lowestRow, Moment moment) {
    BoardGeometry g;
    g.radius = kRadius;
    g.collideRadius = kRadius - 0.14f;
    g.reduceY = kReduceY;
    g.leftWall = kLeftWall;
    g.rightWall = kRightWall;
    g.botLimit = kBotLimit;
    g.mapSizeY = mapSizeY;
    g.lengthY = mapSizeY + 5;
    g.lowestBubbleY = lowestRow;
    g.boardPosition = {BoardRules::BoardX(kLeftWall, kRadius),
                       moment == Moment::FirstShot
                           ? BoardRules::StartBoardY(kRadius, kReduceY, g.mapSizeY, kTopLimit)
                           : BoardRules::RestingBoardY(kRadius, kReduceY, g.mapSizeY,
                                                       g.lowestBubbleY, kTopLimit, kBotLimit)};
    g.lowestBubblePos = BoardRules::CellWorld(g, 0, g.lowestBubbleY).y;
    return g;
}

hp::Vec2 ShooterPosition() {
    return kShooter;
}

DesignCells::DesignCells(const Board& board, const BoardGeometry& geometry)
    : board_(board),
      geometry_(geometry),
      visited_(board.geometry().Size(), 0),
      caught_(board.geometry().Size(), 0),
      burnt_(board.geometry().Size(), 0) {}

DesignCells::DesignCells(const Board& board, Moment moment)
    : DesignCells(board, GameGeometry(board, moment)) {}

bool DesignCells::InStorage(int x, int y) const {
    const int row = board_.MapSizeY() - y;
    return x >= 0 && x < kColumns && row >= 0 && row < geometry_.lengthY;
}

DesignCells::Handle DesignCells::At(int x, int y) const {
    return board_.Has({x, y}) ? IndexOf({x, y}) : -1;
}

// What the bubble matches as: its inner colour, else its type; a colour
// the game draws only at the level's start (random placeholders, question
// bubbles) matches nothing known here.
int DesignCells::Colour(Handle h) const {
    const Piece& p = board_.At(CellOf(h));
    if (p.type == Const::Question || Const::isRandomID(p.type) || Const::isRandomID(p.inner))
        return -1;
    return p.inner != -1 ? p.inner : p.type;
}

// The element code the game gives the element bubbles 5 to 8.
int DesignCells::Effect(Handle h) const {
    if (burnt_[h]) return -1;
    switch (Id(h)) {
        case Const::FireBall:
            return Const::Combine_Fire;
        case Const::WaterBall:
            return Const::Combine_Water;
        case Const::LeafBall:
            return Const::Combine_Vine;
        case Const::SunBall:
            return Const::Combine_Sun;
        default:
            return 0;
    }
}

}  // namespace levelgen
