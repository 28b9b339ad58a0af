// The shipped level files and tutorial list (assets/mapdata, written by
// tools/levelgen), read with the game's own loader and held to the game's
// rules and to the design curve. levelgen --check (ctest levelgen_check)
// covers the generator's determinism and that these files are its output.
#include <gtest/gtest.h>
#include <simdjson.h>

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "leveldata/Const.hpp"
#include "leveldata/LogCapture.hpp"
#include "leveldata/MapDataList.hpp"

namespace {

// One bubble as a level file lists it. The field order matters, because Entries() fills the struct
// from a braced list and the board comparison copies the fields out in the same order.
struct Entry {
    int x, y, type, sub, inner;
};

// Turns the loader's raw number lists into named fields, keeping file order and any duplicates. A
// record must hold at least five numbers, in the order x, y, type, sub, inner.
std::vector<Entry> Entries(const MapData& d) {
    std::vector<Entry> entries;
    for (const IntegerList& b : d.bubbleData)
        entries.push_back({b.arrays[0], b.arrays[1], b.arrays[2], b.arrays[3], b.arrays[4]});
    return entries;
}

bool Contains(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

// The board of one level as the game lays it out: cell (x, y), odd rows
// shifted right by half a column.
class Grid {
public:
    // A second entry for the same cell overwrites the first, so the map ends up smaller than
    // bubbleData. The first board rule finds duplicates by that difference in size. Row mapSizeY
    // is the top row and row 0 the bottom one.
    explicit Grid(const MapData& d) : top_(d.mapSizeY) {
        for (const Entry& e : Entries(d)) cells_[{e.x, e.y}] = e;
    }
    // Returns null for an empty cell. The pointer leads into the grid's own map, so it is good
    // only while the Grid lives; map nodes do not move, so it can be kept in queues and compared
    // by address.
    const Entry* At(int x, int y) const {
        auto it = cells_.find({x, y});
        return it == cells_.end() ? nullptr : &it->second;
    }
    // Neighbours with the axis they lie on: 0 the row, 1 upper left to lower
    // right, 2 upper right to lower left.
    std::vector<std::pair<const Entry*, int>> Neighbours(const Entry& e) const {
        // p is 1 on an odd row, which moves the slanted neighbours one column right. Rows count
        // upwards, so y + 1 is the row above: cell (4, 2) touches (3, 3) and (4, 3) above it,
        // while (4, 3) touches (4, 4) and (5, 4).
        const int p = e.y & 1;
        const int cells[6][3] = {{e.x - 1, e.y, 0},     {e.x - 1 + p, e.y + 1, 1},
                                 {e.x + p, e.y + 1, 2}, {e.x + 1, e.y, 0},
                                 {e.x + p, e.y - 1, 1}, {e.x - 1 + p, e.y - 1, 2}};
        std::vector<std::pair<const Entry*, int>> out;
        // Empty cells are left out, so the result holds between zero and six pairs. The axis goes
        // along with the neighbour because chain partners depend on the direction as well as the
        // type.
        for (const auto& c : cells)
            if (const Entry* n = At(c[0], c[1])) out.push_back({n, c[2]});
        return out;
    }
    int Top() const { return top_; }
    const std::map<std::pair<int, int>, Entry>& Cells() const { return cells_; }

private:
    int top_;
    std::map<std::pair<int, int>, Entry> cells_;
};

// The board's chain partner table: pieces side by side on `axis` that open together.
bool Partners(int a, int b, int axis) {
    // Keyed by a piece's type and axis. A type appears under one axis only, so Partners(16, 19, 0)
    // is true and Partners(16, 19, 1) is false. The lists are symmetric: when a names b, b names a
    // too. Keep that when adding a type, or the search through a chain would depend on which end
    // it starts from.
    static const std::map<std::pair<int, int>, std::vector<int>> table = {
        {{16, 0}, {16, 19, 35, 38, 44, 47}}, {{19, 0}, {16, 35, 38}}, {{35, 0}, {16, 19, 35, 47}},
        {{38, 0}, {16, 19, 38, 44}},         {{44, 0}, {16, 38}},     {{47, 0}, {16, 35}},
        {{17, 1}, {17, 20, 36, 39, 45, 48}}, {{20, 1}, {17, 36, 39}}, {{36, 1}, {17, 20, 36, 48}},
        {{39, 1}, {17, 20, 39, 45}},         {{45, 1}, {17, 39}},     {{48, 1}, {17, 36}},
        {{18, 2}, {18, 21, 37, 40, 46, 49}}, {{21, 2}, {18, 37, 40}}, {{37, 2}, {18, 21, 37, 49}},
        {{40, 2}, {18, 21, 40, 46}},         {{46, 2}, {18, 40}},     {{49, 2}, {18, 37}}};
    auto it = table.find({a, axis});
    return it != table.end() && Contains(it->second, b);
}

// The types that may not sit in the top row. The rule about hanging bubbles uses this: the top row
// counts as held by itself, so a piece there has nothing above it whose loss would drop it.
bool MustFall(int type) {
    return type == Const::Metal || type == Const::Spike || type == Const::Death ||
           Const::isBumper(type) || Const::isGift(type) || Const::isCannon(type);
}

// The levels are loaded once for the whole suite and shared through static pointers, since parsing
// 230 files again before each test would be wasteful. The tests must treat this data as read-only,
// or their results would depend on the order they run in.
class LevelFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        list_ = new MapDataList();
        // The macro has to expand to a string literal, because it is joined to "/mapdata" by
        // placing the two side by side.
        list_->dataFolder = HATCHPOP_SOURCE_ASSETS "/mapdata";
        // The capture has to exist before LoadAll() runs. It is a local, so its lines are copied
        // out to the heap below before it goes away.
        LogCapture log;
        result_ = new LoadResult(list_->LoadAll());
        logLines_ = new std::vector<std::string>(log.lines);
    }
    static void TearDownTestSuite() {
        delete list_;
        delete result_;
        delete logLines_;
    }
    // Every test but the loading one needs all levels.
    void SetUp() override {
        // A fatal failure in SetUp() keeps the test body from running. That lets the bodies call
        // Level(n) for 1 to 230 without checking the count again.
        ASSERT_TRUE(result_->ok) << result_->message;
        ASSERT_EQ(Levels().size(), 230u);
    }
    static const std::vector<MapData>& Levels() { return list_->mapDataList; }
    // Levels are numbered from 1 and the list from 0, so Level(1) is the element at index 0.
    // Level(0) and Level(231) throw from at() instead of reading outside the list.
    static const MapData& Level(int n) { return list_->mapDataList.at(n - 1); }

    static MapDataList* list_;
    static LoadResult* result_;
    static std::vector<std::string>* logLines_;
};

MapDataList* LevelFiles::list_ = nullptr;
LoadResult* LevelFiles::result_ = nullptr;
std::vector<std::string>* LevelFiles::logLines_ = nullptr;

TEST_F(LevelFiles, LoadWithTheGamesLoaderAndNothingToReport) {
    EXPECT_EQ(result_->levelsLoaded, 230);
    EXPECT_FALSE(list_->lstTutorial.empty());
    // Only the loader's own summary line.
    ASSERT_EQ(logLines_->size(), 1u);
    // rfind with start position 0 can match only at the very beginning, so this is a "starts with"
    // test. What follows in the line is left open, and the line itself is printed on failure.
    EXPECT_EQ(logLines_->front().rfind("Loaded 230 levels and ", 0), 0u) << logLines_->front();
}

// The loader draws a shooter colour at random when the file's is not a
// colour; the files name real colours of their level.
TEST_F(LevelFiles, ForcedShooterColoursAreWrittenNotDrawn) {
    // One parser serves all the files. Loading the next file invalidates the previous document and
    // the text views into it, so nothing read from doc may be kept past its turn of the loop.
    simdjson::dom::parser parser;
    for (int n = 1; n <= 230; ++n) {
        // The file is read again as plain JSON because the loaded level cannot show the
        // difference: a colour the loader drew looks the same there as one that was written.
        const std::string path = list_->dataFolder.string() + "/" + MapDataList::LevelFilePath(n);
        simdjson::dom::element doc;
        ASSERT_EQ(parser.load(path).get(doc), simdjson::SUCCESS) << path;
        for (const char* key : {"@forcedFirstBubble", "@forcedSecondBubble"}) {
            std::string_view text;
            ASSERT_EQ(doc["Level"][key].get(text), simdjson::SUCCESS) << path;
            // The value must be a JSON string for get() to succeed. stoi needs a std::string,
            // hence the copy of the view, and it throws on text that does not start with a number,
            // which also fails the test.
            EXPECT_TRUE(Contains(Level(n).normalList, std::stoi(std::string(text))))
                << "level " << n << " " << key << " " << text;
        }
    }
}

TEST_F(LevelFiles, NoTwoLevelsAreAlike) {
    // Boards are compared by their bubbles alone. Two levels with the same bubbles but different
    // shots or star lines still count as a repeat.
    std::set<std::vector<std::array<int, 5>>> seen;
    for (size_t i = 0; i < Levels().size(); ++i) {
        std::vector<std::array<int, 5>> board;
        for (const Entry& e : Entries(Levels()[i]))
            board.push_back({e.x, e.y, e.type, e.sub, e.inner});
        // Sorting makes the comparison independent of the order in which a file lists its bubbles.
        // Without it, the same board written in another order would pass as new.
        std::sort(board.begin(), board.end());
        EXPECT_TRUE(seen.insert(board).second) << "level " << i + 1 << " repeats an earlier board";
    }
}

// One rule of a sound board; returns what is wrong, or "".
using Rule = std::function<std::string(const MapData&, const Grid&)>;

// The table is built on the first call and then reused. A rule returns at its first fault, so
// mending one fault in a level may bring up another from the same rule. The name beside each rule
// appears in the failure message.
const std::vector<std::pair<const char*, Rule>>& BoardRules() {
    static const std::vector<std::pair<const char*, Rule>> rules = {
        {"cells exist and are used once",
         [](const MapData& d, const Grid& g) -> std::string {
             // Grid keeps one entry per cell, so listing a cell twice makes the two counts differ.
             if (g.Cells().size() != d.bubbleData.size()) return "a cell is listed twice";
             for (const auto& [cell, e] : g.Cells()) {
                 // Row widths alternate, counted down from the top row, which has 12 cells. With
                 // mapSizeY 8, rows 8, 6, 4, 2 and 0 have 12 and the odd rows 11; with mapSizeY 7,
                 // it is the odd rows that have 12.
                 const int width = (d.mapSizeY - e.y) % 2 != 0 ? 11 : 12;
                 if (e.x < 0 || e.x >= width || e.y < 0 || e.y > d.mapSizeY)
                     return "cell (" + std::to_string(e.x) + ", " + std::to_string(e.y) + ")";
             }
             // The bottom row needs at least one bubble. Twelve columns cover the wider row; in a
             // row of 11 the last lookup finds nothing, as the loop above has already refused x =
             // 11 there.
             for (int x = 0; x < 12; ++x)
                 if (g.At(x, 0)) return "";
             return "nothing in row 0";
         }},
        {"everything hangs from the top row or a cloud",
         [](const MapData&, const Grid& g) -> std::string {
             // A breadth-first search that starts from the top row and the clouds at once and
             // spreads to touching bubbles. Whatever it does not reach hangs from nothing.
             std::set<std::pair<int, int>> held;
             std::deque<const Entry*> queue;
             for (const auto& [cell, e] : g.Cells())
                 if (e.y == g.Top() || e.type == Const::Cloud) {
                     held.insert(cell);
                     queue.push_back(&e);
                 }
             while (!queue.empty()) {
                 const Entry* e = queue.front();
                 queue.pop_front();
                 // A cell is marked as held when it is queued, not when it is taken out. Each cell
                 // therefore enters the queue at most once, and the search ends even though
                 // neighbours point back at each other.
                 for (auto [n, axis] : g.Neighbours(*e))
                     if (held.insert({n->x, n->y}).second) queue.push_back(n);
             }
             for (const auto& [cell, e] : g.Cells()) {
                 if (!held.count(cell)) return "a bubble hangs from nothing";
                 if (e.y == g.Top() && MustFall(e.type))
                     return "an undroppable bubble in the top row";
             }
             return "";
         }},
        {"locks open their chains",
         [](const MapData&, const Grid& g) -> std::string {
             // The touching pieces that open together with e: a neighbour counts only if its type
             // is a partner along the very axis on which the two lie.
             auto partners = [&](const Entry& e) {
                 std::vector<const Entry*> out;
                 for (auto [n, axis] : g.Neighbours(e))
                     if (Partners(e.type, n->type, axis)) out.push_back(n);
                 return out;
             };
             for (const auto& [cell, e] : g.Cells()) {
                 if (!Const::isLock(e.type) && !Const::isChain(e.type)) continue;
                 if (!Const::isNormal(e.inner)) return "a lock or chain without a colour inside";
                 // Locks and chains both need a partner. For a lock that is the last check; a
                 // chain must also be linked to a lock, which the search below finds out.
                 if (partners(e).empty()) return "a lock or chain without a partner";
                 if (!Const::isChain(e.type)) continue;
                 // seen is both the list of visited pieces and the queue. The loop goes by index
                 // because push_back may move the vector's storage and break iterators. With two
                 // chains and a lock in a row, the first chain adds the second, and the second
                 // then finds the lock, so a chain need not touch its lock.
                 std::vector<const Entry*> seen{&e};
                 bool lock = false;
                 for (size_t i = 0; i < seen.size(); ++i)
                     for (const Entry* p : partners(*seen[i])) {
                         lock = lock || Const::isLock(p->type);
                         if (std::find(seen.begin(), seen.end(), p) == seen.end())
                             seen.push_back(p);
                     }
                 if (!lock) return "a chain no lock opens";
             }
             return "";
         }},
        {"babies and figures sit in colour bubbles",
         [](const MapData& d, const Grid& g) -> std::string {
             // This is the outer limit for a valid level. The test of the design curve below holds
             // the shipped levels to 5.
             if (d.target < 1 || d.target > 8) return "target " + std::to_string(d.target);
             for (const auto& [cell, e] : g.Cells()) {
                 // A sub of 0 means the bubble holds no figure, so the checks on figures skip it.
                 if (e.sub != 0 && !Const::isNormal(e.type)) return "a figure outside a colour";
                 if (e.sub != 0 && e.sub != Const::Baby && e.sub != Const::Plus &&
                     e.sub != Const::Badboon && e.sub != Const::LanternFill)
                     return "an unknown figure";
             }
             return "";
         }},
        {"lantern bubbles match the level's lanterns",
         [](const MapData& d, const Grid& g) -> std::string {
             // Ties each lantern's fill rate to the bubble colour it belongs to. A rate of 0 means
             // the level does not have that lantern, so a bombFill of 0.5 requires red among the
             // level's colours while 0 asks for nothing.
             const std::map<int, float> fill = {{Const::Normal_Blue, d.horzFill},
                                                {Const::Normal_Red, d.bombFill},
                                                {Const::Normal_Yellow, d.fireFill},
                                                {Const::Normal_Green, d.snakeFill}};
             bool any = false;
             for (const auto& [colour, f] : fill) {
                 if (f < 0 || f > 1) return "a fill rate outside 0 to 1";
                 if (f > 0 && !Contains(d.normalList, colour))
                     return "a lantern whose colour is absent";
                 any = any || f > 0;
             }
             for (const auto& [cell, e] : g.Cells()) {
                 // e.type is the colour of the bubble around the figure, so a fill figure in a red
                 // bubble needs bombFill above 0. count() comes first because at() would throw for
                 // a colour that has no lantern.
                 if (e.sub == Const::LanternFill && !(fill.count(e.type) && fill.at(e.type) > 0))
                     return "a lantern-fill figure without its lantern";
                 if (e.type == Const::LanternDrain && !any) return "a drain without lanterns";
             }
             return "";
         }},
        {"shots, stars and shooter colours",
         [](const MapData& d, const Grid&) -> std::string {
             if (d.moves < 1) return "no shots";
             // The three lines must be above zero and strictly rising. The check for a tenth that
             // follows uses whole numbers to avoid rounding, and LL so that large scores do not
             // overflow: after 1000, a line of 1099 fails since 10990 < 11000, and 1100 passes.
             if (!(0 < d.targets[0] && d.targets[0] < d.targets[1] && d.targets[1] < d.targets[2]))
                 return "stars out of order";
             // Each star a step a player sees: a tenth above the one below.
             if (10LL * d.targets[1] < 11LL * d.targets[0] ||
                 10LL * d.targets[2] < 11LL * d.targets[1])
                 return "star lines less than 10 % apart";
             // This looks at the values after loading. ForcedShooterColoursAreWrittenNotDrawn
             // checks what the file itself says.
             if (!Contains(d.normalList, d.forcedFirstBubble) ||
                 !Contains(d.normalList, d.forcedSecondBubble))
                 return "a forced colour that is not in the level";
             return "";
         }},
        {"cannons, placeholders, question bubbles and gifts have what they need",
         [](const MapData& d, const Grid& g) -> std::string {
             for (const auto& [cell, e] : g.Cells()) {
                 if (Const::isCannon(e.type)) {
                     // Cannon types are numbered in a run from Cannon78, and the offset picks the
                     // slot. A type beyond the table makes at() throw, which fails the test.
                     const std::vector<int>& slot = d.canon.at(e.type - Const::Cannon78).arrays;
                     // slot[1] must be at least 1, and the colours start at index 2. The size test
                     // comes first, so slot[1] is read only when it exists, and it ensures at
                     // least one colour.
                     if (slot.size() < 3 || slot[1] < 1) return "a cannon with nothing to fire";
                     for (size_t i = 2; i < slot.size(); ++i)
                         if (!Contains(d.normalList, slot[i]))
                             return "a cannon colour not in the level";
                 }
                 if (Const::isRandomID(e.type)) {
                     const std::vector<int>& row =
                         d.randomlist.at(Const::RandomListIndex(e.type)).arrays;
                     // An empty row must be caught here, since the loop over its colours would
                     // pass without checking anything.
                     if (row.empty()) return "a placeholder with no colour to become";
                     for (int c : row)
                         if (!Contains(d.normalList, c))
                             return "a placeholder colour not in the level";
                 }
                 // With a single colour in the level, the bubble would have nothing different to
                 // turn into.
                 if (e.type == Const::Question && d.normalList.size() < 2)
                     return "a question bubble with no other colour to turn";
             }
             // Four sections, each with an entry switched on.
             std::vector<std::string> sections(1);
             // Splits the text at the colons, starting from one empty section, so three colons
             // give four sections. Empty sections are kept: "a:b::c" also gives four, and its
             // third then fails the check for an entry that is on.
             for (char ch : d.gift) {
                 if (ch == ':')
                     sections.emplace_back();
                 else
                     sections.back() += ch;
             }
             if (sections.size() != 4) return "a gift table without four sections";
             for (const std::string& s : sections)
                 if (s.find("|1") == std::string::npos) return "a gift section with nothing on";
             return "";
         }},
    };
    return rules;
}

// A fault does not stop the loop, so one run lists the broken rules across all levels. The grid is
// built once per level and shared by its rules.
TEST_F(LevelFiles, EveryBoardFollowsTheGamesRules) {
    for (int n = 1; n <= 230; ++n) {
        const MapData& d = Level(n);
        const Grid grid(d);
        for (const auto& [name, rule] : BoardRules()) {
            const std::string fault = rule(d, grid);
            EXPECT_EQ(fault, "") << "level " << n << ", " << name;
        }
    }
}

TEST_F(LevelFiles, ColoursGrowFromThreeToSix) {
    struct Band {
        int first, last, fewest, most;
    };
    // The bands follow on from each other without gap or overlap, so each level from 1 to 230 is
    // held to one pair of limits. When moving the end of a band, move the start of the next one
    // too.
    const Band curve[] = {
        {1, 10, 3, 3}, {11, 15, 3, 4}, {16, 50, 3, 5}, {51, 159, 4, 6}, {160, 230, 5, 6}};
    for (const Band& band : curve)
        for (int n = band.first; n <= band.last; ++n) {
            const int colours = static_cast<int>(Level(n).normalList.size());
            EXPECT_GE(colours, band.fewest) << "level " << n;
            EXPECT_LE(colours, band.most) << "level " << n;
        }
    // Only the late game's harder tenths may use all six colours (each one
    // whose boards with six were too long for a person draws with five: so
    // far every one of them); all six are in play across the late game.
    static constexpr int kAll[] = {0, 1, 2, 3, 69, 70};
    std::set<int> lateColours;
    for (int n = 160; n <= 230; ++n) {
        const std::vector<int>& c = Level(n).normalList;
        lateColours.insert(c.begin(), c.end());
        const bool six = std::all_of(std::begin(kAll), std::end(kAll),
                                     [&](int colour) { return Contains(c, colour); });
        // Levels 160, 170 and so on up to 230 are let off; a level such as 161 must lack at least
        // one of the six colours.
        if (n % 10 != 0) {
            EXPECT_FALSE(six) << "level " << n;
        }
    }
    // Taken over levels 160 to 230 together, no colour may be missing. This keeps the limit above
    // from being met by dropping the same colour everywhere.
    for (int colour : kAll) EXPECT_TRUE(lateColours.count(colour)) << "colour " << colour;
}

TEST_F(LevelFiles, BoardsGetTallerAndBabiesMoreWithinAPersonsFewMinutes) {
    EXPECT_EQ(Level(1).target, 1);
    EXPECT_LE(Level(1).mapSizeY, 8);
    double earlyBabies = 0, lateBabies = 0;
    int tallest = 0;
    // Dividing each term by 30 makes the sum the mean over the 30 levels. The late loop also
    // covers 30 levels, 201 to 230, so the two means compare directly.
    for (int n = 1; n <= 30; ++n) earlyBabies += Level(n).target / 30.0;
    for (int n = 201; n <= 230; ++n) {
        lateBabies += Level(n).target / 30.0;
        tallest = std::max(tallest, Level(n).mapSizeY);
    }
    // Four babies or more a late level on average (five planned; a board
    // too long for a person again and again is drawn with fewer).
    EXPECT_GE(lateBabies, 4.0);
    // Both limits apply, and the larger one decides. An early mean of 2.0 leaves the late limit at
    // 4.0, while an early mean of 2.8 raises it to 4.3.
    EXPECT_GE(lateBabies, earlyBabies + 1.5);
    EXPECT_GE(tallest, 12);
    // No board is taller, nor holds more babies, than a person clears in a
    // few minutes.
    for (int n = 1; n <= 230; ++n) {
        // Rows run from 0 to mapSizeY, so a value of 14 means 15 rows. Together with the check
        // above, the tallest of the last 30 levels must have a mapSizeY from 12 to 14.
        EXPECT_LE(Level(n).mapSizeY, 14) << "level " << n;
        EXPECT_LE(Level(n).target, 5) << "level " << n;
    }
}

TEST_F(LevelFiles, EverySpecialKindIsInAtLeastEightLevels) {
    using Is = std::function<bool(const Entry&)>;
    // A kind is recognised by its type or by the figure inside it. Ice counts only with a colour
    // inside, and left and right locks share one entry, so together they need eight levels.
    const std::vector<std::pair<const char*, Is>> kinds = {
        {"metal", [](const Entry& e) { return e.type == Const::Metal; }},
        {"spike", [](const Entry& e) { return e.type == Const::Spike; }},
        {"ice", [](const Entry& e) { return e.type == Const::Ice && Const::isNormal(e.inner); }},
        {"death", [](const Entry& e) { return e.type == Const::Death; }},
        {"row lock", [](const Entry& e) { return Const::isHorizontalLock(e.type); }},
        {"slanted lock",
         [](const Entry& e) { return Const::isLeftLock(e.type) || Const::isRightLock(e.type); }},
        {"bumper", [](const Entry& e) { return Const::isBumper(e.type); }},
        {"cloud", [](const Entry& e) { return e.type == Const::Cloud; }},
        {"smoke", [](const Entry& e) { return Const::isSmoke(e.type); }},
        {"question", [](const Entry& e) { return e.type == Const::Question; }},
        {"plus", [](const Entry& e) { return e.sub == Const::Plus; }},
        {"badboon", [](const Entry& e) { return e.sub == Const::Badboon; }},
        {"lantern fill", [](const Entry& e) { return e.sub == Const::LanternFill; }},
        {"lantern drain", [](const Entry& e) { return e.type == Const::LanternDrain; }},
        {"gift", [](const Entry& e) { return Const::isGift(e.type); }},
        {"cannon", [](const Entry& e) { return Const::isCannon(e.type); }},
        {"random placeholder", [](const Entry& e) { return Const::isRandomID(e.type); }},
        {"element", [](const Entry& e) { return Const::isSpecial(e.type); }},
    };
    for (const auto& [name, is] : kinds) {
        int levels = 0;
        for (const MapData& d : Levels()) {
            // Kept in a local because Entries() returns a new vector on each call, and begin() and
            // end() must come from the same one.
            const std::vector<Entry> entries = Entries(d);
            // any_of gives a bool, which adds 1 at most. A level with twenty metal bubbles
            // therefore counts once, the same as a level with one.
            levels += std::any_of(entries.begin(), entries.end(), is);
        }
        EXPECT_GE(levels, 8) << name;
    }
}

TEST_F(LevelFiles, BoostersAreOfferedFromTheirLessonAndAntiBoostersWithTheirBadBubble) {
    for (int n = 1; n <= 230; ++n) {
        const MapData& d = Level(n);
        const std::vector<Entry> entries = Entries(d);
        auto has = [&](auto&& is) { return std::any_of(entries.begin(), entries.end(), is); };
        const bool badboon = has([](const Entry& e) { return e.sub == Const::Badboon; });
        const bool death = has([](const Entry& e) { return e.type == Const::Death; });
        const bool drain = has([](const Entry& e) { return e.type == Const::LanternDrain; });
        // Equality checks both directions: the booster must be offered when the bad bubble is on
        // the board, and must be absent when it is not.
        EXPECT_EQ(Contains(d.suiTypes, Const::suiType_AntiBadboon), badboon) << "level " << n;
        EXPECT_EQ(Contains(d.suiTypes, Const::suiType_AntiDeath), death) << "level " << n;
        EXPECT_EQ(Contains(d.suiTypes, Const::suiType_AntiLanternDrain), drain) << "level " << n;
        // The starting levels 12, 13, 14 and 22 match the freeBoosters table in the lesson test
        // below. Moving a booster's lesson means changing both places.
        EXPECT_EQ(Contains(d.suiTypes, Const::suiType_Rainbow), n >= 12) << "level " << n;
        EXPECT_EQ(Contains(d.suiTypes, Const::suiType_SuperAim), n >= 13) << "level " << n;
        EXPECT_EQ(Contains(d.suiTypes, Const::suiType_SuperSwap), n >= 14) << "level " << n;
        EXPECT_EQ(Contains(d.suiTypes, Const::suiType_Dragon), n >= 22) << "level " << n;
    }
}

TEST_F(LevelFiles, TheCellsTheLessonsPointAtHoldTheirBubbles) {
    struct Pin {
        int level, x, y;
        bool (*is)(int type);
    };
    // The cells are written out here by hand and not read from the tutorial list. If a lesson is
    // made to point at another cell, its pin has to follow.
    const Pin pins[] = {
        {1, 5, 1, [](int t) { return Const::isNormal(t); }},
        {6, 6, 3, [](int t) { return t == Const::Ice; }},
        {9, 8, 3, [](int t) { return Const::isLock(t); }},
        {16, 8, 2, [](int t) { return t == Const::Cloud; }},
    };
    for (const Pin& pin : pins) {
        // The grid is a named local because At() returns a pointer into it, which is used until
        // the end of the turn.
        const Grid grid(Level(pin.level));
        const Entry* e = grid.At(pin.x, pin.y);
        // Fatal, since the next line reads through the pointer.
        ASSERT_NE(e, nullptr) << "level " << pin.level;
        EXPECT_TRUE(pin.is(e->type)) << "level " << pin.level << " holds " << e->type;
    }
}

TEST_F(LevelFiles, EveryArrowLevelHasItsLessonAndLanternLessonsFillTheirLanterns) {
    const std::vector<TutorialItem>& lessons = list_->lstTutorial;
    // Finds a level's lessons in list order. Tutorials count ten levels to a world, both from 1:
    // level 10 is world 1, level 10; level 11 is world 2, level 1; level 22 is world 3, level 2.
    // The pointers lead into the shared list, which outlives the test.
    auto lessonsOf = [&](int level) {
        std::vector<const TutorialItem*> out;
        for (const TutorialItem& t : lessons)
            if (t.world == (level + 9) / 10 && t.level == (level % 10 == 0 ? 10 : level % 10))
                out.push_back(&t);
        return out;
    };
    for (int level : {1, 2, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 22}) {
        const auto found = lessonsOf(level);
        // Fatal, because the booster check below calls front() on the same lookup. Levels 12, 13,
        // 14 and 22 are in this list, so front() is not reached with an empty result. A level
        // added to freeBoosters belongs here too.
        ASSERT_FALSE(found.empty()) << "level " << level;
        for (const TutorialItem* t : found) EXPECT_FALSE(t->text.empty()) << "level " << level;
    }
    const std::map<int, std::string> freeBoosters = {
        {12, "RainbowBubble"}, {13, "PrecisionReticle"}, {14, "BubbleQueue"}, {22, "DragonBubble"}};
    // Only the first lesson in list order has to name the booster; later ones for the same level
    // are not compared.
    for (const auto& [level, sui] : freeBoosters) EXPECT_EQ(lessonsOf(level).front()->sui, sui);

    // Red, green, blue, yellow as the arrows point; the level has exactly those lanterns.
    const std::map<int, std::array<bool, 4>> lanterns = {
        {5, {true, false, false, false}},  {7, {true, false, false, false}},
        {8, {false, true, false, false}},  {10, {true, true, false, false}},
        {15, {false, false, true, false}}, {17, {true, true, true, false}},
        {18, {false, false, false, true}}};
    for (const auto& [level, want] : lanterns) {
        const MapData& d = Level(level);
        // The order must match the table: red is bombFill, green snakeFill, blue horzFill and
        // yellow fireFill, the same pairing as in the lantern board rule. Level 10 therefore needs
        // bombFill and snakeFill above 0 and the other two at 0.
        const std::array<bool, 4> has = {d.bombFill > 0, d.snakeFill > 0, d.horzFill > 0,
                                         d.fireFill > 0};
        EXPECT_EQ(has, want) << "level " << level;
        bool filled = false;
        for (const TutorialItem* t : lessonsOf(level)) {
            // All lessons of these levels must be dismissed by filling lanterns and carry the same
            // four flags, but one that appears as a lantern-fill lesson is enough.
            EXPECT_EQ(t->dismissMethod, DismissMethod::laternToFill) << "level " << level;
            const std::array<bool, 4> flags = {t->fillBomb, t->fillSnake, t->fillHorz,
                                               t->fillFirework};
            EXPECT_EQ(flags, want) << "level " << level;
            filled = filled || t->tutorialAppear == TutorialAppear::laternFill;
        }
        EXPECT_TRUE(filled) << "level " << level << " has no lantern-fill lesson";
    }
    // Every lantern lesson anywhere fills only lanterns its level has.
    for (const TutorialItem& t : lessons) {
        if (t.tutorialAppear != TutorialAppear::laternFill) continue;
        // The reverse of the conversion in lessonsOf: world 2, level 10 gives level 20. Level()
        // throws if a lesson names a level outside the list.
        const MapData& d = Level((t.world - 1) * 10 + t.level);
        // Reads as "if the lesson fills it, the level has it". Unlike the table above, this allows
        // a level to have lanterns that the lesson leaves out.
        EXPECT_TRUE(!t.fillBomb || d.bombFill > 0);
        EXPECT_TRUE(!t.fillSnake || d.snakeFill > 0);
        EXPECT_TRUE(!t.fillHorz || d.horzFill > 0);
        EXPECT_TRUE(!t.fillFirework || d.fireFill > 0);
    }
}

}  // namespace
