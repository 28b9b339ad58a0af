/*
 * States what must hold for the results of loading level data, and stops the process at the first
 * rule that doesn't. CheckRefusal takes a failed load, CheckLevel a level's MapData and
 * CheckTutorials a list of tutorial items. They return nothing: coming back at all means that
 * every check passed. All of them go through Require.
 */
#include "Checks.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>

#include "leveldata/Const.hpp"
#include "leveldata/LevelBounds.hpp"
#include "leveldata/Utf8.hpp"

namespace fuzzcheck {

namespace {

// Both ends count as inside. NaN fails both comparisons, so it is refused too.
bool InRange(float v, float lo, float hi) {
    return v >= lo && v <= hi;
}

}  // namespace

// Unlike assert, this still works with NDEBUG defined. It doesn't return on failure, so later
// lines may rely on what was required before them.
void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

void CheckRefusal(const LoadResult& r, std::string_view file) {
    Require(!r.ok, "a refusal is not ok");
    Require(r.message.starts_with(std::string(file) + ": "), "the message names the file first");
    // The 2 is the colon and space: for "a.txt" the message must be longer than 7 bytes, so a bare
    // prefix fails.
    Require(r.message.size() > file.size() + 2, "the message says why");
    Require(r.message.size() < 1024, "the message is short");
    Require(IsValidUtf8(r.message, false), "the message is UTF-8 without controls");
}

void CheckLevel(const MapData& d) {
    using namespace leveldata;
    Require(d.targets[0] >= 0 && d.targets[0] <= d.targets[1] && d.targets[1] <= d.targets[2],
            "star scores are 0 or more and do not fall");
    Require(d.moves >= kMinMoves && d.moves <= kMaxMoves, "shots within bounds");
    for (float f : {d.bombFill, d.horzFill, d.snakeFill, d.fireFill})
        Require(InRange(f, 0, kMaxFill), "fill rates within 0 to 1");

    std::set<std::pair<int, int>> cells;
    int babies = 0, top = 0;
    std::vector<int> colours;
    for (const IntegerList& e : d.bubbleData) {
        // Must come before the reads below, which index all five numbers.
        Require(e.arrays.size() == 5, "five numbers a bubble");
        const int x = e.arrays[0], y = e.arrays[1], type = e.arrays[2], sub = e.arrays[3],
                  inner = e.arrays[4];
        Require(y >= 0 && y <= kMaxRow, "rows within bounds");
        Require(x >= 0 && x < kColumns, "columns within the walls");
        Require(cells.insert({x, y}).second, "one bubble a cell");
        Require(IsLevelBubbleType(type), "known bubble types");
        Require(sub == 0 || IsFigure(sub), "known figures");
        Require(IsInnerColour(inner), "inner colours are colours");
        babies += sub == Const::Baby;
        top = std::max(top, y);
        // Collects colours in order of first appearance, a bubble's type before its inner colour.
        // If 1, 2 and 3 are normal, bubbles of (2, 3) and (3, 1) give 2, 3, 1. A set would lose
        // this order, which the comparison with normalList needs.
        for (int c : {type, inner})
            if (Const::isNormal(c) && std::find(colours.begin(), colours.end(), c) == colours.end())
                colours.push_back(c);
    }
    // This is a row index, not a count: rows 0 to 9 give 9. With no bubbles, top stays 0.
    Require(d.mapSizeY == top, "mapSizeY is the highest row");
    Require(d.target == babies, "the target counts the babies");
    Require(d.normalList == colours, "normalList holds the level's colours in order");

    Require(d.canon.size() == 6, "six cannon slots");
    for (const IntegerList& slot : d.canon) {
        // Two numbers are range and interval; up to six colours may follow, or none.
        Require(slot.arrays.size() >= 2 && slot.arrays.size() <= 8, "a slot's numbers");
        Require(slot.arrays[0] >= 0 && slot.arrays[0] <= kMaxCannonRange, "cannon range");
        Require(slot.arrays[1] >= 0 && slot.arrays[1] <= kMaxCannonFreq, "cannon interval");
        for (size_t i = 2; i < slot.arrays.size(); ++i)
            Require(Const::isNormal(slot.arrays[i]), "cannon colours are colours");
    }
    Require(d.randomlist.size() <= kRandomRows, "random rows within bounds");
    for (const IntegerList& row : d.randomlist) {
        Require(row.arrays.size() <= 6, "a random row's colours");
        for (int c : row.arrays) Require(Const::isNormal(c), "random colours are colours");
    }
    std::set<int> codes;
    // A repeated code makes insert report false, which fails the check.
    for (int code : d.suiTypes)
        Require(IsBoosterCode(code) && codes.insert(code).second, "booster codes, each once");
    for (int forced : {d.forcedFirstBubble, d.forcedSecondBubble})
        Require(Const::isNormal(forced) || forced == 4, "forced colours are shooter colours");
}

void CheckTutorials(const std::vector<TutorialItem>& items) {
    using namespace leveldata;
    for (const TutorialItem& t : items) {
        // Compared as a number because an enum can hold a value that has no enumerator.
        const int appear = static_cast<int>(t.tutorialAppear);
        const int dismiss = static_cast<int>(t.dismissMethod);
        Require(appear >= 0 && appear <= 8, "known moments");
        Require((dismiss >= 0 && dismiss <= 2) || (dismiss >= 11 && dismiss <= 13),
                "known dismissals");
        Require(t.world >= 1 && t.world <= kWorlds, "worlds within bounds");
        Require(t.level >= 1 && t.level <= kLevelsPerWorld, "levels within a world");
        Require(InRange(t.xloc, -kMaxTutorialPlace, kMaxTutorialPlace) &&
                    InRange(t.yloc, -kMaxTutorialPlace, kMaxTutorialPlace),
                "places near the screen");
        for (const TutorialArrowItem& a : t.tutorialArrows) {
            const int direction = static_cast<int>(a.direction);
            Require(direction >= 0 && direction <= 3, "known directions");
            Require(InRange(a.xloc, -kMaxTutorialPlace, kMaxTutorialPlace) &&
                        InRange(a.yloc, -kMaxTutorialPlace, kMaxTutorialPlace),
                    "arrow places near the screen");
        }
    }
}

}  // namespace fuzzcheck
