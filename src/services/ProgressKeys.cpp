/*
 * Builds the store key of each progress value by appending the level number, unpadded, to a fixed
 * prefix.
 */
#include "services/ProgressKeys.hpp"

namespace ProgressKeys {

std::string LevelStar(int level) {
    return "LevelStar-" + std::to_string(level);
}
std::string LevelHighScore(int level) {
    return "LevelHighScore-" + std::to_string(level);
}
std::string LevelUnlocked(int level) {
    return "LevelUnlocked-" + std::to_string(level);
}

}  // namespace ProgressKeys
