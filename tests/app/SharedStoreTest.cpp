// Two copies of the game on one player's store: the program itself, twice
// at once, a win in one and a purchase in the other; and a store another
// program keeps locked.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/PreferenceStore.hpp"

namespace {

namespace fs = std::filesystem;

struct Scratch {
    fs::path dir = fs::temp_directory_path() / ("hatchpop-shared-" + std::to_string(::getpid()));
    Scratch() { fs::create_directories(dir); }
    ~Scratch() { fs::remove_all(dir); }
};

std::vector<nlohmann::json> Events(const fs::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
        if (!e.is_discarded()) out.push_back(std::move(e));
    }
    return out;
}

int ExitOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const std::string kGame = std::string(HATCHPOP_BINARY) + " --headless --ads off";
const std::string kSimple = std::string(HATCHPOP_TEST_DATA) + "/app/simple";
const std::string kKept = std::string(HATCHPOP_TEST_DATA) + "/replays/data";

// Round after round, one copy wins a level with the bot while the other
// buys a Rainbow in the shop; both opened the store before either wrote.
// Every win's coins and every purchase's price are in the store at the end.
TEST(SharedStore, TwoCopiesAtOnceKeepEveryWinAndEveryPurchase) {
    Scratch s;
    const fs::path prefs = s.dir / "prefs.sqlite3";
    hp::PreferenceStore::Open(prefs).store.SetInt("coin", 1000);
    const fs::path script = s.dir / "buy.txt";
    std::ofstream(script) << "{\"press\": \"BtnShop\"}\n{\"press\": \"BtnBuyRainbow\"}\n"
                             "{\"press\": \"BtnStoreClose\"}\n";
    constexpr int kRounds = 20;
    int won = 0, bought = 0;
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const fs::path winEvents = s.dir / "win.jsonl", buyEvents = s.dir / "buy.jsonl";
        const fs::path winCode = s.dir / "win.rc", buyCode = s.dir / "buy.rc";
        const std::string both = "(" + kGame + " --data " + kSimple + " --level 1 --bot --seed " +
                                 std::to_string(round) + " --prefs " + prefs.string() +
                                 " --events " + winEvents.string() + "; echo $? >" +
                                 winCode.string() + ") & (" + kGame + " --data " + kKept +
                                 " --level 12 --seed 3 --time-limit 8 --script " + script.string() +
                                 " --prefs " + prefs.string() + " --events " + buyEvents.string() +
                                 "; echo $? >" + buyCode.string() + ") & wait";
        ASSERT_EQ(ExitOf(std::system(("sh -c '" + both + "' 2>/dev/null").c_str())), 0);
        int code = -1;
        std::ifstream(winCode) >> code;
        EXPECT_EQ(code, 0);
        std::ifstream(buyCode) >> code;
        EXPECT_EQ(code, 3);  // it idles to its time limit after the purchase

        for (const auto& e : Events(winEvents))
            if (e["event"] == "win") won += 4 * e["stars"].get<int>();
        bool paid = false;
        for (const auto& e : Events(buyEvents))
            if (e["event"] == "pref" && e["key"] == "coin") paid = true;
        EXPECT_TRUE(paid) << "the purchase was made";
        bought += paid ? 1 : 0;
    }
    hp::PreferenceStore after = hp::PreferenceStore::Open(prefs).store;
    EXPECT_GT(won, 0);
    EXPECT_EQ(after.GetInt("coin"), 1000 + won - 20 * bought);
    EXPECT_EQ(after.GetInt("rainbow"), 1 + bought);  // level 12's gift, then the purchases
    EXPECT_EQ(after.GetInt("WinStreak"), won > 0 ? kRounds : 0);
}

// Another program holds the store's write lock for the whole run: the win
// cannot be kept, and the run says so with an error event and exit 1.
TEST(SharedStore, AWinTheStoreRefusesIsAnErrorAndExitOne) {
    Scratch s;
    const fs::path prefs = s.dir / "prefs.sqlite3";
    hp::PreferenceStore holder = hp::PreferenceStore::Open(prefs).store;
    holder.SetInt("coin", 7);
    const fs::path events = s.dir / "events.jsonl", err = s.dir / "err.txt";
    int code = -1;
    {
        hp::PreferenceStore::Transaction held(holder);
        holder.SetInt("Rated", 0);
        code = ExitOf(
            std::system((kGame + " --data " + kSimple + " --level 1 --bot --seed 4 --prefs " +
                         prefs.string() + " --events " + events.string() + " 2>" + err.string())
                            .c_str()));
        held.Commit();
    }
    EXPECT_EQ(code, 1);
    std::vector<std::string> errors;
    bool won = false;
    for (const auto& e : Events(events)) {
        if (e["event"] == "error") errors.push_back(e["message"]);
        won = won || e["event"] == "win";
    }
    EXPECT_TRUE(won);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot save"), std::string::npos) << errors[0];
    std::stringstream text;
    text << std::ifstream(err).rdbuf();
    EXPECT_NE(text.str().find("cannot save"), std::string::npos) << text.str();
    EXPECT_EQ(hp::PreferenceStore::Open(prefs).store.GetInt("coin"), 7);
}

}  // namespace
