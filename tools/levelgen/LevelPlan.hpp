#pragma once
// The design curve: what each of the 230 levels asks for before its board is
// drawn (README.md tells the same in words).
#include <cstdint>
#include <vector>

#include "Kinds.hpp"

namespace levelgen {

constexpr int kLevelCount = 230;

// The saw-tooth: the last level of every ten is harder, the one after easier.
enum class Tooth { Normal, Hard, Easy };

// Layout families; each has its own parameters, so no two boards repeat.
enum class Family {
    Rows,
    Pyramid,
    Funnel,
    Diamond,
    Heart,
    Columns,
    CloudIslands,
    MetalWall,
    Rings,
    Zigzag,
    Letter,
    Checkerboard,
    Hourglass,
    Wave,
    Comb,
    Arch,
    Butterfly,
};
constexpr int kFamilyCount = 17;
// No family shapes more levels than this.
constexpr int kMostLevelsPerFamily = 15;
// A person's playouts of each sound board (PersonPlayout.hpp).
constexpr int kPersonPlayouts = 9;
const char* FamilyName(Family family);

struct LevelPlan final {
    int level = 0;
    Tooth tooth = Tooth::Normal;
    double hardness = 0;        // 0 for the first level, up to 1
    int mapSizeY = 6;           // the top row; always even
    std::vector<int> palette;   // the level's colours, its lanterns' colours first
    std::vector<int> lanterns;  // lantern colours: 0 blue, 1 red, 2 yellow, 3 green
    int babies = 1;
    std::vector<Kind> kinds;  // special kinds the board shows
    Family family = Family::Rows;
    // A lesson's level, or one that brings a new kind: no walls, no islands.
    bool quiet = false;
    int minEffort = 0;  // the least greedy effort its board may ask for (Effort.hpp)
    // How long its board may be for a person: of kPersonPlayouts,
    // `quickWins` must win within `mostShots`.
    int mostShots = 0, quickWins = 0;
    // Shots added between two of a cannon's bubbles (its boards drawn
    // again and again too long).
    int slowerCannons = 0;
    // The first lesson: the match its arrow shows must not win the level
    // outright (a straight shot up with the first colour leaves a baby), its
    // babies sit halfway up, and the person's median playout takes at least
    // `leastShots`, so that the lesson after the first throw is seen.
    bool firstLesson = false;
    int leastShots = 0;

    bool Uses(Kind kind) const;
    bool Introduces(Kind kind) const { return InfoOf(kind).introLevel == level; }
};

// Whether a family may shape the plan's level: full boards for the harder
// tenth, open ones for the easier level after it, and each from its level on.
bool FamilyFits(const LevelPlan& plan, Family family);

// The curve's pieces, level by level.
Tooth ToothOf(int level);
double Hardness(int level);
int ColourCount(int level);
// The colours of the level's stretch, the saw-tooth aside.
int PlainColourCount(int level);
int BabyCount(int level);
int MapSizeYFor(int level);
// The least work a board may ask of a greedy player before its babies are
// free: past the first levels no board falls open in a shot or two.
int MinEffort(int level);
// The fewest shots a person's median playout may take: a few on the first
// level, whose lessons come before and after the first throw; none elsewhere.
int LeastPersonShots(int level);
// How many of the person's playouts must win within PersonPlayoutShots: more
// than half, so that the median win, once the shots are tuned, is short.
int QuickPersonWins(int level);
// The shots a playout may take: three quarters of the level's most median
// shots (levelcheck/LevelLength.hpp), the game's hazards being left out.
int PersonPlayoutShots(int level);
// Booster codes the bar offers from their lesson on; the anti-boosters are
// added by the board, only where their bad bubble is.
std::vector<int> CoreBoosters(int level);

// One plan per level, 1 to 230 in order, from the run's seed.
std::vector<LevelPlan> PlanLevels(uint64_t seed);

}  // namespace levelgen
