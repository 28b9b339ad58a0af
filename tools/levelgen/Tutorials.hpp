#pragma once
// The tutorial list: one lesson for each level whose tutorial arrow the game
// places, and one for each level that brings a new kind of bubble; and the
// board cells those lessons point at.
#include <string>
#include <vector>

#include <optional>

#include "Board.hpp"
#include "Kinds.hpp"
#include "Layout.hpp"
#include "LevelFile.hpp"

namespace levelgen {

struct LessonArrow final {
    int direction = 0;  // 0 up, 1 down, 2 left, 3 right: the way the arrow points
    std::string hudAnchor;
    std::string buttonOverride;
    double xloc = 0;
    double yloc = 0;
};

struct Lesson final {
    int level = 0;
    int appear = 0;   // TutorialAppear
    int dismiss = 1;  // DismissMethod
    bool fillBomb = false, fillHorz = false, fillFirework = false, fillSnake = false;
    std::string sui;  // the free booster, by its tutorial name
    std::string text;
    std::vector<LessonArrow> arrows;
    std::optional<Kind> newKind;  // the kind the lesson shows, on its level's board
};

// The lessons; `levels` (level n at n - 1) gives a lesson about a new kind
// an arrow entry at the lowest bubble of that kind. The game places arrows
// only for the levels of its own table, but an entry with an arrow is what
// makes the presenter wait for the dismissal and then hide the lesson.
std::vector<Lesson> Lessons(const std::vector<LevelFile>& levels);

// Islands a lesson points at (level 16's cloud), on the left half.
std::vector<Island> PinnedIslands(int level);

// Puts what a lesson points at into its cells (level 1's colour bubble at
// (5, 1), level 6's ice at (6, 3), level 9's lock at (8, 3)), mirrored, with
// nothing under them so a shot can reach them; the cells go into `reserved`.
// Returns the colour the level's first shot should have, or -1.
int PinLessonCells(int level, Board& board, CellSet& reserved, const std::vector<int>& palette);

}  // namespace levelgen
