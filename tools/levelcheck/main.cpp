// levelcheck: plays every level with the game's bot, headless, through the
// real game, and tunes each level's shots and star thresholds so that the
// difficulty curve holds. See README.md beside this file.
#include "levelcheck/CheckOptions.hpp"
#include "levelcheck/Checks.hpp"

int main(int argc, char** argv) {
    levelcheck::CheckOptions options;
    const int parsed = levelcheck::ParseCheckOptions(argc, argv, options);
    if (parsed >= 0) return parsed;
    return options.quick ? levelcheck::QuickCheck(options) : levelcheck::FullCheck(options);
}
