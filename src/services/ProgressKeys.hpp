#pragma once
// The names under which a level's progress is kept in the player's store.
// Saved games and recorded replays hold these names, so their text never
// changes: "LevelStar-7", "LevelHighScore-7", "LevelUnlocked-8".
#include <string>

namespace ProgressKeys {

// The most stars ever earned on the level (0..3).
std::string LevelStar(int level);
// The score of the level's latest win.
std::string LevelHighScore(int level);
// 1 once the level may be played (level 1 always may, without a key).
std::string LevelUnlocked(int level);

}  // namespace ProgressKeys
