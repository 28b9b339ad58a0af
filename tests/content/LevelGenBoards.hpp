#pragma once
// Small boards for the level generator's tests, drawn by hand.
#include <string>
#include <vector>

#include "leveldata/Const.hpp"
#include "levelgen/Board.hpp"

namespace levelgentest {

using levelgen::Board;
using levelgen::Piece;

// Rows from the top (y = mapSizeY) down, one character a column: b r y g
// colours, B a baby in blue, # metal, f a fire bubble, X death, i ice holding
// blue, o a cannon of the first slot, '.' nothing.
inline Board Draw(const std::vector<std::string>& rows) {
    const int mapSizeY = static_cast<int>(rows.size()) - 1;
    Board board(mapSizeY);
    for (int r = 0; r <= mapSizeY; ++r)
        for (int x = 0; x < static_cast<int>(rows[r].size()); ++x) {
            Piece p;
            switch (rows[r][x]) {
                case 'b':
                    p.type = Const::Normal_Blue;
                    break;
                case 'r':
                    p.type = Const::Normal_Red;
                    break;
                case 'y':
                    p.type = Const::Normal_Yellow;
                    break;
                case 'g':
                    p.type = Const::Normal_Green;
                    break;
                case 'B':
                    p = Piece{Const::Normal_Blue, Const::Baby, -1};
                    break;
                case '#':
                    p.type = Const::Metal;
                    break;
                case 'f':
                    p.type = Const::FireBall;
                    break;
                case 'X':
                    p.type = Const::Death;
                    break;
                case 'i':
                    p = Piece{Const::Ice, 0, Const::Normal_Blue};
                    break;
                case 'o':
                    p.type = Const::Cannon78;
                    break;
                default:
                    continue;
            }
            board.Set({x, mapSizeY - r}, p);
        }
    return board;
}

}  // namespace levelgentest
