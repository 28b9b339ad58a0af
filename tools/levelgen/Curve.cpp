#include <algorithm>
#include <array>
#include <initializer_list>

#include "LevelPlan.hpp"
#include "Rng.hpp"
#include "levelcheck/LevelLength.hpp"
#include "leveldata/Const.hpp"

namespace levelgen {

namespace {

struct Point final {
    int level;
    double value;
};

// Piecewise linear through the points (sorted by level): plain arithmetic, so
// every machine computes the same curve.
double Interpolate(std::initializer_list<Point> points, int level) {
    const Point* previous = points.begin();
    if (level <= previous->level) return previous->value;
    for (const Point& p : points) {
        if (level <= p.level) {
            const double t = double(level - previous->level) / double(p.level - previous->level);
            return previous->value + (p.value - previous->value) * t;
        }
        previous = &p;
    }
    return previous->value;
}

int RoundToInt(double v) {
    return static_cast<int>(v + 0.5);
}

// The lanterns of the lesson levels, as their arrows point: 5 and 7 red, 8
// green, 10 red and green, 15 blue, 17 red, green and blue, 18 yellow; the
// levels between use the lanterns met so far.
const std::vector<int>* LessonLanterns(int level) {
    static const std::vector<int> table[] = {{1}, {1},    {1},    {3}, {1},    {1, 3},    {3},
                                             {1}, {1, 3}, {3, 1}, {0}, {1, 0}, {1, 3, 0}, {2}};
    if (level < 5 || level > 18) return nullptr;
    return &table[level - 5];
}

// Lantern colours in the order the lessons bring them.
int LanternsKnown(int level) {
    if (level >= 18) return 4;
    if (level >= 15) return 3;
    if (level >= 8) return 2;
    return level >= 5 ? 1 : 0;
}

constexpr int kLanternOrder[4] = {1, 3, 0, 2};  // red, green, blue, yellow

bool Contains(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

std::vector<int> ChooseLanterns(int level, double hardness, Tooth tooth, int colours, Rng& rng) {
    if (const std::vector<int>* lesson = LessonLanterns(level)) return *lesson;
    const int known = LanternsKnown(level);
    if (known == 0) return {};
    // A few levels go without, for variety; never a hard one.
    if (tooth != Tooth::Hard && rng.Chance(0.1)) return {};
    int count = RoundToInt(1 + hardness * 2.6 + rng.Between(-0.5, 0.5));
    count = std::clamp(count, 1, std::min(known, colours));
    std::vector<int> pool(kLanternOrder, kLanternOrder + known);
    rng.Shuffle(pool);
    pool.resize(count);
    return pool;
}

std::vector<int> ChoosePalette(int level, const std::vector<int>& lanterns, int count, Rng& rng) {
    std::vector<int> palette = lanterns;
    std::vector<int> basic = {Const::Normal_Blue, Const::Normal_Red, Const::Normal_Yellow,
                              Const::Normal_Green};
    rng.Shuffle(basic);
    for (int c : basic)
        if (static_cast<int>(palette.size()) < std::min(count, 4) && !Contains(palette, c))
            palette.push_back(c);
    if (count == 6) {
        palette.push_back(Const::Normal_Pink);
        palette.push_back(Const::Normal_Gray);
    } else if (count == 5) {
        palette.push_back(rng.Chance(0.5) ? Const::Normal_Pink : Const::Normal_Gray);
    } else if (level >= 60 && rng.Chance(0.3)) {
        // Late four-colour levels sometimes trade a colour without a lantern
        // for one of the two late colours.
        for (int& c : palette)
            if (!Contains(lanterns, c)) {
                c = rng.Chance(0.5) ? Const::Normal_Pink : Const::Normal_Gray;
                break;
            }
    }
    return palette;
}

// Kinds on a level: a kind's own level shows it alone; later levels mix the
// kinds met so far, the newest first and then those unused the longest.
std::vector<Kind> ChooseKinds(const LevelPlan& plan, std::array<int, kKindCount>& lastUsed,
                              bool lessonLevel, Rng& rng) {
    std::vector<Kind> kinds;
    for (const KindInfo& info : AllKinds())
        if (info.introLevel == plan.level) kinds.push_back(info.kind);
    if (!kinds.empty() || plan.level <= 3) return kinds;

    const double h = plan.hardness;
    int count = plan.level < 12   ? 1
                : plan.level < 25 ? 1 + (h > 0.2 ? 1 : 0)
                                  : RoundToInt(1 + h * 3.6);
    if (plan.tooth == Tooth::Hard) ++count;
    if (plan.tooth == Tooth::Easy) --count;
    if (lessonLevel) count = 1;  // the lesson is about its lantern or booster
    count = std::clamp(count, 1, 5);

    auto usable = [&](const KindInfo& info) {
        if (info.introLevel >= plan.level) return false;
        if ((info.kind == Kind::LanternFill || info.kind == Kind::LanternDrain) &&
            plan.lanterns.empty())
            return false;
        for (Kind k : kinds)
            if (k == info.kind) return false;
        return true;
    };
    // Reinforce a kind met in the last few levels.
    for (const KindInfo& info : AllKinds())
        if (static_cast<int>(kinds.size()) < count && usable(info) &&
            plan.level - info.introLevel <= 3)
            kinds.push_back(info.kind);
    while (static_cast<int>(kinds.size()) < count) {
        double total = 0;
        std::vector<std::pair<Kind, double>> weighted;
        for (const KindInfo& info : AllKinds()) {
            if (!usable(info)) continue;
            const double idle = std::min(40, plan.level - lastUsed[static_cast<int>(info.kind)]);
            weighted.push_back({info.kind, idle * idle});
            total += idle * idle;
        }
        if (weighted.empty()) break;
        double pick = rng.Unit() * total;
        Kind chosen = weighted.back().first;
        for (const auto& [kind, weight] : weighted) {
            if (pick < weight) {
                chosen = kind;
                break;
            }
            pick -= weight;
        }
        kinds.push_back(chosen);
    }
    return kinds;
}

// Shapes that fill most of the board, and shapes with much room between their parts.
bool IsDense(Family f) {
    switch (f) {
        case Family::Rows:
        case Family::Checkerboard:
        case Family::Wave:
        case Family::MetalWall:
        case Family::Zigzag:
        case Family::Butterfly:
        case Family::Funnel:
        case Family::Arch:
        case Family::CloudIslands:
            return true;
        default:
            return false;
    }
}

// The lessons that point at a board cell need a full board around it.
bool PinnedFamily(int level, Family& family) {
    switch (level) {
        case 1:
            family = Family::Pyramid;
            return true;
        case 6:
            family = Family::Wave;
            return true;
        case 9:
            family = Family::Checkerboard;
            return true;
        case 16:
            family = Family::CloudIslands;
            return true;
        default:
            return false;
    }
}

bool IsLessonLevel(int level) {
    for (int l : {5, 7, 8, 10, 12, 13, 14, 15, 17, 18, 22})
        if (l == level) return true;
    return false;
}

}  // namespace

const char* FamilyName(Family family) {
    static const char* names[kFamilyCount] = {
        "rows",          "pyramid",    "funnel", "diamond", "heart",    "columns",
        "cloud islands", "metal wall", "rings",  "zigzag",  "letter",   "checkerboard",
        "hourglass",     "wave",       "comb",   "arch",    "butterfly"};
    return names[static_cast<int>(family)];
}

bool FamilyFits(const LevelPlan& plan, Family f) {
    const int level = plan.level, mapSizeY = plan.mapSizeY;
    const Tooth tooth = plan.tooth;
    const bool quietLevel = plan.quiet;
    // The hard level of ten gets a full board, the easy one after it an open one.
    if (tooth == Tooth::Hard && !IsDense(f)) return false;
    if (tooth == Tooth::Easy && IsDense(f)) return false;
    switch (f) {
        case Family::Arch:
        case Family::Zigzag:
            return level >= 8;
        case Family::MetalWall:
            return level >= 12 && !quietLevel;
        case Family::CloudIslands:
            return level >= 17 && !quietLevel;
        case Family::Rings:
            return level >= 20 && mapSizeY >= 8;
        case Family::Butterfly:
            return level >= 25 && mapSizeY >= 10;
        case Family::Letter:
            return level >= 30 && mapSizeY >= 10;
        default:
            return true;
    }
}

bool LevelPlan::Uses(Kind kind) const {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

Tooth ToothOf(int level) {
    if (level <= 3) return Tooth::Normal;
    if (level % 10 == 0) return Tooth::Hard;
    if (level % 10 == 1) return Tooth::Easy;
    return Tooth::Normal;
}

double Hardness(int level) {
    double h = Interpolate({{1, 0.0},
                            {10, 0.10},
                            {30, 0.22},
                            {60, 0.36},
                            {100, 0.52},
                            {150, 0.68},
                            {200, 0.82},
                            {230, 0.9}},
                           level);
    if (ToothOf(level) == Tooth::Hard) h += 0.14;
    if (ToothOf(level) == Tooth::Easy) h -= 0.08;
    return std::clamp(h, 0.0, 1.0);
}

int MinEffort(int level) {
    // The first levels may fall open; the harder tenth asks a little work.
    if (level <= 10) return ToothOf(level) == Tooth::Hard ? 8 : 0;
    int effort = level <= 50 ? 10 : 11;
    if (ToothOf(level) == Tooth::Hard) effort += 2;
    if (ToothOf(level) == Tooth::Easy) effort -= 1;
    return effort;
}

int QuickPersonWins(int) { return kPersonPlayouts / 2 + 1; }

int LeastPersonShots(int level) {
    // Level 1 teaches the match and then the babies: won at one stroke, its
    // second lesson showed as the level ended.
    return level == 1 ? 3 : 0;
}

int PersonPlayoutShots(int level) {
    // The playouts leave out the figures, smoke, question bubbles and the
    // lanterns; in the game a person takes about a third as many shots again.
    return levelcheck::MostMedianShots(level) * 3 / 4;
}

int ColourCount(int level) {
    if (level <= 15) return 3;
    const int lo = level <= 50 ? 3 : level <= 159 ? 4 : 5;
    const int hi = level < 30 ? 4 : level <= 50 ? 5 : 6;
    int n = PlainColourCount(level);
    if (ToothOf(level) == Tooth::Hard) ++n;
    if (ToothOf(level) == Tooth::Easy) --n;
    return std::clamp(n, lo, hi);
}

int PlainColourCount(int level) {
    // Five colours at most but on the harder tenths: a sixth colour makes a
    // board long for a person (more shots that match nothing).
    return level <= 15 ? 3 : level <= 50 ? 4 : 5;
}

int BabyCount(int level) {
    int n = RoundToInt(Interpolate(
        {{1, 1}, {6, 2}, {20, 3}, {50, 4}, {90, 5}, {230, 5}}, level));
    // The harder tenth has one more baby, but past level 50, where it has a
    // colour more too, both made it longer than a person plays.
    if (ToothOf(level) == Tooth::Hard && level <= 50) ++n;
    if (ToothOf(level) == Tooth::Easy) --n;
    return std::clamp(n, 1, 5);
}

// The lesson of the three lanterns at once: their one shot clears seven rows
// across the board, so its board is taller than those around it, for the
// blast to open it rather than win it.
constexpr int kThreeLanternLesson = 17;
constexpr int kThreeLanternRows = 12;

int MapSizeYFor(int level) {
    if (level == kThreeLanternLesson) return kThreeLanternRows;
    // No taller than twelve rows (fourteen on a harder tenth): a taller
    // board is more than a person plays in a few minutes.
    const double v = Interpolate({{1, 6}, {25, 8}, {55, 10}, {85, 12}, {230, 12}}, level);
    int n = 2 * RoundToInt(v / 2);
    if (ToothOf(level) == Tooth::Hard) n += 2;
    if (ToothOf(level) == Tooth::Easy) n -= 2;
    return std::clamp(n, 6, 14);
}

std::vector<int> CoreBoosters(int level) {
    std::vector<int> codes;
    if (level >= 12) codes.push_back(Const::suiType_Rainbow);
    if (level >= 13) codes.push_back(Const::suiType_SuperAim);
    if (level >= 14) codes.push_back(Const::suiType_SuperSwap);
    if (level >= 22) codes.push_back(Const::suiType_Dragon);
    return codes;
}

std::vector<LevelPlan> PlanLevels(uint64_t seed) {
    std::vector<LevelPlan> plans;
    std::array<int, kKindCount> lastUsed;
    lastUsed.fill(-40);
    std::array<int, kFamilyCount> familyUses{};
    std::vector<Family> recent;

    for (int level = 1; level <= kLevelCount; ++level) {
        Rng rng(Rng::Mix(seed, static_cast<uint64_t>(level), 0x504C414Eu));
        LevelPlan plan;
        plan.level = level;
        plan.tooth = ToothOf(level);
        plan.hardness = Hardness(level);
        plan.mapSizeY = MapSizeYFor(level);
        plan.babies = BabyCount(level);
        plan.minEffort = MinEffort(level);
        plan.mostShots = PersonPlayoutShots(level);
        plan.quickWins = QuickPersonWins(level);
        plan.leastShots = LeastPersonShots(level);
        plan.firstLesson = level == 1;
        const int colours = ColourCount(level);
        plan.lanterns = ChooseLanterns(level, plan.hardness, plan.tooth, colours, rng);
        plan.palette = ChoosePalette(level, plan.lanterns, colours, rng);

        const bool lessonLevel = IsLessonLevel(level);
        plan.kinds = ChooseKinds(plan, lastUsed, lessonLevel, rng);
        plan.quiet = lessonLevel;
        for (Kind k : plan.kinds) plan.quiet = plan.quiet || plan.Introduces(k);

        if (!PinnedFamily(level, plan.family)) {
            double best = 1e9;
            for (int f = 0; f < kFamilyCount; ++f) {
                const Family family = static_cast<Family>(f);
                if (!FamilyFits(plan, family) || familyUses[f] >= kMostLevelsPerFamily) continue;
                if (std::find(recent.begin(), recent.end(), family) != recent.end()) continue;
                const double score = familyUses[f] + rng.Unit() * 2.0;
                if (score < best) {
                    best = score;
                    plan.family = family;
                }
            }
        }
        // A wall is made of metal and islands hang from clouds.
        if (plan.family == Family::MetalWall && !plan.Uses(Kind::Metal))
            plan.kinds.push_back(Kind::Metal);
        if (plan.family == Family::CloudIslands && !plan.Uses(Kind::Cloud))
            plan.kinds.push_back(Kind::Cloud);

        for (Kind k : plan.kinds) lastUsed[static_cast<int>(k)] = level;
        ++familyUses[static_cast<int>(plan.family)];
        recent.push_back(plan.family);
        if (recent.size() > 3) recent.erase(recent.begin());
        plans.push_back(std::move(plan));
    }
    return plans;
}

}  // namespace levelgen
