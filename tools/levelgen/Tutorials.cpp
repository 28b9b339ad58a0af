/*
 * Builds the tutorial lessons and shapes the board cells that some of them point at. The work
 * falls into two stages: PinnedIslands and PinLessonCells supply or set pieces for a board, and
 * Lessons later reads the finished levels to add the arrows still left to find. The two stages
 * share no variables, only coordinates: a cell given to BoardArrow in Lessons has to match the
 * cell pinned for that level, as with (5, 1), (6, 3), (8, 3) and (8, 2). Moving one without the
 * other leaves an arrow pointing at the wrong bubble.
 */
#include "Tutorials.hpp"

#include <deque>

#include "Pieces.hpp"
#include "Specials.hpp"
#include "leveldata/Const.hpp"
#include "leveldata/Direction.hpp"
#include "leveldata/DismissMethod.hpp"
#include "leveldata/TutorialAppear.hpp"

namespace levelgen {

namespace {

// LessonArrow holds its direction as a plain int that goes into the tutorial list as a number, so
// the enum is converted once here.
constexpr int kUp = static_cast<int>(Direction::up);
constexpr int kDown = static_cast<int>(Direction::down);
constexpr int kLeft = static_cast<int>(Direction::left);
constexpr int kRight = static_cast<int>(Direction::right);

int Appear(TutorialAppear a) {
    return static_cast<int>(a);
}
int Dismiss(DismissMethod d) {
    return static_cast<int>(d);
}

// Base for most lessons: it starts after the ready-go and ends on a click. Callers change appear
// or dismiss afterwards where a lesson needs something else. newKind stays empty, so a lesson made
// here directly never gets an arrow from the search at the end of Lessons.
Lesson Look(int level, std::string text, std::vector<LessonArrow> arrows = {}) {
    Lesson l;
    l.level = level;
    l.appear = Appear(TutorialAppear::afterReadyGo);
    l.dismiss = Dismiss(DismissMethod::afterClick);
    l.text = std::move(text);
    l.arrows = std::move(arrows);
    return l;
}

// Takes grid coordinates, the same ones BubbleEntry uses, and widens them to the doubles that
// LessonArrow stores. The arrow points up at the cell.
LessonArrow BoardArrow(int x, int y) {
    return {kUp, "Board", "", static_cast<double>(x), static_cast<double>(y)};
}

// A lesson about a new kind; one without an arrow of its own gets one at the
// kind's lowest bubble once the boards are made.
Lesson AboutKind(int level, Kind kind, std::string text, std::vector<LessonArrow> arrows = {}) {
    Lesson l = Look(level, std::move(text), std::move(arrows));
    // This is what makes the last loop in Lessons consider the entry.
    l.newKind = kind;
    return l;
}

// The arrow sits left of the red and blue lanterns and right of the green
// and yellow ones, pointing at them.
LessonArrow LanternArrow(int colour) {
    switch (colour) {
        case Const::Normal_Red:
            return {kRight, "LanternRed", "", 0, 0};
        case Const::Normal_Blue:
            return {kRight, "LanternBlue", "", 0, 0};
        case Const::Normal_Green:
            return {kLeft, "LanternGreen", "", 0, 0};
        // Yellow lands here, and so would any colour without a case above.
        default:
            return {kLeft, "LanternYellow", "", 0, 0};
    }
}

// A lantern lesson is two entries: when the first throw ends the lanterns are
// filled for free (laternFill), then the arrows point at them until they are
// used (afterFirstThrow; the game shows arrows only for that entry).
void LanternLesson(std::vector<Lesson>& out, int level, std::vector<int> colours,
                   std::string fillText, std::string useText) {
    Lesson fill;
    fill.level = level;
    fill.appear = Appear(TutorialAppear::laternFill);
    fill.dismiss = Dismiss(DismissMethod::laternToFill);
    for (int c : colours) {
        // Each flag is or-ed with its old value, so a later colour cannot reset an earlier one:
        // {Red, Green} ends with fillBomb and fillSnake set and the other two false.
        fill.fillBomb = fill.fillBomb || c == Const::Normal_Red;
        fill.fillHorz = fill.fillHorz || c == Const::Normal_Blue;
        fill.fillFirework = fill.fillFirework || c == Const::Normal_Yellow;
        fill.fillSnake = fill.fillSnake || c == Const::Normal_Green;
    }
    // Copied before any text is set, so both entries share the level, the fill flags and the
    // laternToFill dismissal, and differ in appear, text and arrows.
    Lesson use = fill;
    fill.text = std::move(fillText);
    out.push_back(fill);
    use.appear = Appear(TutorialAppear::afterFirstThrow);
    use.text = std::move(useText);
    // One arrow for each colour, in list order: {Red, Green} gives LanternRed pointing right, then
    // LanternGreen pointing left.
    for (int c : colours) use.arrows.push_back(LanternArrow(c));
    out.push_back(use);
}

// `sui` and `button` are separate because the two names can differ: level 13 grants
// "PrecisionReticle" but its arrow names the button "SuperAim".
Lesson Booster(int level, std::string sui, std::string button, std::string text) {
    Lesson l = Look(level, std::move(text), {{kDown, "BoosterBar", std::move(button), 0, 0}});
    l.sui = std::move(sui);
    return l;
}

// Empties every cell under `c` (its lower neighbours, theirs, and so on), so
// that a shot from below reaches it.
void ClearBelow(Board& board, Cell c) {
    // Breadth-first walk downwards. `c` itself keeps its bubble. A cell is cleared before it is
    // queued, so Has is false when a second neighbour reaches it and no cell is queued twice; that
    // also makes the loop end. Reserved cells are not consulted, so a piece that must survive
    // below `c` has to be set after this call.
    std::deque<Cell> queue{c};
    while (!queue.empty()) {
        const Cell at = queue.front();
        queue.pop_front();
        const auto n = Geometry::Neighbours(at);
        for (Cell below : {n[4], n[5]})
            if (board.geometry().IsValid(below) && board.Has(below)) {
                board.Clear(below);
                queue.push_back(below);
            }
    }
}

// Gives the colour already in the cell, so that pinning disturbs the board's pattern as little as
// possible. An empty cell, or a piece for which MatchColour is negative, falls back to the first
// palette colour; the palette must not be empty in that case.
int ColourAt(const Board& board, Cell c, const std::vector<int>& palette) {
    const int colour = board.Has(c) ? MatchColour(board.At(c)) : -1;
    return colour >= 0 ? colour : palette.front();
}

// Puts the same piece, colour included, into the cell and its mirror, and records both in
// `reserved`. The mirror does not keep a colour of its own.
void SetBoth(Board& board, CellSet& reserved, Cell c, const Piece& p) {
    for (Cell at : {c, Geometry::Mirror(c)}) {
        board.Set(at, p);
        reserved.Add(at);
    }
}

}  // namespace

// The lowest bubble of the kind (leftmost among equals).
std::optional<LessonArrow> ArrowAtKind(const LevelFile& file, Kind kind) {
    // Points into file.bubbles, so nothing is copied until the arrow is made. The comparisons are
    // strict: for matches at (4, 3), (6, 2) and (2, 2), the second wins by its lower y and the
    // third by its smaller x on the same row.
    const BubbleEntry* best = nullptr;
    for (const BubbleEntry& b : file.bubbles)
        if (ShowsKind(Piece{b.type, b.sub, b.inner}, kind) &&
            (!best || b.y < best->y || (b.y == best->y && b.x < best->x)))
            best = &b;
    // Without a match the lesson simply stays without an arrow.
    if (!best) return std::nullopt;
    return BoardArrow(best->x, best->y);
}

std::vector<Lesson> Lessons(const std::vector<LevelFile>& levels) {
    std::vector<Lesson> out;
    // PinLessonCells puts a bubble of the first shot's colour into (5, 1).
    out.push_back(Look(1, "Match 3 bubbles of one colour to pop them!", {BoardArrow(5, 1)}));
    Lesson babies = Look(1, "Free every baby dragon to win!");
    // Level 1 has two lessons; without this change both would carry the afterReadyGo trigger.
    babies.appear = Appear(TutorialAppear::afterFirstThrow);
    out.push_back(babies);
    out.push_back(Look(2, "These are your shots. Free the babies before they run out!",
                       {{kRight, "RemainingShots", "", 0, 0}}));
    Lesson swap = Look(3, "Tap the waiting bubble to swap it with the one you shoot next!",
                       {{kDown, "SwapArea", "", 0, 0}});
    // The lesson ends when the player does the swap, not on a click.
    swap.dismiss = Dismiss(DismissMethod::swapClick);
    out.push_back(swap);
    out.push_back(
        AboutKind(4, Kind::Metal, "Metal bubbles never pop. Pop what holds them and they fall!"));
    LanternLesson(out, 5, {Const::Normal_Red},
                  "Pop red bubbles to fill the red lantern, then tap it!",
                  "Tap the full red lantern to put fire on your next shot!");
    // Its own arrow keeps this lesson out of the search below, which would pick the lowest ice on
    // the board and not necessarily the one pinned at (6, 3).
    out.push_back(AboutKind(6, Kind::Ice,
                            "Ice keeps a colour inside: match it, or pop a bubble next to it!",
                            {BoardArrow(6, 3)}));
    LanternLesson(out, 7, {Const::Normal_Red}, "The red lantern is full again!",
                  "Fire burns every bubble around the spot where it lands!");
    LanternLesson(out, 8, {Const::Normal_Green},
                  "Pop green bubbles to fill the green lantern, then tap it!",
                  "Tap the green lantern: a vine grows up through the bubbles above!");
    // Names the lock's cell, the middle of the three pinned for level 9.
    out.push_back(AboutKind(9, Kind::LockRow,
                            "Pop a lock by matching its colour and its chains break open!",
                            {BoardArrow(8, 3)}));
    LanternLesson(out, 10, {Const::Normal_Red, Const::Normal_Green}, "Both lanterns are full!",
                  "Tap both lanterns to put fire and vine on one shot!");
    out.push_back(
        AboutKind(11, Kind::Spike, "Spikes burst a bubble that lands next to them alone!"));
    out.push_back(Booster(12, "RainbowBubble", "RainbowBubble",
                          "A free Rainbow bubble: it pops every colour it touches!"));
    out.push_back(Booster(13, "PrecisionReticle", "SuperAim",
                          "A free Super Aim: it shows the whole path of your shot!"));
    out.push_back(Booster(14, "BubbleQueue", "SuperSwap",
                          "A free Super Swap: a third bubble to swap through!"));
    LanternLesson(out, 15, {Const::Normal_Blue},
                  "Pop blue bubbles to fill the blue lantern, then tap it!",
                  "Water washes away the whole row where it lands!");
    // This cell is the mirror of the one in PinnedIslands, which lists the left half only.
    out.push_back(AboutKind(16, Kind::Cloud,
                            "Clouds hold bubbles up. Hit a cloud and what hangs from it falls!",
                            {BoardArrow(8, 2)}));
    LanternLesson(out, 17, {Const::Normal_Red, Const::Normal_Green, Const::Normal_Blue},
                  "Three lanterns are full!", "Tap all three lanterns for one huge blast!");
    LanternLesson(out, 18, {Const::Normal_Yellow},
                  "Pop yellow bubbles to fill the yellow lantern, then tap it!",
                  "A sun shot splits in three and bursts what it touches!");
    out.push_back(
        AboutKind(19, Kind::Question, "Question bubbles change colour after every shot!"));
    out.push_back(
        AboutKind(21, Kind::Element, "Hit a fire, water, leaf or sun bubble to set it off!"));
    out.push_back(Booster(22, "DragonBubble", "DragonEgg",
                          "A free Dragon Egg: it clears a wide band of the board!"));
    out.push_back(AboutKind(23, Kind::Bumper,
                            "Bumpers bounce your bubble away. Use them to reach tricky spots!"));
    out.push_back(AboutKind(24, Kind::Plus, "Pop a plus bubble to win two more shots!"));
    out.push_back(AboutKind(25, Kind::Gift, "Pop a bubble next to a gift to open it!"));
    out.push_back(AboutKind(26, Kind::Smoke,
                            "Smoke hides a colour now and then. Land next to it to blow it away!"));
    out.push_back(
        AboutKind(27, Kind::LanternFill, "Pop a lantern bubble to fill its lantern at once!"));
    out.push_back(AboutKind(28, Kind::Death,
                            "Never pop a skull bubble or land by it alone: drop it instead!"));
    out.push_back(
        AboutKind(31, Kind::Badboon, "Popping a badboon costs you two shots. Drop it instead!"));
    out.push_back(
        AboutKind(33, Kind::LanternDrain, "Landing next to a drain bubble empties your lanterns!"));
    out.push_back(AboutKind(35, Kind::Cannon,
                            "Cannons fire new bubbles every few shots. Drop them quickly!"));
    out.push_back(AboutKind(41, Kind::LockSlant,
                            "Locks can lie on a slant too: pop the lock to free its chains!"));
    // Runs last, when every lesson is in the list. Lessons with an arrow of their own are left
    // alone, and so are those beyond the levels passed in: with 20 levels, the one for level 21
    // gets no arrow. Lesson levels count from 1, hence the index level - 1.
    for (Lesson& l : out) {
        if (!l.newKind || !l.arrows.empty() || l.level > static_cast<int>(levels.size())) continue;
        if (auto arrow = ArrowAtKind(levels[l.level - 1], *l.newKind)) l.arrows.push_back(*arrow);
    }
    return out;
}

std::vector<Island> PinnedIslands(int level) {
    if (level != 16) return {};
    // Mirrored, this puts the cloud the lesson points at in (8, 2).
    return {Island{{{3, 2}}, {{2, 1}, {3, 1}, {3, 0}}}};
}

// The board must already be filled, because the pinned colours are read from it before they are
// written back. Giving the returned colour to the first shot is what makes the pinned group pop.
int PinLessonCells(int level, Board& board, CellSet& reserved, const std::vector<int>& palette) {
    switch (level) {
        case 1: {
            // A pair of the lesson's colour right above it: the first shot pops three.
            const Cell target{5, 1};
            const int colour = ColourAt(board, target, palette);
            // The pair at (5, 1) and (5, 2) needs just one more bubble of the colour to make
            // three.
            for (Cell c : {target, Cell{5, 2}}) SetBoth(board, reserved, c, Piece{colour, 0, -1});
            ClearBelow(board, target);
            return colour;
        }
        case 6: {
            const Cell target{6, 3};
            const int colour = ColourAt(board, target, palette);
            // The third field holds the colour inside the ice, and -1 in the plain bubbles of the
            // other cases. The same colour is returned, so the first shot matches it.
            SetBoth(board, reserved, target, Piece{Const::Ice, 0, colour});
            ClearBelow(board, target);
            ClearBelow(board, Geometry::Mirror(target));
            return colour;
        }
        case 9: {
            const std::vector<Cell> group = {{7, 3}, {8, 3}, {9, 3}};
            const Cell lock = group[1], above{8, 4};
            // The lock's own colour decides both the bubble above it and the first shot.
            const int colour = ColourAt(board, lock, palette);
            // All three cells get a plain bubble before SetLockGroup runs, so the group has no
            // gaps even if the board had holes there. The outer two keep their own colours where
            // they have one.
            for (Cell c : group)
                SetBoth(board, reserved, c, Piece{ColourAt(board, c, palette), 0, -1});
            // Lock and bubble above form a pair in one colour; the first shot is the third.
            SetBoth(board, reserved, lock, Piece{colour, 0, -1});
            SetBoth(board, reserved, above, Piece{colour, 0, -1});  // so the lock can pop
            SetLockGroup(board, group, Axis::Row, 1);
            std::vector<Cell> mirror;
            // Mirroring turns left into right, so the group is walked backwards to list the
            // mirrored cells from left to right again. The middle cell keeps index 1 either way.
            for (auto it = group.rbegin(); it != group.rend(); ++it)
                mirror.push_back(Geometry::Mirror(*it));
            SetLockGroup(board, mirror, Axis::Row, 1);
            // Clearing comes after the pieces are set and only goes downwards, so the row of the
            // group and the bubble above it stay.
            ClearBelow(board, lock);
            ClearBelow(board, Geometry::Mirror(lock));
            return colour;
        }
        // Other levels leave the board and `reserved` untouched.
        default:
            return -1;
    }
}

}  // namespace levelgen
