#pragma once
// The difficulty curve: the bot's win rate each level should have.
namespace levelcheck {

// Every tenth level is a harder one and the level after it an easier one.
enum class SawTooth { Plain, Hard, Easy };

SawTooth SawToothOf(int level);

// Win rates are fractions of a level's runs, 0 to 1.
struct WinBand final {
    double low = 0;     // fewest wins the level may have
    double high = 1;    // most wins it may have
    double target = 1;  // where tuning aims when the level lies outside

    bool Holds(double rate) const;
};

// Levels 1 to 10 win at least 95 %, 11 to 50 between 60 and 95 %, 51 on
// between 30 and 85 %. A tenth level keeps to the lower half of its
// stretch's band and the level after it to the upper half. The target
// slides from the easy side of the band to the hard side along a stretch.
WinBand BandForLevel(int level);

// The band of the level's whole stretch (1-10, 11-50, 51-230), halves and
// saw-tooth aside.
WinBand StretchBand(int level);

}  // namespace levelcheck
