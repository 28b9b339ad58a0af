// The aim guide on the real screen: which dots show, where the line stops,
// the extension after a wall or a bumper, and the dots' colours.
#include <gtest/gtest.h>

#include <cmath>

#include "common/TestScreen.hpp"

namespace {

// Rows 9..0 exist so the board reaches down; only the cells given hold bubbles.
MapData Deep(std::vector<TestScreen::Cell> cells) {
    cells.push_back({0, 9, 0, 0, -1});  // the top row, far to the left
    return TestScreen::Level(cells);
}

struct Guide {
    TestScreen& s;
    ArrowController* a;

    void Point(float degrees, bool powerUp = false) {
        a->transform().setEulerAngles({0, 0, degrees});
        a->UpdateArrow(powerUp);
        a->UpdateArrow(powerUp);  // the extension settles on the next update
    }
    std::vector<int> ShownMain() const { return Shown(a->ArrowParts); }
    std::vector<int> ShownExtension() const { return Shown(a->extenderParts); }
    static std::vector<int> Shown(const std::vector<hp::SpriteRenderer*>& row) {
        std::vector<int> out;
        for (size_t k = 0; k < row.size(); ++k)
            if (row[k]->enabled()) out.push_back(static_cast<int>(k));
        return out;
    }
};

}  // namespace

TEST(AimGuide, TheRowsAreBuiltOnceWithTheirSpacing) {
    TestScreen s(Deep({}));
    ArrowController* a = s.controller->ShootArrow();
    ASSERT_EQ(a->ArrowParts.size(), static_cast<size_t>(a->lengthNormal - 2));
    EXPECT_FLOAT_EQ(a->ArrowParts[0]->gameObject()->transform.localPosition.x, 0.5f);  // slot 2
    EXPECT_FLOAT_EQ(a->ArrowParts[1]->gameObject()->transform.localPosition.x, 0.65f);
    EXPECT_EQ(a->extenderParts.size(), 2u);  // level 1 is below LimitLevel
    EXPECT_FLOAT_EQ(a->extenderParts[1]->gameObject()->transform.localPosition.x, 0.15f);
}

TEST(AimGuide, AnOpenLineShowsEveryOddDotAndNoExtension) {
    TestScreen s(Deep({}));
    Guide g{s, s.controller->ShootArrow()};
    g.Point(90);
    const std::vector<int> shown = g.ShownMain();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.size(), g.a->ArrowParts.size() / 2);
    for (int k : shown) EXPECT_EQ(k % 2, 1) << k;
    EXPECT_FALSE(g.a->extender->activeSelf());
    EXPECT_EQ(s.level().punchPosition, hp::Vec3{});
}

TEST(AimGuide, ABubbleEndsTheLineWithNoExtension) {
    // Straight up from the slot: (5, 0) sits in the way.
    TestScreen s(Deep({{5, 0, 1, 0, -1}, {6, 0, 1, 0, -1}}));
    Guide g{s, s.controller->ShootArrow()};
    g.Point(90);
    const std::vector<int> shown = g.ShownMain();
    ASSERT_FALSE(shown.empty());
    const hp::Vec3 last = g.a->ArrowParts[shown.back()]->gameObject()->transform.position();
    const float rowY = s.board->transform().TransformPoint(s.board->IndexToPosition(5, 0)).y;
    EXPECT_LT(last.y, rowY);
    EXPECT_GT(last.y, rowY - s.level().BUBBLE_COLLIDE_RADIUS - 0.31f);
    EXPECT_FALSE(g.a->extender->activeSelf());
    EXPECT_TRUE(g.a->stopped);
}

TEST(AimGuide, AWallBounceShowsTheMirroredExtensionAtTheWallLine) {
    struct Case {
        int level;
        bool powerUp;
        size_t shown;
    };
    // Below LimitLevel one extension dot; from it on three; with Super Aim up to ten.
    for (Case k : {Case{1, false, 1}, Case{11, false, 3}, Case{11, true, 10}}) {
        TestScreen s(Deep({}), k.level);
        Guide g{s, s.controller->ShootArrow()};
        g.Point(150, k.powerUp);
        const float wallLine = s.level().LeftWall + 0.5f * s.level().BUBBLE_RADIUS;
        for (int i : g.ShownMain())
            EXPECT_GE(g.a->ArrowParts[i]->gameObject()->transform.position().x, wallLine);
        ASSERT_EQ(g.a->needExtend, -1);
        ASSERT_TRUE(g.a->extender->activeSelf());
        const hp::Vec3 at = g.a->extender->transform.position();
        EXPECT_FLOAT_EQ(at.x, wallLine);
        EXPECT_FLOAT_EQ(at.y, g.a->bounceY);
        EXPECT_NEAR(g.a->extender->transform.eulerAngles().z, 30, 1e-4);  // 180 - 150
        EXPECT_EQ(g.ShownExtension().size(), k.shown) << "level " << k.level;
        for (int j : g.ShownExtension()) EXPECT_EQ(j % 2, 0);
    }
}

TEST(AimGuide, TheLongExtensionStopsAtTheFirstBubble) {
    // The bounce off the left wall at 150 degrees heads up and right.
    TestScreen s(Deep({}), 11);
    Guide g{s, s.controller->ShootArrow()};
    g.Point(150, true);
    ASSERT_EQ(g.ShownExtension().size(), 10u);
    // A bubble on the extension's path, four dots out from the wall.
    const hp::Vec3 p = g.a->extenderParts[8]->gameObject()->transform.position();
    const hp::Vec3 local = s.board->transform().InverseTransformPoint(p);
    const float pitch = s.level().BUBBLE_RADIUS + s.board->reduceY;
    const int y = s.board->mapData->mapSizeY + static_cast<int>(std::lround(local.y / pitch));
    const float odd = (y & 1) ? 0.5f * s.level().BUBBLE_RADIUS : 0;
    const int x = static_cast<int>(std::lround((local.x - odd) / s.level().BUBBLE_RADIUS));
    TestScreen blocked(Deep({{x, y, 2, 0, -1}}), 11);
    Guide h{blocked, blocked.controller->ShootArrow()};
    h.Point(150, true);
    const std::vector<int> shown = h.ShownExtension();
    ASSERT_FALSE(shown.empty());
    EXPECT_LT(shown.back(), 8);
}

TEST(AimGuide, ASideBumperBendsTheLineTwoDotsBack) {
    struct Case {
        float aim;
        int column;
        float bend;
    };
    // Bend points at 60 and 120 degrees from the slot: 240 - 120 and its negative.
    for (Case k : {Case{60, 10, 120}, Case{120, 1, -120}}) {
        TestScreen s(Deep({{k.column, 0, Const::Bumper_Right_Middle, 0, -1}}));
        Guide g{s, s.controller->ShootArrow()};
        g.Point(k.aim);
        ASSERT_EQ(g.a->needExtend, 2) << k.aim;
        EXPECT_NE(s.level().punchPosition, hp::Vec3{});
        EXPECT_LT(
            hp::Vec3::Distance(g.a->extender->transform.position(), s.level().punchPosition),
            1e-4);
        EXPECT_NEAR(g.a->extender->transform.localEulerAngles.z, k.bend, 1e-3);
        // The bend point is the dot two before the one that met the bumper.
        const std::vector<int> shown = g.ShownMain();
        ASSERT_FALSE(shown.empty());
        const float toBend = hp::Vec3::Distance(s.level().punchPosition, s.Loaded());
        const float toLast = hp::Vec3::Distance(
            g.a->ArrowParts[shown.back()]->gameObject()->transform.position(), s.Loaded());
        EXPECT_LE(toLast, toBend + 1e-4);
        // Pointing elsewhere clears the bend.
        g.Point(90);
        EXPECT_EQ(s.level().punchPosition, hp::Vec3{});
    }
}

TEST(AimGuide, DotColoursFollowTheLoadedBubble) {
    TestScreen s(Deep({}));
    ArrowController* a = s.controller->ShootArrow();
    struct Case {
        int id, effect, index;
    };
    const Case cases[] = {{2, 0, 2}, {2, 8, 4},  {69, 0, 6}, {70, 0, 5},
                          {0, 0, 0}, {3, 16, 4}, {13, 0, 4}};
    for (const Case& k : cases) {
        a->UpdateDotColor(k.id, k.effect);
        EXPECT_EQ(a->currentID, k.index) << k.id << "/" << k.effect;
        EXPECT_EQ(a->ArrowParts[0]->sprite, a->colorPack[k.index]);
        EXPECT_EQ(a->extenderParts[0]->sprite, a->colorPack[k.index]);
    }
}

TEST(AimGuide, SideGuidesAreWholeCopiesOfTheMainGuide) {
    TestScreen s(Deep({}));
    s.controller->CreateBranchArrow();
    ArrowController* side = s.controller->ShootArrow1();
    ASSERT_TRUE(side && s.controller->ShootArrow2());
    EXPECT_NE(side, s.controller->ShootArrow());
    ASSERT_EQ(side->ArrowParts.size(), s.controller->ShootArrow()->ArrowParts.size());
    EXPECT_EQ(side->ArrowParts[0]->gameObject()->parent(), side->partsContainer);
    EXPECT_EQ(side->extender->parent(), side->partsContainer);
    EXPECT_NEAR(side->transform().eulerAngles().z, 30, 1e-4);
    EXPECT_NEAR(s.controller->ShootArrow2()->transform().eulerAngles().z, 0, 1e-4);
    s.controller->CreateBranchArrow();  // at most one pair
    s.Tick();
    int guides = 0;
    for (auto& obj : s.engine.scene().objects())
        if (obj->GetComponent<ArrowController>()) ++guides;
    EXPECT_EQ(guides, 3);
}
