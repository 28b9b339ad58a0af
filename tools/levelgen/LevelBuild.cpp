#include "LevelBuild.hpp"

#include <algorithm>

#include "BoardCheck.hpp"
#include "Colouring.hpp"
#include "Effort.hpp"
#include "Estimate.hpp"
#include "Layout.hpp"
#include "Tutorials.hpp"
#include "leveldata/BubbleKinds.hpp"
#include "leveldata/Const.hpp"

namespace levelgen {

namespace {

constexpr int kAttempts = 200;
// After this many failed draws a level takes turns with other families.
constexpr int kFallbackAfter = 60;
// After this many boards too long for a person, the next are drawn two rows
// lower, down to the lowest top row a level has.
constexpr int kLongDrawsPerStep = 6;
constexpr int kLowestTop = 6;
// After three times as many, each next step has a baby fewer, down to this.
constexpr int kFewestBabiesWhenLong = 3;
// After four times as many, each next step colours the board in the larger
// groups of an easier level (a hardness this much lower) and leaves out a
// hazard.
constexpr double kEasierGroupsStep = 0.35;
// A cannon fires at most this many shots later than its level's hardness says.
constexpr int kMostSlowerCannons = 4;

// How often the level checker sent a level's board back: it found it too
// long for a person in the game (the median win past the level's most
// shots; the playouts leave out the hazards and the figures) or outside the
// level's band whatever its shots. Such a level draws its boards from
// another stream of draws, once for every time it was sent back, and from
// the second time on with a baby fewer each time (down to
// kFewestBabiesWhenLong): what stayed too long or too hard was the digging.
int TimesSentBack(int level) {
    switch (level) {
        case 208:  // a tall checkerboard with cannons and clouds, three times
        case 150:  // babies deep in cloud islands: seldom won, then long, twice,
                   // then behind metal and spikes, seldom won again
            return 4;
        case 17:   // the three-lantern lesson, won nearly always, three times
        case 176:  // cannons beside slanted locks, then a long wave, then a hard one
        case 180:  // small islands with smoke, drains and cannons, three times
        case 202:  // a long checkerboard, a long butterfly, a longer one
            return 3;
        case 10:   // the hard level of the first ten, won nearly always, twice
        case 156:  // a long hourglass, then one with death bubbles seldom won
        case 228:  // a letter of metal, bumpers and cannons, then a hard pyramid
            return 2;
        case 57:   // a metal wall with plus figures
        case 108:  // a long metal wall with ice and bumpers
        case 123:  // cloud islands with bumpers and death bubbles
        case 163:  // islands under a metal shelf, locks and smoke
        case 165:  // an hourglass of spikes and bumpers
        case 183:  // a long metal wall
        case 190:  // a hard funnel with death bubbles and cannons
        case 191:  // a low easy board won too seldom
        case 199:  // islands with cannons
        case 212:  // a checkerboard of spikes and smoke
        case 220:  // cannons, locks and element bubbles on a hard zigzag
            return 1;
        default:
            return 0;
    }
}

// Of two boards too long for a person, whether `a` is the shorter: more
// playouts won within the level's most shots, else playouts that take fewer
// shots, else fewer babies left at their end, else fewer bubbles.
bool Shorter(const BuiltLevel& a, const BuiltLevel& b) {
    if (a.person.wins != b.person.wins) return a.person.wins > b.person.wins;
    if (a.person.medianShots != b.person.medianShots)
        return a.person.medianShots < b.person.medianShots;
    if (a.person.babiesLeft != b.person.babiesLeft)
        return a.person.babiesLeft < b.person.babiesLeft;
    return a.file.bubbles.size() < b.file.bubbles.size();
}

// Takes from the plan the hazard that most lengthens a level for a person
// (cannons adding bubbles, smoke and question bubbles hiding colours, death
// bubbles ending a run, spikes and drains wasting shots), never one the
// level brings in, and never its last kind.
void DropAHazard(LevelPlan& plan) {
    if (plan.kinds.size() <= 1) return;
    for (Kind k : {Kind::Cannon, Kind::Smoke, Kind::Question, Kind::Death, Kind::Spike,
                   Kind::LanternDrain}) {
        const auto at = std::find(plan.kinds.begin(), plan.kinds.end(), k);
        if (at == plan.kinds.end() || plan.Introduces(k)) continue;
        plan.kinds.erase(at);
        return;
    }
}

bool Has(const Board& board, bool (*match)(const Piece&)) {
    for (Cell c : board.Occupied())
        if (match(board.At(c))) return true;
    return false;
}

std::vector<int> Boosters(int level, const Board& board) {
    std::vector<int> codes = CoreBoosters(level);
    // Each anti-booster only where its bad bubble is.
    if (Has(board, [](const Piece& p) { return p.sub == Const::Badboon; }))
        codes.push_back(Const::suiType_AntiBadboon);
    for (const leveldata::BubbleKind& kind : leveldata::kBubbleKinds) {
        if (kind.antiBooster == 0) continue;
        for (Cell c : board.Occupied())
            if (board.At(c).type == kind.id) {
                codes.push_back(kind.antiBooster);
                break;
            }
    }
    return codes;
}

LevelFile FileFor(const LevelPlan& plan, const Board& board, const LevelExtras& extras,
                  int pinnedColour) {
    LevelFile f;
    f.level = plan.level;
    const ShotEstimate e = EstimateShots(board, plan);
    f.moves = e.moves;
    f.stars = e.stars;
    f.gift = GiftTable(plan);
    f.extras = extras;
    f.suiTypes = Boosters(plan.level, board);
    const int step = LanternFillStep(plan, e.totalShots);
    for (int c : plan.lanterns) {
        if (c == Const::Normal_Red) f.bombFill = step;
        if (c == Const::Normal_Blue) f.horzFill = step;
        if (c == Const::Normal_Green) f.snakeFill = step;
        if (c == Const::Normal_Yellow) f.fireFill = step;
    }
    const auto [first, second] = ForcedColours(board, plan, pinnedColour);
    f.forcedFirst = first;
    f.forcedSecond = second;
    for (Cell c : board.Occupied()) {
        const Piece& p = board.At(c);
        f.bubbles.push_back({c.x, c.y, p.type, p.sub, p.inner});
    }
    return f;
}

}  // namespace

std::string Signature(const LevelFile& file) {
    std::string s;
    for (const BubbleEntry& b : file.bubbles)
        s += std::to_string(b.x) + "," + std::to_string(b.y) + "," + std::to_string(b.type) + "," +
             std::to_string(b.sub) + "," + std::to_string(b.inner) + ";";
    return s;
}

std::optional<BuiltLevel> BuildLevel(const LevelPlan& planned, uint64_t seed,
                                     const std::set<std::string>& taken,
                                     const std::vector<Family>& fallbacks, std::string& why) {
    const std::vector<Island> pinnedIslands = PinnedIslands(planned.level);
    LevelPlan plan = planned;
    // A sound board that asks for too little work is kept in case no draw
    // asks for enough: the one asking the most is used then. One too long
    // for a person is kept in case no draw is short enough: the one the
    // person wins most often within the level's most shots (Shorter).
    std::optional<BuiltLevel> fallback, tooLong, fewShots;
    const int sentBack = TimesSentBack(plan.level);
    const uint64_t stream = static_cast<uint64_t>(sentBack) * kAttempts;
    if (sentBack > 1)
        plan.babies = std::max(std::min(plan.babies, kFewestBabiesWhenLong),
                               plan.babies - (sentBack - 1));
    int longDraws = 0;
    double groupHardness = plan.hardness;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Rng rng(Rng::Mix(seed, static_cast<uint64_t>(plan.level),
                         stream + static_cast<uint64_t>(attempt + 1)));
        LayoutRequest request;
        request.family = plan.family;
        if (attempt >= kFallbackAfter && pinnedIslands.empty() && !fallbacks.empty())
            request.family = fallbacks[attempt % fallbacks.size()];
        request.mapSizeY = plan.mapSizeY;
        request.pinnedIslands = pinnedIslands;
        if (plan.Uses(Kind::Cloud) && request.family != Family::CloudIslands)
            request.islandsWanted = plan.hardness > 0.6 ? 2 : 1;
        const std::optional<Layout> layout = MakeLayout(request, rng);
        if (!layout) {
            why = std::string("no usable ") + FamilyName(request.family) + " layout";
            continue;
        }

        Board board(plan.mapSizeY);
        ColourCells(board, layout->cells, plan.palette, layout->style, GroupSizesFor(groupHardness),
                    rng);
        for (Cell c : layout->wall) board.Set(c, Piece{Const::Metal, 0, -1});
        for (Cell c : layout->clouds) board.Set(c, Piece{Const::Cloud, 0, -1});

        CellSet reserved(board.geometry());
        const int pinnedColour = PinLessonCells(plan.level, board, reserved, plan.palette);
        LevelExtras extras;
        if (!PlaceSpecials(board, plan, reserved, extras, rng)) {
            why = "no room for the special bubbles";
            continue;
        }
        if (!PlaceBabies(board, plan, reserved, rng)) {
            why = "no room for the babies";
            continue;
        }
        SpreadColoursOverEdge(board, plan.palette, reserved);
        why = CheckBoard(board, plan);
        if (!why.empty()) continue;

        BuiltLevel built;
        built.file = FileFor(plan, board, extras, pinnedColour);
        if (taken.count(Signature(built.file))) {
            why = "the same board as an earlier level";
            continue;
        }
        if (plan.firstLesson && StraightShotWins(board, built.file.forcedFirst)) {
            why = "won by the first straight shot";
            continue;
        }
        built.family = request.family;
        built.plan = plan;
        built.kinds = KindsOnBoard(board);
        built.effort = GreedyEffort(board, Reach::Flood);
        if (built.effort.cost < plan.minEffort) {
            why = "too little work for the level";
            if (!fallback || built.effort.cost > fallback->effort.cost) fallback = std::move(built);
            continue;
        }
        // A board too long is known once enough playouts have failed.
        built.person =
            PlayAsPerson(board, extras.cannons, built.file.forcedFirst, built.file.forcedSecond,
                         rng.Next(), kPersonPlayouts, plan.mostShots,
                         kPersonPlayouts - plan.quickWins + 1);
        if (built.person.wins >= plan.quickWins && built.person.medianShots < plan.leastShots) {
            // Won before its lessons are seen: kept as a last resort, the
            // one a person takes longest over.
            why = "won in too few shots";
            if (!fewShots || built.person.medianShots > fewShots->person.medianShots)
                fewShots = std::move(built);
            continue;
        }
        if (built.person.wins >= plan.quickWins) return built;
        why = "too long for a person";
        if (!tooLong || Shorter(built, *tooLong)) tooLong = std::move(built);
        // Boards too long again and again: the next are drawn lower, their
        // cannons firing a shot later, after twice as many without the
        // colour a harder tenth has more, after three times with a baby
        // fewer, after four in larger groups and with a hazard fewer.
        if (++longDraws % kLongDrawsPerStep == 0 && plan.mapSizeY > kLowestTop)
            plan.mapSizeY -= 2;
        if (longDraws % kLongDrawsPerStep == 0 && plan.Uses(Kind::Cannon) &&
            plan.slowerCannons < kMostSlowerCannons)
            ++plan.slowerCannons;
        if (longDraws % (2 * kLongDrawsPerStep) == 0 &&
            static_cast<int>(plan.palette.size()) > PlainColourCount(plan.level) &&
            plan.palette.size() > plan.lanterns.size())
            plan.palette.pop_back();
        if (longDraws % (3 * kLongDrawsPerStep) == 0 && plan.babies > kFewestBabiesWhenLong)
            --plan.babies;
        if (longDraws % (4 * kLongDrawsPerStep) == 0) {
            groupHardness -= kEasierGroupsStep;
            DropAHazard(plan);
        }
    }
    if (fewShots) return fewShots;
    return tooLong ? tooLong : fallback;
}

}  // namespace levelgen
