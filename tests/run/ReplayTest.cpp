// Input tapes: what is recorded plays back tick for tick, and a damaged tape
// is refused with the key at fault.
#include <gtest/gtest.h>

#include "run/Replay.hpp"

namespace {

// Mostly a resting mouse, with a click over ticks 100 to 102, two touches and a back press, so
// that long still stretches and sudden changes are both recorded.
std::vector<hp::InputSnapshot> SomeInput() {
    std::vector<hp::InputSnapshot> ticks(300);
    for (auto& t : ticks) t.mousePosition = {240, 700};
    ticks[100].mouseDown = ticks[100].mouseHeld = true;
    // Awkward fractions on purpose: writing too few digits would change them. 1e-7 would become 0,
    // and 799.99994, the float just below 800, would become 800.
    ticks[100].mousePosition = {251.123456f, 380.987654f};
    ticks[101].mouseHeld = true;
    ticks[101].mousePosition = {1e-7f, 799.99994f};
    ticks[102].mouseUp = true;
    ticks[102].mousePosition = ticks[101].mousePosition;
    ticks[200].touches = {{3, {10.5f, 20.25f}, hp::TouchPhase::Began}};
    ticks[201].touches = {{3, {11.5f, 20.25f}, hp::TouchPhase::Moved},
                          {4, {1, 2}, hp::TouchPhase::Canceled}};
    ticks[250].backPressed = true;
    return ticks;
}

TEST(Replay, RecordedTicksPlayBackExactly) {
    const std::vector<hp::InputSnapshot> ticks = SomeInput();
    InputRecorder rec;
    for (size_t i = 0; i < ticks.size(); ++i) {
        // An answer is recorded before the tick it belongs to. Recorded after Record, it would
        // come back one tick later than the loop below expects.
        if (i == 150) rec.RecordAnswer(OfferAnswer::Accept);
        if (i == 260) rec.RecordAnswer(OfferAnswer::Decline);
        rec.Record(ticks[i]);
    }
    const nlohmann::json j = rec.ToJson({42, 7, "/data", 900, {}, {}, "off", {{"LevelUnlocked-2", 1}, {"coin", 120}}});
    // A still mouse over many ticks is one entry.
    EXPECT_LT(j["input"].size(), 20u);

    InputTape tape;
    std::string error;
    // Through text, as a file would go.
    ASSERT_TRUE(InputTape::FromJson(nlohmann::json::parse(j.dump()), tape, error)) << error;
    EXPECT_EQ(tape.header.seed, 42u);
    EXPECT_EQ(tape.header.level, 7);
    EXPECT_EQ(tape.header.dataFolder, "/data");
    EXPECT_DOUBLE_EQ(tape.header.timeLimitSeconds, 900);
    // JSON objects in this library keep their keys sorted, and capitals sort before small letters.
    // The pairs are listed in that order, so the vectors can be compared directly.
    const std::vector<std::pair<std::string, int>> store = {{"LevelUnlocked-2", 1}, {"coin", 120}};
    EXPECT_EQ(tape.header.store, store);
    EXPECT_EQ(tape.ticks(), ticks.size());
    for (size_t i = 0; i < ticks.size(); ++i) {
        // Left unset on purpose of the check: Next has to fill it in on every tick, with None
        // where nothing was answered.
        OfferAnswer answer;
        EXPECT_EQ(tape.Next(answer), ticks[i]) << "tick " << i;
        const OfferAnswer expected =
            i == 150 ? OfferAnswer::Accept : (i == 260 ? OfferAnswer::Decline : OfferAnswer::None);
        EXPECT_EQ(answer, expected) << "tick " << i;
    }
    EXPECT_TRUE(tape.done());
    OfferAnswer answer;
    const hp::InputSnapshot after = tape.Next(answer);  // past the end: the mouse rests
    EXPECT_FALSE(after.mouseDown || after.mouseHeld || after.mouseUp);
    EXPECT_EQ(after.mousePosition, ticks.back().mousePosition);
}

TEST(Replay, RefusesADamagedTapeNamingTheKey) {
    InputRecorder rec;
    for (const auto& t : SomeInput()) rec.Record(t);
    const nlohmann::json good = rec.ToJson({1, 1, "/data", 1200, {}, {}, "off", {{"coin", 50}}});
    // Each row spoils one thing in a good tape and names the key that the error must begin with.
    // Five ticks contradict the 300 recorded, and 2^40 is a whole number but too large for an int,
    // so the store must check the range as well as the type.
    struct Case {
        const char* key;
        std::function<void(nlohmann::json&)> damage;
    } cases[] = {
        {"format", [](nlohmann::json& j) { j["format"] = "something"; }},
        {"seed", [](nlohmann::json& j) { j["seed"] = -3; }},
        {"level", [](nlohmann::json& j) { j.erase("level"); }},
        {"ticks", [](nlohmann::json& j) { j["ticks"] = 5; }},
        {"input[0]",
         [](nlohmann::json& j) {
             j["input"][0] = {0, nlohmann::json::object()};
         }},
        {"input[1].mouse", [](nlohmann::json& j) { j["input"][1][1]["mouse"] = "here"; }},
        {"store", [](nlohmann::json& j) { j["store"] = 3; }},
        {"store.coin", [](nlohmann::json& j) { j["store"]["coin"] = "lots"; }},
        {"store.coin", [](nlohmann::json& j) { j["store"]["coin"] = int64_t{1} << 40; }},
        {"answers[0]",
         [](nlohmann::json& j) {
             j["answers"] = {{3, "maybe"}};
         }},
    };
    for (const Case& c : cases) {
        // A new copy for each case, so that one damage does not hide behind an earlier one.
        nlohmann::json j = good;
        c.damage(j);
        InputTape tape;
        std::string error;
        EXPECT_FALSE(InputTape::FromJson(j, tape, error)) << c.key;
        EXPECT_EQ(error.rfind(c.key, 0), 0u) << c.key << ": " << error;
    }
}

}  // namespace
