/*
 * Checks PlayArea::Fit over a table of windows: one wider than 9:16 gets a centred strip of full
 * height, a narrower one is used whole.
 */
#include "platform/sdl/PlayArea.hpp"

#include <gtest/gtest.h>

namespace {

TEST(PlayAreaTest, PortraitInAnyWindow) {
    struct Case {
        float w, h;
        hp::Viewport expected;
    };
    // For 1600x900 the width is 900 * 9 / 16 = 506.25 and x is (1600 - 506.25) / 2 = 546.875.
    const Case cases[] = {
        {450, 800, {0, 0, 450, 800}},              // 9:16 exactly
        {1600, 900, {546.875f, 0, 506.25f, 900}},  // wide: pillar-boxed
        {800, 800, {175, 0, 450, 800}},
        {390, 844, {0, 0, 390, 844}},  // narrower than 9:16: the whole window
        {0, 600, {0, 0, 0, 0}},        // minimised
    };
    for (const Case& c : cases) {
        hp::Viewport v = hp::PlayArea::Fit(c.w, c.h);
        EXPECT_FLOAT_EQ(v.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.width, c.expected.width) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.height, c.expected.height) << c.w << "x" << c.h;
    }
}

}  // namespace
