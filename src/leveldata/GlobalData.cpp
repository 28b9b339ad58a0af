/*
 * The level starts at 72, in puzzle mode; setting it checks nothing.
 */
#include "leveldata/GlobalData.hpp"

int GlobalData::Level = 72;
GlobalData::GameMode GlobalData::gameMode = GlobalData::GameMode::PUZZLE_MODE;

int GlobalData::GetCurrentLevel() {
    return Level;
}

void GlobalData::SetCurrentLevel(int lvl) {
    Level = lvl;
}
