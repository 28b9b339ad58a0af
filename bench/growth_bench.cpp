// Costs that must grow only with the work: whole headless games on files a
// player's data folder may hold.
//
// BM_CannonBoard: 20 shots at a board of cannons (each fires on every shot)
// of range(0) rows: a search for the nearest free cell per cannon per shot.
// 100 rows hold eight times the cannons of 12 and should cost about eight
// times as much, not the square of it.
// BM_ManyLessons: level 1 with range(0) identical lessons at "Ready...Go",
// each answered by a touch, and 20 shots: 12,000 lessons should cost about
// eight times 1,500.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "platform/Log.hpp"
#include "run/HeadlessRunner.hpp"

namespace {

namespace fs = std::filesystem;

// A data folder of one level (and a tutorial list) in the temporary folder.
class DataFolder {
public:
    explicit DataFolder(const std::string& name)
        : dir_(fs::temp_directory_path() / ("hatchpop_growth_" + name)) {
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "levels" / "json");
    }
    ~DataFolder() { fs::remove_all(dir_); }
    void Write(const fs::path& file, const std::string& text) const {
        std::ofstream(dir_ / file) << text;
    }
    const fs::path& path() const { return dir_; }

private:
    fs::path dir_;
};

std::string Bubble(int type, int sub, int x, int y) {
    return "{\"@typeID\": \"" + std::to_string(type) + "\", \"@normalBubbleSubType\": \"" +
           std::to_string(sub) + "\", \"@grid_x\": \"" + std::to_string(x) + "\", \"@grid_y\": \"" +
           std::to_string(y) + "\", \"@dataValue\": \"-1\"}";
}

// `rows` rows: blue and red on the top row (a baby among them), cannons of
// slot 0 (blue, every shot) everywhere below. 20 shots.
std::string CannonLevel(int rows) {
    std::ostringstream b;
    const int top = rows - 1;
    bool first = true;
    for (int y = top; y >= 0; --y)
        for (int x = 0; x <= ((y & 1) ? 10 : 11); ++x) {
            b << (first ? "" : ",\n");
            first = false;
            if (y == top)
                b << Bubble(x % 2, x == 5 ? 51 : 0, x, y);
            else
                b << Bubble(78, 0, x, y);
        }
    const std::string off = "\"0,0,0,0,0,0\"";
    return "{\"Level\": {\"@star1\": \"500\", \"@star2\": \"1000\", \"@star3\": \"2000\","
           " \"@remainingBubble\": \"10\", \"@giftBubbleDatabase\": \"\","
           " \"@cannonRange\": " +
           off +
           ", \"@cannonFreq\": \"1,0,0,0,0,0\","
           " \"@cannonPinkChance\": " +
           off + ", \"@cannonPurpleChance\": " + off + ", \"@cannonGreenChance\": " + off +
           ", \"@cannonYellowChance\": " + off +
           ", \"@cannonBlueChance\": \"1,0,0,0,0,0\", \"@cannonRedChance\": " + off +
           ", \"@randomRedChance\": \"0\", \"@randomBlueChance\": \"0\","
           " \"@randomGreenChance\": \"0\", \"@randomYellowChance\": \"0\","
           " \"@randomPurpleChance\": \"0\", \"@randomPinkChance\": \"0\", \"@suiType\": \"\","
           " \"@bombFill\": \"0.1\", \"@horzFill\": \"0.1\", \"@snakeFill\": \"0.1\","
           " \"@fireFill\": \"0.1\", \"@forcedFirstBubble\": \"0\","
           " \"@forcedSecondBubble\": \"1\", \"Bubble\": [\n" +
           b.str() + "]}}";
}

std::string Lessons(int count) {
    std::ostringstream t;
    t << "{\"TutorialList\": {\"Tutorial\": [";
    for (int i = 0; i < count; ++i)
        t << (i ? ",\n" : "")
          << "{\"@tutorialAppear\": \"0\", \"@dismissMethod\": \"1\", \"@world\": \"1\","
             " \"@level\": \"1\", \"@xloc\": \"0\", \"@yloc\": \"0\", \"@showsOnce\": \"true\","
             " \"@disableGameInput\": \"false\", \"@fillSnake\": \"false\","
             " \"@fillHorz\": \"false\", \"@fillBomb\": \"false\", \"@fillFirework\": \"false\","
             " \"@sui\": \"\", \"@text\": \"Tap to throw\", \"@useArtPrefab\": \"\"}";
    t << "]}}";
    return t.str();
}

void RunGames(benchmark::State& state, const DataFolder& data) {
    hp::SetLogSink([](std::string_view) {});
    std::string shots;
    for (int i = 0; i < 20; ++i) shots += "{\"shoot\": " + std::to_string(60 + 3 * i) + "}\n";
    data.Write("shots.jsonl", shots);
    HeadlessOptions o;
    o.dataFolder = data.path();
    o.level = 1;
    o.scriptFile = data.path() / "shots.jsonl";
    o.ads = "off";
    std::ostream discard(nullptr);
    for (auto _ : state) {
        const HeadlessResult r = RunHeadlessGame(o, discard);
        if (r.exitCode != 0) state.SkipWithError(r.message.c_str());
    }
    hp::SetLogSink({});
}

void BM_CannonBoard(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    DataFolder data("cannons_" + std::to_string(rows));
    data.Write("levels/json/Level_1_1.json", CannonLevel(rows));
    data.Write("TutorialList.json", Lessons(0));
    RunGames(state, data);
}
BENCHMARK(BM_CannonBoard)->Arg(12)->Arg(100)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ManyLessons(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    DataFolder data("lessons_" + std::to_string(count));
    const fs::path level1 =
        fs::path(HATCHPOP_SOURCE_ASSETS) / "mapdata" / "levels" / "json" / "Level_1_1.json";
    fs::copy_file(level1, data.path() / "levels" / "json" / "Level_1_1.json");
    data.Write("TutorialList.json", Lessons(count));
    RunGames(state, data);
}
BENCHMARK(BM_ManyLessons)->Arg(1500)->Arg(12000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
