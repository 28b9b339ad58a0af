/*
 * Checks how a DamageRegion gathers changed rectangles into a short list that still covers each of
 * them. Reset comes first, since it gives the output size that added rectangles are cut to, and it
 * also starts a new collection. Add then merges, drops or widens, and the tests read the outcome
 * through rects and full.
 */
#include "platform/DamageRegion.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using hp::DamageRegion;
using hp::PixelRect;

// Adds up areas, which equals the pixels covered only while the rectangles do not overlap.
long Covered(const DamageRegion& d) {
    long n = 0;
    for (const PixelRect& r : d.rects()) n += r.area();
    return n;
}

TEST(DamageRegionTest, RectsMergeWhenTheyTouchAndStaySeparateOtherwise) {
    struct Case {
        const char* name;
        std::vector<PixelRect> added;
        std::vector<PixelRect> want;
    };
    // Corners are x0, y0, x1, y1 with the far edges excluded, so {0, 0, 10, 10} and {10, 0, 20,
    // 10} share an edge but no pixel, and still merge. For the same reason {5, 5, 5, 20} is empty
    // and leaves nothing.
    const Case cases[] = {
        {"apart", {{0, 0, 10, 10}, {50, 50, 60, 60}}, {{0, 0, 10, 10}, {50, 50, 60, 60}}},
        {"touching", {{0, 0, 10, 10}, {10, 0, 20, 10}}, {{0, 0, 20, 10}}},
        {"overlapping", {{0, 0, 10, 10}, {5, 5, 15, 15}}, {{0, 0, 15, 15}}},
        // The union of two reaches a third.
        {"chain", {{0, 0, 10, 10}, {40, 40, 50, 50}, {8, 8, 42, 42}}, {{0, 0, 50, 50}}},
        {"clamped to the output", {{-5, -5, 5, 5}, {195, 395, 300, 500}},
         {{0, 0, 5, 5}, {195, 395, 200, 400}}},
        {"empty and outside", {{5, 5, 5, 20}, {300, 0, 310, 10}}, {}},
    };
    for (const Case& c : cases) {
        DamageRegion d;
        d.Reset(200, 400);
        for (const PixelRect& r : c.added) d.Add(r);
        EXPECT_EQ(d.rects(), c.want) << c.name;
        EXPECT_FALSE(d.full()) << c.name;
    }
}

TEST(DamageRegionTest, ManyRectsBecomeAFewAndMostOfTheScreenBecomesAll) {
    DamageRegion d;
    d.Reset(400, 400);
    // Twenty squares of 5 by 5 along the diagonal, with gaps of 15, so none touch. They must be
    // joined just to stay within kMaxRects.
    for (int i = 0; i < 20; ++i) d.Add({i * 20, i * 20, i * 20 + 5, i * 20 + 5});
    EXPECT_LE(d.rects().size(), DamageRegion::kMaxRects);
    EXPECT_FALSE(d.full());
    // Every added pixel is still inside.
    for (int i = 0; i < 20; ++i) {
        // A square has to lie wholly within one rectangle; being split between two would not
        // count.
        bool inside = false;
        for (const PixelRect& r : d.rects())
            inside = inside || (r.x0 <= i * 20 && r.y0 <= i * 20 && r.x1 >= i * 20 + 5 &&
                                r.y1 >= i * 20 + 5);
        EXPECT_TRUE(inside) << i;
    }

    d.Reset(400, 400);
    // 400 by 250 is 100000 of 160000 pixels, or 62.5 percent, enough to give up on parts and take
    // the whole output.
    d.Add({0, 0, 400, 250});
    EXPECT_TRUE(d.full());
    ASSERT_EQ(d.rects().size(), 1u);
    EXPECT_EQ(Covered(d), 400L * 400);
}

}  // namespace
