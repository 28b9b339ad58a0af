// The element effects: which cells their pieces take, which way they point,
// when they play and when they go.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "bubble/BubbleTestScene.hpp"

namespace {

// The set order runs by x, then y, then angle. A std::set keeps one copy of equal entries, so a
// size check on a set of these counts distinct placements: two pieces with the same cell and angle
// would count as one.
struct Placed {
    Cell cell;
    int angle;
    bool operator<(const Placed& o) const {
        return std::tie(cell.x, cell.y, angle) < std::tie(o.cell.x, o.cell.y, o.angle);
    }
    bool operator==(const Placed& o) const { return cell == o.cell && angle == o.angle; }
};

// The angle is rounded to whole degrees so that it can be compared exactly, and it is not wrapped:
// -90 and 270 point the same way but are different values here, so expected angles must be written
// as the effect sets them.
int AngleOf(const hp::GameObject* piece) {
    return static_cast<int>(std::lround(piece->transform.eulerAngles().z));
}

// The element pieces under the board that play `state` right now.
std::set<Placed> Playing(const BubbleTestScene& t, const std::string& state) {
    // A piece that waits for its moment is active but its animator is off. StateOf gives an empty
    // string for it, so it is left out here although ShownPieces returns it.
    std::set<Placed> out;
    for (hp::GameObject* piece : t.ShownPieces(1))
        if (BubbleTestScene::StateOf(piece) == state)
            out.insert({t.CellOf(piece->transform.localPosition), AngleOf(piece)});
    return out;
}

// This counts through the set from Playing, so a result of 3 means three pieces that differ in row
// or angle, not three stacked on one another.
int PlayingInColumn(const BubbleTestScene& t, const std::string& state, int column) {
    int n = 0;
    for (const Placed& p : Playing(t, state)) n += p.cell.x == column;
    return n;
}

// Unlike Playing, this also takes in pieces that are placed but still waiting to start, so the
// difference between the two is what has yet to play.
std::set<Placed> Shown(const BubbleTestScene& t) {
    std::set<Placed> out;
    for (hp::GameObject* piece : t.ShownPieces(1))
        out.insert({t.CellOf(piece->transform.localPosition), AngleOf(piece)});
    return out;
}

TEST(FireRings, RingOneCellsOnEvenAndOddRows) {
    // Odd rows sit half a cell to the right, so the neighbours above and below depend on the
    // parity of y. From (5, 4) the upper two are x 4 and 5; from (5, 5) they are x 5 and 6. Angle
    // 0 points up, 90 left, -90 right and 180 down.
    struct RingCase {
        int x, y;
        std::set<Placed> ring1;
    };
    const RingCase cases[] = {
        {5,
         4,
         {{{4, 4}, 90}, {{4, 5}, 0}, {{5, 5}, 0}, {{6, 4}, -90}, {{5, 3}, 180}, {{4, 3}, 180}}},
        {5,
         5,
         {{{4, 5}, 90}, {{5, 6}, 0}, {{6, 6}, 0}, {{6, 5}, -90}, {{6, 4}, 180}, {{5, 4}, 180}}},
    };
    for (const RingCase& c : cases) {
        SCOPED_TRACE(c.y);
        BubbleTestScene t;
        // Taken before the effect starts, because the delays below are measured from this moment.
        const double start = t.now();
        t.effect->ActiveFire(c.x, c.y, &t.board->gameObject()->transform);
        // 19 is the centre, the 6 cells around it and the 12 around those.
        EXPECT_EQ(Shown(t).size(), 19u);  // every ball is in place at once
        for (hp::GameObject* piece : t.ShownPieces(1)) {
            EXPECT_EQ(piece->parent(), t.board->gameObject());
            EXPECT_EQ(piece->GetComponent<hp::SpriteRenderer>()->sortingOrder, 2);
        }
        t.Frames(1);
        EXPECT_EQ(Playing(t, "FireActive"), (std::set<Placed>{{{c.x, c.y}, 0}}));
        // The checks at 0.19 s and 0.22 s bracket the start of the first ring at 0.2 s: just
        // before it the centre still plays alone.
        t.RunUntil(start, 0.19);
        EXPECT_EQ(Playing(t, "FireActive").size(), 1u);
        t.RunUntil(start, 0.22);
        std::set<Placed> ring1 = Playing(t, "FireActive");
        // The centre is still playing at 0.22 s and has to come out, since the expected set holds
        // just the six neighbours.
        ring1.erase({{c.x, c.y}, 0});
        EXPECT_EQ(ring1, c.ring1);
        t.RunUntil(start, 0.42);
        EXPECT_EQ(Playing(t, "FireActive").size(), 19u);
        // Each ball shows for 0.85 s after it starts.
        t.RunUntil(start, 0.87);
        // Only the centre has gone by now. The first ring ends at 0.2 + 0.85 = 1.05 s and the
        // second at 0.4 + 0.85 = 1.25 s, so the board is empty at 1.27 s.
        EXPECT_EQ(Shown(t).size(), 18u);
        t.RunUntil(start, 1.27);
        EXPECT_TRUE(Shown(t).empty());
    }
}

TEST(FireRings, RingTwoPointsAwayFromTheCentre) {
    BubbleTestScene t;
    t.effect->ActiveFire(5, 4, &t.board->gameObject()->transform);
    // No tick is needed before this look, because Shown counts the balls that are still waiting.
    const std::set<Placed> all = Shown(t);
    const std::set<Placed> ring2{{{3, 4}, 90},  {{3, 5}, 40},  {{4, 6}, 20},  {{5, 6}, 0},
                                 {{6, 6}, -20}, {{6, 5}, -40}, {{7, 4}, -90}, {{6, 3}, 230},
                                 {{6, 2}, 210}, {{5, 2}, 180}, {{4, 2}, 150}, {{3, 3}, 130}};
    // A subset check: the centre and the first ring are in the full set too but not listed here.
    // The angle must match as written, so 230 would not be met by -130.
    for (const Placed& p : ring2)
        EXPECT_TRUE(all.count(p)) << p.cell.x << "," << p.cell.y << " " << p.angle;
}

TEST(FireBand, ColumnsLeftwardsTwoTenthsApart) {
    BubbleTestScene t;
    Bubble* shot = t.OnBoard(7, 3, 1);
    const double start = t.now();
    // Columns 5 down to 0 and rows 2 to 4, both ends included, give 6 * 3 = 18 pieces. The shot's
    // own cell, (7, 3), is outside that band.
    t.effect->ActiveFireCombineEffect(&shot->transform(), 5, 0, 2, 4);
    const auto pieces = t.ShownPieces(1);
    ASSERT_EQ(pieces.size(), 18u);
    for (hp::GameObject* p : pieces) {
        EXPECT_EQ(p->parent(), t.board->gameObject());  // under the shot's parent
        EXPECT_EQ(AngleOf(p), 90);
    }
    // Column 5 - k starts 0.2 k s after the first, its three balls together.
    for (int k = 0; k <= 5; ++k) {
        SCOPED_TRACE(k);
        // The first column starts at once, so there is no earlier moment to check for it.
        if (k > 0) {
            // For k = 3 nothing plays in column 2 at 0.58 s, and its three balls play at 0.62 s.
            t.RunUntil(start, 0.2 * k - 0.02);
            EXPECT_EQ(PlayingInColumn(t, "FireActive", 5 - k), 0);
        }
        t.RunUntil(start, 0.2 * k + 0.02);
        EXPECT_EQ(PlayingInColumn(t, "FireActive", 5 - k), 3);
    }
}

TEST(FireBand, RightwardsPointsRight) {
    BubbleTestScene t;
    Bubble* shot = t.OnBoard(7, 3, 1);
    // Columns 0 to 11 on the single row 3 make 12 pieces. The order of the two column arguments
    // sets the direction, and so the angle.
    t.effect->ActiveFireCombineEffect(&shot->transform(), 0, 11, 3, 3);
    const auto pieces = t.ShownPieces(1);
    ASSERT_EQ(pieces.size(), 12u);
    for (hp::GameObject* p : pieces) EXPECT_EQ(AngleOf(p), 270);
}

TEST(WaterColumns, OneCellPerColumnFifteenHundredthsApart) {
    BubbleTestScene t;
    hp::Transform* node = &t.board->gameObject()->transform;
    const double start = t.now();
    // Columns 3 to 12 on row 6 alone, hence ten pieces. All are active from the start, each
    // waiting for its own turn.
    t.effect->ActiveWaterCombineEffect(node, 3, 12, 6, 6, 0);
    ASSERT_EQ(t.ShownPieces(1).size(), 10u);
    for (hp::GameObject* p : t.ShownPieces(1)) {
        EXPECT_FLOAT_EQ(p->transform.localScale.x, t.screen.level().BUBBLE_SCALE);
        EXPECT_FLOAT_EQ(p->transform.localScale.z, 1);
        EXPECT_EQ(BubbleTestScene::Picture(p), "");  // nothing shows before its moment
    }
    for (int k = 0; k <= 9; ++k) {
        SCOPED_TRACE(k);
        if (k > 0) {
            // For k = 4, column 7 is still waiting at 0.58 s and plays at 0.62 s.
            t.RunUntil(start, 0.15 * k - 0.02);
            EXPECT_EQ(PlayingInColumn(t, "WaterActive", 3 + k), 0);
        }
        t.RunUntil(start, 0.15 * k + 0.02);
        EXPECT_EQ(PlayingInColumn(t, "WaterActive", 3 + k), 1);
    }
    // Each shows 1.4 s from its start: the first is gone at 1.41 s, the last at 2.76 s.
    t.RunUntil(start, 1.42);
    // The second column started at 0.15 s and stays until 1.55 s, so exactly one piece is missing
    // here. The last one starts at 9 * 0.15 = 1.35 s.
    EXPECT_EQ(t.ShownPieces(1).size(), 9u);
    t.RunUntil(start, 2.77);
    EXPECT_TRUE(t.ShownPieces(1).empty());
}

TEST(WaterColumns, AnEmptyRowRangeDrawsNothingAndTypeOneExplodes) {
    BubbleTestScene t;
    hp::Transform* node = &t.board->gameObject()->transform;
    // The first row, 6, lies past the last row, 5, so the range holds no cell.
    t.effect->ActiveWaterCombineEffect(node, 4, 0, 6, 5, 0);
    EXPECT_TRUE(t.ShownPieces(1).empty());
    t.effect->ActiveWaterCombineEffect(node, 4, 0, 6, 6, 1);
    t.Frames(1);
    // Columns 4 down to 0 are asked for, but after one tick only the first of them, column 4, has
    // begun.
    EXPECT_EQ(Playing(t, "WaterExplore").size(), 1u);
    EXPECT_EQ(*Playing(t, "WaterExplore").begin(), (Placed{{4, 6}, 0}));
}

TEST(SunWave, RunsAcrossTheBoardAndNeverOffIt) {
    BubbleTestScene t;
    hp::Transform* node = &t.board->gameObject()->transform;
    Bubble* host = t.OnBoard(0, 5, 1);
    const double start = t.now();
    // ActiveEarthRun returns a sequence that has to be handed to an object to run. The bubble
    // hosts it here, so its sequenceCount tells at the end whether the wave has finished.
    host->StartSequence(t.effect->ActiveEarthRun(0, 5, node));
    // Cell defines equality but no order, so the set is given its own comparison.
    std::set<Cell, bool (*)(const Cell&, const Cell&)> seen(
        [](const Cell& a, const Cell& b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); });
    bool offBoard = false;
    // Pieces come and go as the wave passes, so the cells are gathered at every tick; a single
    // look at the end would find none of them.
    while (t.now() < start + 2.7) {
        for (hp::GameObject* p : t.ShownPieces(1)) {
            // The raw position is tested because CellOf rounds: a piece slightly left of column 0
            // would still be reported as column 0.
            offBoard |= p->transform.localPosition.x < 0;
            EXPECT_EQ(BubbleTestScene::StateOf(p), "SunExplore");
            seen.insert(t.CellOf(p->transform.localPosition));
        }
        t.Frames(1);
    }
    EXPECT_FALSE(offBoard);
    // The band runs seven rows high and reaches the right edge.
    int minRow = 99, maxRow = -99, maxCol = -1;
    for (const Cell& c : seen) {
        minRow = std::min(minRow, c.y);
        maxRow = std::max(maxRow, c.y);
        maxCol = std::max(maxCol, c.x);
    }
    // Rows 2 to 8 are the start row 5 with three rows on either side.
    EXPECT_EQ(minRow, 2);
    EXPECT_EQ(maxRow, 8);
    EXPECT_EQ(maxCol, 11);
    EXPECT_TRUE(seen.count({11, 5}));
    EXPECT_EQ(host->sequenceCount, 0);  // the wave lasts 2.65 s
}

TEST(SunWave, LightHitFirstThenTheCentreAfterItsFlash) {
    BubbleTestScene t;
    hp::Transform* node = &t.board->gameObject()->transform;
    const double start = t.now();
    t.effect->StartSequence(t.effect->ActiveEarthRun(4, 5, node));
    // The light is looked up without a tick in between, so the sequence must run as far as its
    // first wait inside StartSequence.
    hp::GameObject* light = t.scene().Find("LightHit");
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(t.CellOf(light->transform.localPosition), (Cell{4, 5}));
    EXPECT_TRUE(t.ShownPieces(1).empty());
    t.RunUntil(start, 0.84);
    EXPECT_TRUE(light->activeSelf());
    t.RunUntil(start, 0.86);
    EXPECT_FALSE(light->activeSelf());
    // Shown would include waiting pieces, so a single entry means the rest of the wave has not
    // been placed yet. Fire rings differ: they place all their balls at the start.
    EXPECT_EQ(Shown(t), (std::set<Placed>{{{4, 5}, 0}}));
    t.RunUntil(start, 1.01);
    EXPECT_EQ(Shown(t).size(), 7u);
}

TEST(SunBurst, NeighboursOrTwoRingsAtOnceEvenOffTheBoard) {
    BubbleTestScene t;
    hp::Transform* node = &t.board->gameObject()->transform;
    t.effect->ActiveEarth(0, 4, node);
    // On even row 4 the centre at column 0 has three neighbours in column -1, and all of them are
    // expected among the 7.
    EXPECT_EQ(Playing(t, "EarthActive").size(), 7u);  // the burst is not clipped
    // The first burst must be gone before the next one, as both play the same state and leftovers
    // would be counted among the 19.
    t.Frames(95);
    EXPECT_TRUE(t.ShownPieces(1).empty());  // shown for 1.5 s
    t.effect->ActiveEarthFire(6, 4, node);
    EXPECT_EQ(Playing(t, "EarthActive").size(), 19u);
}

TEST(Vines, ThreeRedVinesOnARowThenGone) {
    BubbleTestScene t;
    const double start = t.now();
    // Three vines of type 1, the red kind, around column 0 of row 7. They are centred on that
    // column, so one falls in column -1 and is kept.
    t.effect->KillLeafBubble(3, 1, 0, 7);
    ASSERT_EQ(t.effect->RedTrees.size(), 3u);
    EXPECT_TRUE(t.effect->GreenTrees.empty());
    std::set<int> columns;
    for (hp::GameObject* vine : t.effect->RedTrees) {
        EXPECT_TRUE(vine->activeSelf());
        EXPECT_EQ(vine->parent(), t.board->gameObject());
        EXPECT_EQ(BubbleTestScene::Picture(vine), "vine/red");
        const Cell c = t.CellOf(vine->transform.localPosition);
        EXPECT_EQ(c.y, 7);
        columns.insert(c.x);
    }
    EXPECT_EQ(columns, (std::set<int>{-1, 0, 1}));
    t.RunUntil(start, 1.37);
    for (hp::GameObject* vine : t.effect->RedTrees) EXPECT_TRUE(vine->activeSelf());
    t.RunUntil(start, 1.40);
    for (hp::GameObject* vine : t.effect->RedTrees) EXPECT_FALSE(vine->activeSelf());
    // The next vines reuse them.
    t.effect->KillLeafBubble(3, 1, 6, 2);
    // Switched-off vines stay in the list, so a length of 3 after a second call shows that no new
    // ones were made.
    EXPECT_EQ(t.effect->RedTrees.size(), 3u);
}

TEST(Vines, CellsByReach) {
    struct VineCase {
        int max, type;
        size_t green, red;
    };
    // Types 0 and 2 fill the green list and type 1 the red one. Type 2 gives a single vine even
    // with a max of 7.
    for (const VineCase c : {VineCase{1, 0, 1, 0}, VineCase{3, 0, 3, 0}, VineCase{11, 0, 11, 0},
                             VineCase{11, 1, 0, 11}, VineCase{7, 2, 1, 0}}) {
        SCOPED_TRACE(c.max);
        BubbleTestScene t;
        t.effect->KillLeafBubble(c.max, c.type, 4, 3);
        EXPECT_EQ(t.effect->GreenTrees.size(), c.green);
        EXPECT_EQ(t.effect->RedTrees.size(), c.red);
        // A reach of 11 covers columns 0 to 10 whatever the column asked for; centred on column 4
        // it would have run from -1 to 9.
        if (c.max == 11) {
            std::set<int> columns;
            for (hp::GameObject* v : c.type == 1 ? t.effect->RedTrees : t.effect->GreenTrees)
                columns.insert(t.CellOf(v->transform.localPosition).x);
            EXPECT_EQ(*columns.begin(), 0);
            EXPECT_EQ(*columns.rbegin(), 10);
        }
    }
}

TEST(SingleAnimations, HiddenAfterTheirTimeAndFreedForReuse) {
    struct AnimCase {
        int id;
        double shows;
    };
    for (const AnimCase c : {AnimCase{6, 1.0}, AnimCase{0, 1.2}, AnimCase{2, 0.5}, AnimCase{3, 0.5},
                             AnimCase{4, 1.2}}) {
        SCOPED_TRACE(c.id);
        BubbleTestScene t;
        const double start = t.now();
        t.effect->CreateBubbleExplosion({1, 2, 0}, c.id);
        auto shown = t.ShownPieces(c.id);
        ASSERT_EQ(shown.size(), 1u);
        hp::GameObject* piece = shown[0];
        EXPECT_TRUE(piece->transform.position() == (hp::Vec3{1, 2, 0}));
        t.RunUntil(start, c.shows - 0.01);
        EXPECT_TRUE(piece->activeSelf());
        t.RunUntil(start, c.shows + 0.02);
        EXPECT_FALSE(piece->activeSelf());
        // The pool picks a copy by this flag, so hiding the piece is not enough to free it. The
        // next call with the same id must then bring back this very object, and the list stays at
        // one entry.
        EXPECT_FALSE(piece->GetComponent<MSprite>()->isInUsed);
        t.effect->CreateBubbleExplosion({0, 0, 0}, c.id);
        EXPECT_TRUE(piece->activeSelf());
        EXPECT_EQ(t.pool->animPooling.size(), 1u);
    }
}

TEST(SingleAnimations, IceAndCloudBreaksComboAndFirework) {
    BubbleTestScene t;
    t.effect->CreateIceBreak({0, 1, 0});
    t.effect->CreateCloutBreak({0, 2, 0});
    EXPECT_EQ(t.ShownPieces(Const::Anim_Ice_Break).size(), 1u);
    EXPECT_EQ(t.ShownPieces(Const::Anim_Cloud_Break).size(), 1u);

    const double start = t.now();
    t.effect->CreateComboEffect({1, 1, 0});
    hp::GameObject* combo = t.scene().Find("ComboEffect");
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->transform.position() == (hp::Vec3{1, 1, 0}));
    // No time passes between the two calls, so the 1.2 s measured below count equally from either
    // of them.
    t.effect->CreateComboEffect({-1, 0, 0});
    EXPECT_EQ(t.scene().Find("ComboEffect"), combo);  // one object, moved
    EXPECT_TRUE(combo->transform.position() == (hp::Vec3{-1, 0, 0}));
    t.RunUntil(start, 1.19);
    EXPECT_TRUE(combo->activeSelf());
    t.RunUntil(start, 1.22);
    EXPECT_FALSE(combo->activeSelf());

    t.effect->CreateWinFirework();
    auto fireworks = t.ShownPieces(Const::Anim_Bubble_Win_Firework);
    ASSERT_EQ(fireworks.size(), 1u);
    EXPECT_TRUE(fireworks[0]->transform.position() == (hp::Vec3{2, -5, 0}));
    t.Frames(300);
    EXPECT_TRUE(fireworks[0]->activeSelf());  // the win popup takes it down
}

TEST(SingleAnimations, NothingWithoutAPool) {
    BubbleTestScene t;
    t.scene().Destroy(t.pool->gameObject());
    // The level's pool pointer is checked after a tick, once the destroyed pool has been dropped.
    // From here on t.pool must not be used, and ShownPieces reads through it, which is why scene
    // objects are counted instead.
    t.Frames(1);
    ASSERT_EQ(t.screen.level().pool, nullptr);
    const size_t objects = t.scene().objectCount();
    t.effect->CreateBubbleExplosion({0, 0, 0}, 0);
    t.effect->CreateIceBreak({0, 0, 0});
    t.effect->ActiveFire(3, 3, &t.board->gameObject()->transform);
    t.Frames(5);
    EXPECT_EQ(t.scene().objectCount(), objects);
}

TEST(OtherPieces, FireExplosionsGreenExplosionsAndTrail) {
    BubbleTestScene t;
    hp::Transform* node = &t.board->gameObject()->transform;
    const double start = t.now();
    t.effect->ActiveFireExplosion(5, 4, node);
    t.Frames(1);
    EXPECT_EQ(t.ShownPieces(Const::Anim_Fire_Explosion).size(), 1u);
    t.RunUntil(start, 0.22);
    // The count grows 1, 7, 19 because these pieces appear only when their ring starts; ActiveFire
    // shows all 19 from the beginning.
    EXPECT_EQ(t.ShownPieces(Const::Anim_Fire_Explosion).size(), 7u);
    t.RunUntil(start, 0.42);
    EXPECT_EQ(t.ShownPieces(Const::Anim_Fire_Explosion).size(), 19u);

    t.effect->CreateVine(2, 1);  // a column of green bursts, 0.2 s apart
    const double grow = t.now();
    t.Frames(1);
    ASSERT_EQ(t.ShownPieces(Const::Anim_Green_Explosion).size(), 1u);
    EXPECT_EQ(t.CellOf(t.ShownPieces(7)[0]->transform.localPosition), (Cell{2, 1}));
    // Bursts have begun at 0, 0.2 and 0.4 s.
    t.RunUntil(grow, 0.59);
    EXPECT_EQ(t.ShownPieces(Const::Anim_Green_Explosion).size(), 3u);
    t.RunUntil(grow, 0.62);  // the first one has shown its 0.6 s
    // Still three, but not the same three: the first left at 0.6 s just as the fourth began.
    EXPECT_EQ(t.ShownPieces(Const::Anim_Green_Explosion).size(), 3u);

    t.board->gameObject()->transform.localPosition = {-2, 3, 0};
    const double trail = t.now();
    t.effect->ActiveBlueTrail(node, 0, 3, 4, 5);
    auto trails = t.ShownPieces(Const::Anim_Blue_trail);
    ASSERT_EQ(trails.size(), 2u);
    // The start is read from the piece itself after the board has moved, so the check below covers
    // only the distance travelled: 3 units to the right by 0.76 s.
    const hp::Vec3 from = trails[0]->transform.position();
    t.RunUntil(trail, 0.76);
    EXPECT_NEAR(trails[0]->transform.position().x, from.x + 3, 1e-4f);
    // The trail stays visible after its move and goes between 1.49 s and 1.53 s.
    t.RunUntil(trail, 1.49);
    EXPECT_TRUE(trails[0]->activeSelf());
    t.RunUntil(trail, 1.53);
    EXPECT_FALSE(trails[0]->activeSelf());
}

}  // namespace
