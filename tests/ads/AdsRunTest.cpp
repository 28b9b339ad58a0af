// The provider a run is given (--ads): over the screens, a level played to
// its end and left for the map shows our own card with house, nothing with
// off, and plays out by itself with test; a run with house replays exactly
// from its tape, and a tape from before the choice replays with none.
#include <gtest/gtest.h>

#include <fstream>

#include <CLI/CLI.hpp>

#include "run/HeadlessOptions.hpp"
#include "run/Replay.hpp"
#include "run/RunHelpers.hpp"

namespace {

namespace fs = std::filesystem;

fs::path Data() {
    return fs::path(HATCHPOP_TEST_DATA) / "replays" / "data";
}

// The level played by the bot, then the map button of its end menu and,
// where a card shows, its close button.
HeadlessOptions OverTheScreens(const apptest::Scratch& dir, const std::string& ads,
                               bool closeCard) {
    std::string script = "{\"bot\": true}\n{\"press\": \"BtnMap\"}\n";
    if (closeCard) script += "{\"press\": \"AdClose\"}\n";
    HeadlessOptions o;
    o.dataFolder = Data();
    o.level = 2;
    o.seed = 5;
    o.scene = "GameScene";
    o.ads = ads;
    o.scriptFile = dir.Write("script_" + ads + ".txt", script);
    return o;
}

std::vector<std::pair<std::string, bool>> AdPopups(const apptest::Run& run) {
    std::vector<std::pair<std::string, bool>> out;
    for (const auto& e : run.Named("popup")) {
        const std::string name = e["name"].get<std::string>();
        if (name.rfind("Ad", 0) == 0) out.emplace_back(name, e["open"].get<bool>());
    }
    return out;
}

bool SawScene(const apptest::Run& run, const std::string& name) {
    for (const auto& e : run.Named("scene"))
        if (e["name"] == name) return true;
    return false;
}

TEST(AdsRun, LeavingALevelShowsOurCardWithHouseAndNothingOtherwise) {
    struct Case {
        const char* ads;
        bool closeCard;
        std::vector<std::pair<std::string, bool>> popups;
    } cases[] = {
        {"house", true, {{"AdInterstitial", true}, {"AdInterstitial", false}}},
        {"off", false, {}},
        {"test", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ads);
        apptest::Scratch dir;
        const apptest::Run run = apptest::RunLevel(OverTheScreens(dir, c.ads, c.closeCard));
        ASSERT_EQ(run.result.exitCode, 0) << run.result.message;
        EXPECT_EQ(AdPopups(run), c.popups);
        EXPECT_TRUE(SawScene(run, "LevelSelect"));
        EXPECT_TRUE(run.Named("error").empty()) << run.Named("error")[0].dump();
    }
}

TEST(AdsRun, AHouseRunReplaysExactlyAndAnOldTapeReplaysWithNoAdvertising) {
    apptest::Scratch dir;
    HeadlessOptions o = OverTheScreens(dir, "house", true);
    o.recordFile = dir.path() / "house.tape";
    const apptest::Run recorded = apptest::RunLevel(o);
    ASSERT_EQ(recorded.result.exitCode, 0) << recorded.result.message;

    std::ifstream in(o.recordFile);
    nlohmann::json tape = nlohmann::json::parse(in);
    EXPECT_EQ(tape["ads"], "house");
    HeadlessOptions replay;
    replay.replayFile = o.recordFile;
    const apptest::Run again = apptest::RunLevel(replay);
    ASSERT_EQ(again.result.exitCode, 0) << again.result.message;
    EXPECT_EQ(again.Named("kill"), recorded.Named("kill"));
    EXPECT_EQ(again.Named("popup"), recorded.Named("popup"));
    EXPECT_EQ(again.Named("scene"), recorded.Named("scene"));

    tape.erase("ads");  // as tapes were before the choice: they had no advertising
    InputTape old;
    std::string error;
    ASSERT_TRUE(InputTape::FromJson(tape, old, error)) << error;
    EXPECT_EQ(old.header.ads, "off");
}

TEST(AdsRun, TheCommandLineTakesOnlyTheThreeProviders) {
    for (const auto& [args, ok, ads] :
         std::vector<std::tuple<std::vector<std::string>, bool, std::string>>{
             {{}, true, "house"},
             {{"off", "--ads"}, true, "off"},  // CLI11 takes them last first
             {{"test", "--ads"}, true, "test"},
             {{"banner", "--ads"}, false, "house"}}) {
        CLI::App app;
        HeadlessOptions o;
        AddHeadlessOptions(app, o);
        bool parsed = true;
        try {
            std::vector<std::string> given = args;
            app.parse(given);
        } catch (const CLI::ParseError&) {
            parsed = false;
        }
        EXPECT_EQ(parsed, ok) << ads;
        if (ok) {
            EXPECT_EQ(o.ads, ads);
        }
    }
}

}  // namespace
