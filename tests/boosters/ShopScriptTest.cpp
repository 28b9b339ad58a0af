// The headless runner and the shop: the booster command taps a bar button
// by its name, presses reach the shop's buttons by theirs, and every stock
// and coin change is a pref event.
#include <gtest/gtest.h>

#include "run/RunHelpers.hpp"

namespace {

using apptest::RunLevel;
using apptest::Scratch;

// Level 12 of the kept levels: its bar offers Rainbow, and its first play
// gives one.
HeadlessOptions Level12(Scratch& dir, const std::string& script, int coins = 0) {
    HeadlessOptions o;
    o.dataFolder = std::filesystem::path(HATCHPOP_TEST_DATA) / "replays" / "data";
    o.level = 12;
    o.seed = 3;
    o.scriptFile = dir.Write("s.txt", script);
    // Only the coins are stored. The mark of a rainbow already given is absent, so the level's
    // gift is made in each run.
    o.prefsFile = dir.Store("prefs.sqlite3", {{"coin", coins}});
    o.timeLimitSeconds = 25;
    return o;
}

// The key and value of each pref event, in the order written. The value is the new total, not the
// change, so a booster used up shows as 0.
std::vector<std::pair<std::string, int>> Writes(const apptest::Run& run) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& e : run.Named("pref")) out.emplace_back(e["key"], e["value"]);
    return out;
}

TEST(ShopScript, TheBoosterCommandTapsTheBarButtonByItsName) {
    Scratch dir;
    // The third line names a booster this bar lacks, which must give an error event.
    const apptest::Run run = RunLevel(Level12(
        dir, "{\"booster\": \"RainbowBubble\"}\n{\"shoot\": 90}\n{\"booster\": \"DragonEgg\"}\n"));
    const auto shots = run.Named("shot");
    ASSERT_GE(shots.size(), 1u);
    EXPECT_EQ(shots[0]["effect"], 16);  // the rainbow
    // The gift writes its mark and a stock of 1; the tap on the bar then takes the stock to 0.
    const std::vector<std::pair<std::string, int>> gift{
        {"Promo_Rainbow", 1}, {"rainbow", 1}, {"rainbow", 0}};
    const auto writes = Writes(run);
    ASSERT_GE(writes.size(), 3u);
    // Only the first three writes are compared; what the rest of the run may store is left open.
    EXPECT_EQ(std::vector(writes.begin(), writes.begin() + 3), gift);
    const auto errors = run.Named("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]["message"], "script line 3: no DragonEgg on this level's booster bar");
}

TEST(ShopScript, PressesReachTheShopsButtonsAndEveryChangeIsAPrefEvent) {
    Scratch dir;
    const apptest::Run run = RunLevel(Level12(dir,
                                              "{\"press\": \"BtnShop\"}\n"
                                              "{\"press\": \"BtnBuyRainbow\"}\n"
                                              "{\"press\": \"BtnBuySuperAim\"}\n"
                                              "{\"press\": \"BtnNotEnoughClose\"}\n"
                                              "{\"press\": \"BtnStoreClose\"}\n",
                                              20));
    // The gift leaves one rainbow. The purchase costs 20, so the coins go to 0 and the stock to 2.
    // The Super Aim that cannot be paid for adds no write.
    const std::vector<std::pair<std::string, int>> want{
        {"Promo_Rainbow", 1}, {"rainbow", 1}, {"coin", 0}, {"rainbow", 2}};
    EXPECT_EQ(Writes(run), want);
    std::vector<std::pair<std::string, bool>> popups;
    for (const auto& e : run.Named("popup")) popups.emplace_back(e["name"], e["open"]);
    // One popup at a time: the store closes before the warning opens, and opens again once the
    // warning has closed.
    const std::vector<std::pair<std::string, bool>> shown{
        {"StorePopup", true},      {"StorePopup", false}, {"NotEnoughPopup", true},
        {"NotEnoughPopup", false}, {"StorePopup", true},  {"StorePopup", false}};
    EXPECT_EQ(popups, shown);
    EXPECT_TRUE(run.Named("error").empty());
}

}  // namespace
