#pragma once
// What the loader accepts in the level and tutorial files, beyond "it parses":
// every number within the range it has a meaning in, every identifier one the
// game knows. A file that breaks a bound is refused like one that does not
// parse (the message names the file, the key and the text), so nothing the
// game cannot show or play reaches the board.
//
// - A file: at most 4 MiB, 25 times the largest shipped level; this bounds
//   what one file can make the loader allocate.
// - "@grid_x": 0 to 11, the twelve columns between the walls, on every row:
//   the board builds column 11 of an odd row too (half a column further
//   right, against the right wall), so a file may hold it.
// - "@grid_y": 0 to 99. Four times the tallest shipped level (24 rows); the
//   opening pan over the board (0.15 s a row) stays under 15 s.
// - One bubble a cell: a second one could never be placed.
// - "@typeID": an identifier the game has a picture for, or a random
//   placeholder (the rows of BubbleKinds.hpp). "@normalBubbleSubType": 0 or a
//   figure (14, 15, 51, 62).
//   "@dataValue": -1, a normal colour or a random placeholder.
// - "@remainingBubble": -9 to 990. A level starts with 10 shots more, so 1 to
//   1000: it can be played, and it ends.
// - "@star1" to "@star3": 0 or more, none below the one before.
// - Fill rates: 0 to 1, the share of a lantern one popped bubble fills.
// - "@cannonFreq": 0 to 1000 shots between firings (0 and 1 fire on every
//   shot; a wait longer than any level's shots never fires). "@cannonRange":
//   0 to 99, kept but not read by the game.
// - Switches: "0" (off) or "1" (on); anything else is a typing mistake.
// - "@randomPinkChance": at most 13 elements, a row per random placeholder.
// - "@suiType": booster codes 2, 3, 5, 45 to 48, each once.
// - "@giftBubbleDatabase": at most four sections (gifts 65 to 68) of
//   first|second|switch entries naming a type the game can show (with a
//   figure).
// - Every key once per object: a reader would silently keep one of the two.
// - Tutorials: "@world" 1 to 23 and "@level" 1 to 10 (the 230 levels, ten to
//   a world); "@tutorialAppear", "@dismissMethod" and "@direction" values of
//   their enumerations; "@xloc" and "@yloc" of tutorials and arrows -100 to
//   100, places on or near the screen (about 10 units across).
//
// A UTF-8 byte-order mark at the start of a file is skipped.
#include <array>
#include <cstddef>

#include "leveldata/BubbleKinds.hpp"
#include "leveldata/Const.hpp"

namespace leveldata {

constexpr size_t kMaxFileBytes = 4u << 20;

constexpr int kColumns = 12;
constexpr int kMaxRow = 99;

constexpr int kExtraShots = 10;  // the shots every level starts with beyond its own
constexpr int kMaxShots = 1000;
constexpr int kMinMoves = 1 - kExtraShots;
constexpr int kMaxMoves = kMaxShots - kExtraShots;

constexpr float kMaxFill = 1.0f;
constexpr int kMaxCannonFreq = kMaxShots;
constexpr int kMaxCannonRange = 99;
constexpr size_t kRandomRows = 13;
constexpr size_t kGiftSections = 4;

constexpr int kWorlds = 23;
constexpr int kLevelsPerWorld = 10;
constexpr float kMaxTutorialPlace = 100.0f;

// Identifiers the game has a picture for.
constexpr bool IsShownType(int id) {
    const BubbleKind* kind = FindKind(id);
    return kind && kind->load == KindLoad::Shown;
}
// "@typeID": a placeholder becomes a colour when the board is built.
constexpr bool IsLevelBubbleType(int id) {
    return FindKind(id) != nullptr;
}
// "@normalBubbleSubType" and the figure of a gift entry.
constexpr bool IsFigure(int id) {
    return FindFigure(id) != nullptr;
}
constexpr bool IsInnerColour(int id) {
    return id == -1 || Const::isNormal(id) || Const::isRandomID(id);
}
constexpr bool IsBoosterCode(int code) {
    for (int c : Const::suiTypes)
        if (c == code) return true;
    return false;
}

}  // namespace leveldata
