// Every family predicate against its exact true set, the index and
// delay tables, and the delay formula examples.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "leveldata/Const.hpp"

namespace {

// One row of the predicate table. The name appears only in failure messages, and trueFor is the
// complete list: for an id outside it the predicate has to return false.
struct PredicateCase {
    const char* name;
    bool (*predicate)(int);
    std::set<int> trueFor;
};

// Both ends are included, so Range(0, 3) gives 0, 1, 2 and 3. If from is greater than to, the set
// is empty.
std::set<int> Range(int from, int to) {
    std::set<int> s;
    for (int i = from; i <= to; ++i) s.insert(i);
    return s;
}

// A set keeps one copy of each value, so parts that overlap do no harm.
std::set<int> Union(std::initializer_list<std::set<int>> parts) {
    std::set<int> s;
    for (const auto& p : parts) s.insert(p.begin(), p.end());
    return s;
}

// Built once, on the first call, and then shared by reference. The families depend on each other:
// isHorChainLock {16, 19, 35, 38, 44, 47} is isHorizontalChain plus isHorizontalLock, and isLock
// is its horizontal, left and right sets together. An id added to one family therefore usually
// needs a change in several rows.
const std::vector<PredicateCase>& Cases() {
    static const std::vector<PredicateCase> cases = {
        {"isNormal", Const::isNormal, {0, 1, 2, 3, 69, 70}},
        {"isSpecial", Const::isSpecial, {5, 6, 7, 8}},
        {"isLock", Const::isLock, {19, 20, 21, 44, 45, 46, 47, 48, 49}},
        {"isHorizontalLock", Const::isHorizontalLock, {19, 44, 47}},
        {"isLeftLock", Const::isLeftLock, {21, 46, 49}},
        {"isRightLock", Const::isRightLock, {20, 45, 48}},
        {"isChain", Const::isChain, {16, 17, 18, 35, 36, 37, 38, 39, 40}},
        {"isHorizontalChain", Const::isHorizontalChain, {16, 35, 38}},
        {"isLeftHorizontalChain", Const::isLeftHorizontalChain, {16, 38}},
        {"isRightHorizontalChain", Const::isRightHorizontalChain, {16, 35}},
        {"isLeftChain", Const::isLeftChain, {18, 37, 40}},
        {"isAboveLeftChain", Const::isAboveLeftChain, {18, 40}},
        {"isBelowLeftChain", Const::isBelowLeftChain, {18, 37}},
        {"isRightChain", Const::isRightChain, {17, 36, 39}},
        {"isAboveRightChain", Const::isAboveRightChain, {17, 36}},
        {"isBelowRightChain", Const::isBelowRightChain, {17, 39}},
        {"isBumper", Const::isBumper, {22, 23, 29, 30, 33, 34, 41, 42, 43}},
        {"isLeftBumper", Const::isLeftBumper, {30, 34, 43}},
        {"isRightBumper", Const::isRightBumper, {29, 33, 42}},
        {"isHorBumper", Const::isHorBumper, {22, 23, 41}},
        {"isHorChainLock", Const::isHorChainLock, {16, 19, 35, 38, 44, 47}},
        {"isLeftChainLock", Const::isLeftChainLock, {18, 21, 37, 40, 46, 49}},
        {"isRightChainLock", Const::isRightChainLock, {17, 20, 36, 39, 45, 48}},
        {"isSmoke", Const::isSmoke, {72, 73, 76, 77}},
        {"isCannon", Const::isCannon, {78, 79, 80, 81, 82, 83}},
        {"isGift", Const::isGift, {65, 66, 67, 68}},
        {"isRandomID", Const::isRandomID, {27, 28, 50, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61}},
        {"CanRemovable", Const::CanRemovable,
         Union({Range(0, 3),
                {69, 70},
                Range(5, 8),
                {12, 13, 26, 63, 64},
                Range(19, 21),
                Range(44, 49),
                {72, 73, 76, 77},
                Range(78, 83)})},
    };
    return cases;
}

TEST(ConstPredicates, EachIsTrueForExactlyItsSet) {
    for (const PredicateCase& c : Cases()) {
        // The sweep starts below zero and runs far past 83, the highest id in the table, so a
        // predicate that accepts one id too many fails just like one that misses an id.
        for (int id = -2; id <= 1000; ++id) {
            EXPECT_EQ(c.predicate(id), c.trueFor.count(id) == 1) << c.name << "(" << id << ")";
        }
    }
}

TEST(ConstPredicates, EdgeCases) {
    // 4 lies in the gap between the two parts of the normal set, 0 to 3 and 69 to 70.
    EXPECT_FALSE(Const::isNormal(4));
    EXPECT_FALSE(Const::isNormal(-1));
    EXPECT_FALSE(Const::isNormal(999));
    // The lowest int is written as a subtraction because 2147483648 does not fit in an int
    // literal.
    EXPECT_FALSE(Const::isNormal(-2147483647 - 1));  // unsigned test: no wrap into 0..3
    EXPECT_FALSE(Const::CanRemovable(4));
    EXPECT_FALSE(Const::CanRemovable(999));
    // Checked by the compiler, so these predicates have to stay usable in constant expressions.
    static_assert(Const::isNormal(Const::Normal_Gray) && Const::isLock(Const::Lock_Left_Above));
}

TEST(ConstRandomListIndex, PlaceholderRows) {
    // The row is not the id minus a fixed number, because 51 is skipped: 50 gives row 2 and 52
    // gives row 3.
    const std::pair<int, int> rows[] = {{27, 0},  {28, 1},  {50, 2}, {52, 3}, {53, 4},
                                        {54, 5},  {55, 6},  {56, 7}, {57, 8}, {58, 9},
                                        {59, 10}, {60, 11}, {61, 12}};
    std::set<int> placeholders;
    for (auto [id, row] : rows) {
        EXPECT_EQ(Const::RandomListIndex(id), row) << id;
        placeholders.insert(id);
    }
    // An id that is no placeholder also gives 0, the same row as 27. The result alone cannot tell
    // the two apart; isRandomID, which is true for these same thirteen ids, can.
    for (int id = -2; id <= 1000; ++id)
        if (!placeholders.count(id)) {
            EXPECT_EQ(Const::RandomListIndex(id), 0) << id;
        }
    EXPECT_EQ(Const::RandomListIndex(27), 0);
    EXPECT_EQ(Const::RandomListIndex(51), 0);
}

TEST(ConstGetDelayTime, Table) {
    for (int id = -2; id <= 1000; ++id) {
        float expected = 1.2f;
        if (id == 2 || id == 3) expected = 0.5f;
        if (id == 6) expected = 1.0f;
        EXPECT_FLOAT_EQ(Const::getDelayTime(id), expected) << id;
    }
    EXPECT_FLOAT_EQ(Const::getDelayTime(0), 1.2f);
    EXPECT_FLOAT_EQ(Const::getDelayTime(7), 1.2f);
}

TEST(ConstDelayFormulas, FixedDelays) {
    EXPECT_FLOAT_EQ(Const::delayTimeGreenCombine3(), 1.4f);
    EXPECT_FLOAT_EQ(Const::delayTimeWaterCombine3(), 1.95f);
}

TEST(ConstDelayFormulas, SunExplosionCombine3) {
    // Columns 0 and 4 count the steps to column 11, columns 5 and 11 the steps to column 0. Column
    // 4 has 11 - 4 = 7 steps, column 5 has 5.
    EXPECT_FLOAT_EQ(Const::delayTimeSunExplosionCombine3(4), 2.9f);  // 7 * 0.15 + 1.85
    EXPECT_FLOAT_EQ(Const::delayTimeSunExplosionCombine3(5), 2.6f);  // 5 * 0.15 + 1.85
    EXPECT_FLOAT_EQ(Const::delayTimeSunExplosionCombine3(0), 11 * 0.15f + 1.85f);
    EXPECT_FLOAT_EQ(Const::delayTimeSunExplosionCombine3(11), 11 * 0.15f + 1.85f);
}

TEST(ConstDelayFormulas, StepsAlongTheRow) {
    // A bubble in column 3: 3 steps to column 0, 8 steps to column 11.
    for (int row : {0, 7}) {
        // Each step costs 0.2 s: fire counts the 3 steps to column 0, water the 8 to column 11.
        // Combine4 counts the distance from column 5, here 2. Rows 0 and 7 give the same times, so
        // the row does not matter.
        EXPECT_FLOAT_EQ(Const::delayTimeFireExplosionCombine3(3, row), 0.6f);
        EXPECT_FLOAT_EQ(Const::delayTimeWaterTrail(3, row), 1.6f);
        EXPECT_FLOAT_EQ(Const::delayTimeCombine4(3, row), 2 * 0.2f + 1.2f);
    }
    // A bubble already at the end its effect counts towards has no steps and so no delay.
    EXPECT_FLOAT_EQ(Const::delayTimeFireExplosionCombine3(0, 2), 0.0f);
    EXPECT_FLOAT_EQ(Const::delayTimeWaterTrail(11, 2), 0.0f);
    // Column 5 is the middle of the count, which leaves the base of 1.2 s; column 11 is 6 steps
    // away from it.
    EXPECT_FLOAT_EQ(Const::delayTimeCombine4(5, 2), 1.2f);
    EXPECT_FLOAT_EQ(Const::delayTimeCombine4(11, 2), 6 * 0.2f + 1.2f);
}

TEST(ConstValues, NamesAndClassWideValues) {
    static_assert(Const::Normal_Pink == 69 && Const::Normal_Gray == 70);
    static_assert(Const::Anim_Bubble_Rainbow == Const::Anim_Bubble_Drop);
    // The elements are bit flags, so a combination is the bitwise or of its single elements.
    static_assert(
        Const::Combine4_Fire_Water_Sun_Vine ==
        (Const::Combine_Fire | Const::Combine_Water | Const::Combine_Vine | Const::Combine_Sun));
    static_assert(Const::suiType_Dragon == 48 && Const::suiType_AntiBadboon == 45);
    EXPECT_EQ(Const::back, hp::Vec3(-5, 0, 0));
    EXPECT_EQ(Const::Momy_State_NguocMatLen, "nguoc mat len");
    EXPECT_EQ(Const::Baby_State_Vui, "vuimung");
    EXPECT_FLOAT_EQ(Const::delay_to_next_normal_explosion, 0.08f);
}

}  // namespace
