#include "services/ProgressKeys.hpp"

#include <gtest/gtest.h>

// Saved games and recorded replays hold these names: their text is fixed.
TEST(ProgressKeys, SpellTheStoredNames) {
    struct Case {
        std::string made, stored;
    };
    const Case cases[] = {
        {ProgressKeys::LevelStar(1), "LevelStar-1"},
        {ProgressKeys::LevelStar(230), "LevelStar-230"},
        {ProgressKeys::LevelHighScore(7), "LevelHighScore-7"},
        {ProgressKeys::LevelUnlocked(2), "LevelUnlocked-2"},
        {ProgressKeys::LevelUnlocked(231), "LevelUnlocked-231"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.made, c.stored);
}
