// The headless runner's contract: its events and their fields, its exit
// codes, and scripted commands carried out through the real input.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <tuple>

#include "run/HeadlessOptions.hpp"
#include "run/RunHelpers.hpp"

namespace {

using apptest::RunLevel;
using apptest::Scratch;
using apptest::Simple;

// Gives the base options the tests below adjust one field at a time. The 120 second limit bounds a
// run that neither wins nor loses: it then ends as a timeout, so a broken script shows up as a
// wrong result instead of a test that does not finish.
HeadlessOptions Level(int level, uint64_t seed = 1) {
    HeadlessOptions o;
    o.dataFolder = Simple();
    o.level = level;
    o.seed = seed;
    o.timeLimitSeconds = 120;
    return o;
}

// Looks for the keys and nothing more: a key whose value is null still counts as present, so a
// test that cares about a value has to compare it as well.
bool HasFields(const nlohmann::json& e, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (!e.contains(k)) return false;
    return true;
}

// Level 1: a blue band below a red band holding both babies. The first
// shot (blue) clears the blue band, the second (red) the red band.
constexpr const char* kWinningScript = "{\"shoot\": 80}\n{\"shoot\": 100}\n";

// One winning run is checked kind by kind, from the start event to the end event, because fields
// that agree across events (stars, score, shots left) can be compared only within the same game.
TEST(HeadlessRunner, WritesEveryEventWithItsFields) {
    Scratch dir;
    HeadlessOptions o = Level(1);
    o.scriptFile = dir.Write("win.txt", kWinningScript);
    const apptest::Run run = RunLevel(o);
    // A failed run stops the test here with the runner's own message, which says more than the
    // missing events further down would.
    ASSERT_EQ(run.result.exitCode, 0) << run.result.message;
    EXPECT_EQ(run.result.result, "win");

    // Several events may share a frame, so the numbers may stay equal from one event to the next
    // but may not go back.
    uint64_t lastFrame = 0;
    for (const auto& e : run.events) {
        ASSERT_TRUE(HasFields(e, {"event", "frame", "time"})) << e.dump();
        EXPECT_GE(e["frame"].get<uint64_t>(), lastFrame) << e.dump();
        lastFrame = e["frame"];
    }
    const auto* start = run.First("start");
    ASSERT_TRUE(start);
    EXPECT_EQ((*start)["level"], 1);
    EXPECT_EQ((*start)["shots"], 30);  // 20 moves and 10
    EXPECT_EQ((*start)["target"], 2);

    const auto shots = run.Named("shot");
    // The count is asserted, not just expected, because the next lines index both shots.
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_NEAR(shots[0]["angle"].get<double>(), 80, 0.01);
    EXPECT_NEAR(shots[1]["angle"].get<double>(), 100, 0.01);
    for (const auto& s : shots) EXPECT_TRUE(HasFields(s, {"id", "effect"}));

    // A level may end without a single drop, and the loop then has nothing to check for that name.
    // Kills are different: the line after the loop insists on at least one.
    for (const char* name : {"kill", "drop"})
        for (const auto& e : run.Named(name))
            EXPECT_TRUE(HasFields(e, {"x", "y", "id", "sub", "points"})) << e.dump();
    EXPECT_FALSE(run.Named("kill").empty());
    EXPECT_EQ(run.Named("settle").size(), 2u);
    for (const auto& e : run.Named("settle")) EXPECT_TRUE(HasFields(e, {"x", "y", "id"}));

    // The shots not thrown fly up for 500 points each before the result.
    const auto ups = run.Named("shootup");
    // 30 shots at the start less the 2 thrown leaves 28, the same number the end event gives as
    // shotsLeft.
    EXPECT_EQ(ups.size(), 28u);
    for (const auto& e : ups) EXPECT_EQ(e["points"], 500);

    const auto* win = run.First("win");
    ASSERT_TRUE(win);
    EXPECT_TRUE(HasFields(*win, {"score", "stars"}));
    // Follows the last value written under the key: a later write with other stars would turn the
    // flag false again, so what counts is what the store is left with.
    bool starsStored = false;
    for (const auto& p : run.Named("pref")) {
        ASSERT_TRUE(HasFields(p, {"key", "value"}));
        if (p["key"] == "LevelStar-1") starsStored = p["value"] == (*win)["stars"];
    }
    EXPECT_TRUE(starsStored);

    // The end event has to be the very last line, since a reader of the stream takes it as the
    // sign that nothing more follows.
    const auto& end = run.events.back();
    ASSERT_EQ(end["event"], "end");
    EXPECT_TRUE(HasFields(end, {"score", "result", "target", "shotsLeft", "frames", "gameTime"}));
    EXPECT_EQ(end["result"], "win");
    EXPECT_EQ(end["score"], (*win)["score"]);
    EXPECT_EQ(end["target"], 2);
    EXPECT_EQ(end["shotsLeft"], 28);
    // The frames total and the frame stamped on the event itself must agree, so the end event is
    // written on the final frame counted.
    EXPECT_EQ(end["frames"], end["frame"]);
}

// The first shot lands in the blue band and pops all of it: the shot at
// once, the others 0.08 s apart per step of grid distance, 30 points each
// (the first popping shot of a streak). The second pops the red band, the
// babies with it, at 50 points and 530 for a baby (the streak's second).
TEST(HeadlessRunner, AWholeShotReadsRightFromItsEvents) {
    Scratch dir;
    HeadlessOptions o = Level(1);
    o.scriptFile = dir.Write("win.txt", kWinningScript);
    const apptest::Run run = RunLevel(o);
    const auto shots = run.Named("shot");
    const auto settles = run.Named("settle");
    ASSERT_EQ(shots.size(), 2u);
    ASSERT_EQ(settles.size(), 2u);
    // The kills are split by the frame of the second landing. A kill on that very frame goes to
    // the second shot, because its own bubble may pop as soon as it has landed.
    std::vector<nlohmann::json> first, second;
    for (const auto& k : run.Named("kill"))
        (k["frame"] < settles[1]["frame"] ? first : second).push_back(k);
    EXPECT_EQ(first.size(), 24u);  // 12 + 11 in the band, and the shot
    EXPECT_EQ(second.size(), 24u);
    EXPECT_TRUE(run.Named("drop").empty());  // the bands hang from the top row

    // Distance in whole grid steps: the straight-line distance between two cells with its fraction
    // cut off. A cell one across and one up is 1.41 away and counts as 1, so it pops 0.08 s after
    // the shot; two across and one up is 2.23, counts as 2 and pops after 0.16 s.
    auto grid = [](const nlohmann::json& a, const nlohmann::json& b) {
        const double dx = a["x"].get<int>() - b["x"].get<int>();
        const double dy = a["y"].get<int>() - b["y"].get<int>();
        return static_cast<int>(std::sqrt(dx * dx + dy * dy));
    };
    for (size_t s = 0; s < 2; ++s) {
        const auto& kills = s == 0 ? first : second;
        const nlohmann::json& landed = settles[s];
        // The shot itself pops first, in its own cell.
        ASSERT_EQ(kills[0]["x"], landed["x"]);
        ASSERT_EQ(kills[0]["y"], landed["y"]);
        // The landing may take up to 4 frames, about 0.067 s, to turn into the first pop.
        EXPECT_LE(kills[0]["frame"].get<int>() - landed["frame"].get<int>(), 4);
        // Times are measured from the first pop and not from the landing, so the few frames
        // allowed between the two do not shift every expected time.
        const double t0 = kills[0]["time"];
        for (const auto& k : kills) {
            const double expected = t0 + 0.08 * grid(k, landed);
            // Pops happen on whole frames, so a time is exact only to one frame: 0.08 s is 4.8
            // frames of 1/60 s and may show up on the fifth, at 0.083 s. The tiny extra absorbs
            // rounding in the printed times.
            EXPECT_NEAR(k["time"].get<double>(), expected, 1.0 / 60 + 1e-6) << k.dump();
            const int points =
                k["sub"] == 51 ? 510 + 20 * static_cast<int>(s) : 30 + 20 * static_cast<int>(s);
            EXPECT_EQ(k["points"], points) << k.dump();
        }
    }
    int babies = 0;
    // Adds one for each kill whose sub is 51, the same test that picks the higher points above.
    for (const auto& k : second) babies += k["sub"] == 51;
    EXPECT_EQ(babies, 2);

    // The score is what the pops, falls and shots flown up gave.
    int sum = 0;
    // With the counts and points of this game the sum is 24 x 30 for the first band, 22 x 50 and 2
    // x 530 for the second, and 28 x 500 for the shots flown up: 720 + 1100 + 1060 + 14000 =
    // 16880.
    for (const char* name : {"kill", "drop", "shootup"})
        for (const auto& e : run.Named(name)) sum += e["points"].get<int>();
    ASSERT_TRUE(run.First("win"));
    EXPECT_EQ((*run.First("win"))["score"], sum);
    EXPECT_EQ(run.events.back()["score"], sum);
}

// Each case takes options that would otherwise start a level and spoils one of them. The message
// has to hold every listed text, so that whoever reads it can find the file and the place in it.
TEST(HeadlessRunner, ExitsWithTwoNamingTheFileAndKeyOfBadData) {
    Scratch dir;
    const std::filesystem::path broken =
        std::filesystem::path(HATCHPOP_TEST_DATA) / "app" / "broken";
    // Nothing creates this file, so the path lies in a folder that exists but leads nowhere.
    const std::filesystem::path missingTape = dir.path() / "none.tape";
    // The tape parses as JSON and carries its format and version, so the reader gets past those
    // and has to complain about the seed that is not there.
    const std::filesystem::path badTape =
        dir.Write("bad.tape", "{\"format\": \"hatchpop-tape\", \"version\": 1}");
    struct Case {
        const char* name;
        HeadlessOptions options;
        std::vector<std::string> mentions;
    };
    std::vector<Case> cases;
    cases.push_back({"bad level file", Level(1), {"Level_1_1.json", "@remainingBubble"}});
    cases.back().options.dataFolder = broken;
    // A missing folder is reported through the level file looked for inside it, hence the same
    // file name as in the case before.
    cases.push_back({"no such folder", Level(1), {"Level_1_1.json"}});
    cases.back().options.dataFolder = dir.path() / "nowhere";
    cases.push_back({"level not in the data", Level(9), {"level 9 is not in", "simple"}});
    cases.push_back({"no script", Level(1), {"gone.txt"}});
    cases.back().options.scriptFile = dir.path() / "gone.txt";
    cases.push_back({"no tape", Level(1), {"none.tape"}});
    cases.back().options.replayFile = missingTape;
    cases.push_back({"bad tape", Level(1), {"bad.tape", "seed"}});
    cases.back().options.replayFile = badTape;
    for (const Case& c : cases) {
        const apptest::Run run = RunLevel(c.options);
        EXPECT_EQ(run.result.exitCode, 2) << c.name;
        for (const std::string& m : c.mentions)
            EXPECT_NE(run.result.message.find(m), std::string::npos)
                << c.name << ": " << run.result.message;
        // First gives a null pointer when no event has the name: a run refused for its data must
        // not write an end event that looks like a finished game.
        EXPECT_EQ(run.First("end"), nullptr) << c.name;
    }
}

// Five script lines go in, two are refused and one shot comes out. The errors must not stop the
// script, and the accepted lines must act in their order.
TEST(HeadlessRunner, AScriptedShotGoesThroughTheInputAndSettles) {
    Scratch dir;
    HeadlessOptions o = Level(3);
    // 178 degrees cannot be aimed from the shooter: named, skipped, and the
    // next line still runs; a swap and a wait go in between.
    o.scriptFile = dir.Write("s.txt",
                             "{\"shoot\": 178}\n{\"swap\": true}\n{\"wait\": 0.5}\n"
                             "{\"shoot\": 60}\n{\"booster\": \"RainbowBubble\"}\n");
    o.timeLimitSeconds = 30;
    const apptest::Run run = RunLevel(o);
    EXPECT_EQ(run.result.exitCode, 3);  // nothing more is shot: the time runs out
    EXPECT_EQ(run.result.result, "timeout");
    std::vector<std::string> errors;
    for (const auto& e : run.Named("error")) errors.push_back(e["message"]);
    ASSERT_EQ(errors.size(), 2u);
    // Searching backwards from position 0 matches at the very start or not at all, so this tests
    // the beginning of the message and leaves the rest of its wording free.
    EXPECT_EQ(errors[0].rfind("script line 1: cannot aim", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1], "script line 5: no RainbowBubble on this level's booster bar");
    const auto shots = run.Named("shot");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(shots[0]["angle"].get<double>(), 60, 0.01);
    // The settle follows the shot: the bubble flew and landed.
    const auto* settle = run.First("settle");
    ASSERT_TRUE(settle);
    EXPECT_GT((*settle)["frame"].get<uint64_t>(), shots[0]["frame"].get<uint64_t>());
    EXPECT_EQ(run.events.back()["shotsLeft"], 39);
}

// With no script, bot or tape the run idles to its limit. All 30 shots are still there, which
// shows that nothing presses or throws by itself.
TEST(HeadlessRunner, NoInputShootsNothing) {
    HeadlessOptions o = Level(1);
    o.timeLimitSeconds = 20;
    const apptest::Run run = RunLevel(o);
    EXPECT_EQ(run.result.result, "timeout");
    EXPECT_TRUE(run.Named("shot").empty());
    EXPECT_EQ(run.events.back()["shotsLeft"], 30);
    // The limit counts game time and is met exactly: one frame too many would add 0.0167 s, far
    // beyond the tolerance.
    EXPECT_NEAR(run.events.back()["gameTime"].get<double>(), 20, 1e-6);
}

// Ten shots straight up use up the level's shots and bring the offer of more. Accepting costs 40
// coins: with 40 the purchase leaves 0 and ten further shots are thrown, while with 39 the
// NotEnoughPopup opens and the coins stay. The video gives the same ten shots for no coins. When
// the script has no answer left, the runner declines and the level is lost.
TEST(HeadlessRunner, AnOfferIsTakenOrDeclinedAsTheScriptSays) {
    Scratch dir;
    std::string tenUp;
    for (int i = 0; i < 10; ++i) tenUp += "{\"shoot\": 90}\n";
    const std::string accept = "{\"accept\": \"extra\"}\n";
    // The popups are compared as a whole ordered list, so an extra, missing or swapped popup fails
    // the case. The coins are those in the store before the run and those after it.
    struct Case {
        const char* what;
        std::string script;
        int coins;
        int shots;
        std::vector<std::string> popups;  // the shop's, in the order they opened
        int coinsLeft;
    } cases[] = {
        {"spent: the runner declines", tenUp, 40, 10, {"_10ExtraPopup", "ConfirmPopup"}, 40},
        {"declined", tenUp + "{\"decline\": true}\n", 40, 10, {"_10ExtraPopup", "ConfirmPopup"}, 40},
        {"bought", tenUp + accept + tenUp, 40, 20, {"_10ExtraPopup", "_10ExtraPopup", "ConfirmPopup"}, 0},
        {"too few coins", tenUp + accept, 39, 10, {"_10ExtraPopup", "NotEnoughPopup"}, 39},
        {"for a video", tenUp + "{\"accept\": \"video\"}\n" + tenUp, 0, 20,
         {"_10ExtraPopup", "AdVideo", "_10ExtraPopup", "ConfirmPopup"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessOptions o = Level(4);
        o.scriptFile = dir.Write("offer.txt", c.script);
        o.prefsFile = dir.Store("prefs.sqlite3", {{"coin", c.coins}});
        o.timeLimitSeconds = 300;
        const apptest::Run run = RunLevel(o);
        // A lost level is still a run carried through, so its exit code is 0 as for a win; the
        // result text tells the two apart.
        EXPECT_EQ(run.result.exitCode, 0);
        EXPECT_EQ(run.result.result, "lose");
        EXPECT_EQ(static_cast<int>(run.Named("shot").size()), c.shots);
        std::vector<std::string> popups;
        // The event carries an open flag, and only openings are gathered. The LoseMenu is left out
        // because the list is about the shop.
        for (const auto& e : run.Named("popup"))
            if (e["open"] == true && e["name"] != "LoseMenu") popups.push_back(e["name"]);
        EXPECT_EQ(popups, c.popups);
        // Starts from the stored amount because pref events report writes: a case that buys
        // nothing may write no coin at all, and the starting amount is then what is left.
        int coins = c.coins;
        for (const auto& e : run.Named("pref"))
            if (e["key"] == "coin") coins = e["value"];
        EXPECT_EQ(coins, c.coinsLeft);
        ASSERT_TRUE(run.First("lose"));
        EXPECT_TRUE(run.First("lose")->contains("score"));
    }
}

TEST(HeadlessRunner, KeepsAGivenStoreAndRemovesItsOwn) {
    Scratch dir;
    // Counts the run folders in both places one may be made. The error code form of the iterator
    // yields an empty listing for a folder that does not exist, so a machine without /dev/shm
    // counts 0 there instead of throwing.
    auto runFolders = [&] {
        int n = 0;
        for (const std::filesystem::path& tmp :
             {std::filesystem::temp_directory_path(), std::filesystem::path("/dev/shm")}) {
            std::error_code ec;
            for (const auto& e : std::filesystem::directory_iterator(tmp, ec))
                if (e.path().filename().string().rfind("hatchpop-run-", 0) == 0) ++n;
        }
        return n;
    };
    const int before = runFolders();
    HeadlessOptions o = Level(1);
    o.scriptFile = dir.Write("win.txt", kWinningScript);
    // The result is not looked at; what matters is that the number of folders is the same
    // afterwards.
    RunLevel(o);
    EXPECT_EQ(runFolders(), before);

    o.prefsFile = dir.path() / "prefs.sqlite3";
    // The same options run twice over one store file that does not exist before the first run. A
    // streak of 2 can come out of the second win only if the first win's streak was kept in that
    // file.
    for (int streak = 1; streak <= 2; ++streak) {
        const apptest::Run run = RunLevel(o);
        bool seen = false;
        for (const auto& p : run.Named("pref"))
            if (p["key"] == "WinStreak") seen = p["value"] == streak;
        EXPECT_TRUE(seen) << "win " << streak;
    }
}

// The command line reaches the same runner: events on standard output,
// problems on standard error, the exit code.
TEST(HeadlessRunner, TheGamesBinaryKeepsTheContract) {
    Scratch dir;
    // Runs the binary through the shell and hands back its exit code, output and error text. The
    // two files are overwritten by each call, so their text is read out before returning. The
    // status from system is not the exit code itself: on Linux an exit code of 2 arrives as 512,
    // and WEXITSTATUS takes it out.
    auto run = [&](const std::string& args) {
        const std::string out = (dir.path() / "out.jsonl").string();
        const std::string err = (dir.path() / "err.txt").string();
        const int status = std::system(
            (std::string(HATCHPOP_BINARY) + " --headless " + args + " >" + out + " 2>" + err)
                .c_str());
        std::ifstream o(out), e(err);
        std::stringstream so, se;
        so << o.rdbuf();
        se << e.rdbuf();
        return std::tuple{WEXITSTATUS(status), so.str(), se.str()};
    };
    const std::string broken =
        (std::filesystem::path(HATCHPOP_TEST_DATA) / "app" / "broken").string();
    auto [code, out, err] = run("--data " + broken + " --level 1");
    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find("Level_1_1.json"), std::string::npos) << err;
    EXPECT_NE(err.find("@remainingBubble"), std::string::npos) << err;

    std::tie(code, out, err) = run("--data " + Simple().string() + " --level 1 --seed 4 --bot");
    EXPECT_EQ(code, 0) << err;
    // The last opening brace starts the last line, as long as the end event holds no object inside
    // it; a nested one would make this cut the line in the middle.
    const std::string last = out.substr(out.rfind('{'));
    const nlohmann::json end = nlohmann::json::parse(last);
    EXPECT_EQ(end["event"], "end");
    EXPECT_EQ(end["result"], "win");
}

// What the runner cannot take is refused at once, with a message and its
// documented exit code: never a crash, a silent wrap or an idle run.
TEST(HeadlessRunner, RefusesWhatItCannotTakeWithAMessageAndItsCode) {
    Scratch dir;
    const std::string bad =
        dir.Write("bad.txt", "{\"shoot\": 90}\n{\"shoot\": 1e309}\n{\"wait\": 1}\n{\"swap\": true}" +
                                 std::string(1, '\0') + "x\n")
            .string();
    // A key of 100000 letters: the message has to quote its beginning followed by dots, which the
    // length check in the loop also holds it to.
    const std::string longLine =
        dir.Write("long.txt", "{\"" + std::string(100000, 'z') + "\": 1}\n").string();
    // Begins with a space so that it can be appended directly to other arguments.
    const std::string data = " --data " + Simple().string() + " --level 1";
    const std::string pipe = (dir.path() / "pipe").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string pressNothing =
        dir.Write("press.txt", "{\"press\": \"BtnNoSuch\"}\n").string();
    // The arguments pass through the shell, so the quotes around ' 5' are what keeps its leading
    // space. The seeds lie just outside the range at both ends: -1, and 18446744073709551616,
    // which is one more than 64 bits can hold.
    const struct {
        std::string args;
        int code;
        std::string says;
    } cases[] = {
        {"--seed -1", kUsageExit, "a seed is a whole number from 0 to 18446744073709551615"},
        {"--seed 18446744073709551616", kUsageExit, "not 18446744073709551616"},
        {"--time-limit nan", kUsageExit, "seconds above 0, not nan"},
        {"--level 99999999999999", kUsageExit, "--level"},
        {"--no-such-option", kUsageExit, "--no-such-option"},
        {"--script " + bad + data, 2, "script line 2: a number too large"},
        {"--script " + bad + data, 2, "script line 4: a NUL byte"},
        {"--script " + longLine + data, 2, "zzz\"..."},
        {"--script " + dir.path().string() + data, 2, "cannot read the script"},
        {"--level 0" + std::string(" --data ") + Simple().string(), 2, "not a level of the game"},
        {"--level 9 --data " + Simple().string(), 2, "level 9 is not in"},
        {"--bot --events /dev/full" + data, 1, "cannot write the events to /dev/full"},
        // A pipe nobody reads or writes would hold the run before it starts.
        {"--bot --events " + pipe + data, 1,
         pipe + ": cannot write the events (a pipe that nobody reads)"},
        {"--replay " + pipe, 2, pipe + ": not a plain file, not a tape"},
        {"--replay " + dir.path().string(), 2, ": a folder, not a tape"},
        {"--bot --record /dev/full" + data, 1, "/dev/full: cannot write the tape"},
        {"--level 0x10 --bot --data " + Simple().string(), kUsageExit,
         "plain decimal digits, not '0x10'"},
        {"--level ' 5' --bot --data " + Simple().string(), kUsageExit,
         "plain decimal digits, not ' 5'"},
        {"--level -1 --bot --data " + Simple().string(), kUsageExit, "plain decimal digits"},
        {"--scene HomeScene --bot" + data, kUsageExit,
         "--bot plays a level, not the screen HomeScene"},
        {"--scene HomeScene --script " + pressNothing + data, 1,
         "no button named \"BtnNoSuch\" has shown for 60 s (on HomeScene)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const std::string err = (dir.path() / "err.txt").string();
        // Bounded, so that a run that hangs fails the case instead of the suite.
        const int status = std::system(("timeout 60 " + std::string(HATCHPOP_BINARY) +
                                        " --headless " + c.args + " >/dev/null 2>" + err)
                                           .c_str());
        std::ifstream e(err);
        std::stringstream text;
        text << e.rdbuf();
        // The timeout command passes on the game's own exit code, but exits with 124 when it had
        // to stop the run, so a hang appears here as a wrong code.
        EXPECT_EQ(WEXITSTATUS(status), c.code) << text.str();
        EXPECT_NE(text.str().find(c.says), std::string::npos) << text.str();
        EXPECT_LT(text.str().size(), 1000u);  // a long line is quoted short
        EXPECT_EQ(text.str().find("Level_1_9"), std::string::npos);  // no file invented
    }
}

// A press of a button no screen shows gives up after a while with an
// error naming it, fails the run, and the script goes on.
TEST(HeadlessRunner, APressOfAButtonThatNeverShowsIsNamedAndFailsTheRun) {
    Scratch dir;
    HeadlessOptions o = Level(1);
    o.scene = "HomeScene";
    o.prefsFile = dir.Store("prefs.sqlite3", {{"Policy", 1}});  // no policy popup over the buttons
    o.scriptFile = dir.Write("s.txt", "{\"press\": \"BtnNoSuch\"}\n{\"press\": \"BtnPlay\"}\n");
    const apptest::Run run = RunLevel(o);
    // One script error is enough for exit code 1, even though the press after it works and the run
    // goes on to its end.
    EXPECT_EQ(run.result.exitCode, 1);
    const auto errors = run.Named("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]["message"],
              "script line 1: no button named \"BtnNoSuch\" has shown for 60 s (on HomeScene)");
    // The wait starts within the first moments of the run, so giving up after 60 s lands close to
    // 60 on the run's clock; the upper bound leaves some room for what comes before the press.
    EXPECT_GT(errors[0]["time"].get<double>(), 59.9);
    EXPECT_LT(errors[0]["time"].get<double>(), 65);
    bool played = false;  // the next press still leaves the home screen
    for (const auto& e : run.Named("scene")) played = played || e["name"] != "HomeScene";
    EXPECT_TRUE(played);
    ASSERT_TRUE(run.First("end"));
}

}  // namespace
