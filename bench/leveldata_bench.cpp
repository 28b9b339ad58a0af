// What the game screen pays at creation for the level data: MapDataList's
// LoadAll() over 230 level files and the tutorial list (target: at most
// 20 ms in a Release build). Set-up writes 230 realistic level files (about
// 150 bubbles each, every key present, every scalar a JSON string, laid out
// as the game's files are) and a tutorial list into a temp folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "leveldata/MapDataList.hpp"
#include "platform/Log.hpp"
#include "platform/Random.hpp"

namespace {

namespace fs = std::filesystem;

// Adds the quotes and escapes nothing, so the text passed in must hold no quote, backslash or
// control character.
std::string Q(const std::string& s) {
    return "\"" + s + "\"";
}
std::string Q(int v) {
    return Q(std::to_string(v));
}

// n comma-separated switches, each on with probability `on` in 1000.
std::string Switches(hp::Random& r, int n, int on) {
    // The upper bound of Range is left out, so a draw is 0 to 999: an `on` of 600 sets about six
    // in ten, and 0 sets none but still uses up n draws.
    std::string s;
    for (int i = 0; i < n; ++i) {
        if (i) s += ',';
        s += r.Range(0, 1000) < on ? '1' : '0';
    }
    return s;
}

std::string Ints(hp::Random& r, int n, int lo, int hi) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        if (i) s += ',';
        s += std::to_string(r.Range(lo, hi));
    }
    return s;
}

// The generator is shared by all the levels, so adding, dropping or moving a draw in here changes
// the rest of this file's text and every level written after it.
std::string LevelText(int level, hp::Random& r) {
    static const int kColours[] = {0, 1, 2, 3, 69, 70};
    static const int kSpecials[] = {10, 11, 12, 13, 26, 63, 64, 72, 19, 16, 22, 27, 28, 50, 65};
    // Runs from 3 to 6 and so stays inside kColours: level 4 uses the first three entries, level 7
    // all six.
    const int colours = 3 + level % 4;
    const bool cannons = level % 7 == 0;

    std::string t;
    t.reserve(32 * 1024);
    // The default comma is right for every key written below, because the Bubble array follows
    // them all; JSON allows no comma after an object's last member.
    auto key = [&t](const char* k, const std::string& v, bool comma = true) {
        t += "    ";
        t += Q(k);
        t += ": ";
        t += v;
        if (comma) t += ',';
        t += '\n';
    };
    t += "{\n  \"Level\": {\n";
    key("@star1", Q(1000 + level * 100));
    key("@star2", Q(3000 + level * 250));
    key("@star3", Q(6000 + level * 500));
    key("@remainingBubble", Q(20 + level % 25));
    key("@giftBubbleDatabase",
        Q("0|-1|1,1|-1|1,2|-1|0,51|0|1:3|-1|1,5|-1|0:26|-1|1,12|-1|0:62|1|1,15|2|0"));
    // Only the chosen side of the conditional runs, so a level without cannons makes no draws for
    // this key or the next.
    key("@cannonRange", Q(cannons ? Ints(r, 6, 0, 6) : "0,0,0,0,0,0"));
    key("@cannonFreq", Q(cannons ? Ints(r, 6, 0, 4) : "0,0,0,0,0,0"));
    for (const char* k : {"@cannonPinkChance", "@cannonPurpleChance", "@cannonGreenChance",
                          "@cannonYellowChance", "@cannonBlueChance", "@cannonRedChance"})
        key(k, Q(Switches(r, 6, cannons ? 500 : 0)));
    for (const char* k : {"@randomRedChance", "@randomBlueChance", "@randomGreenChance",
                          "@randomYellowChance", "@randomPurpleChance", "@randomPinkChance"})
        key(k, Q(Switches(r, 13, 600)));
    key("@suiType", Q(level < 5 ? "2,3" : "2,3,5,48,45,46,47"));
    key("@bombFill", Q("0." + std::to_string(r.Range(5, 40))));
    key("@horzFill", Q("0." + std::to_string(r.Range(5, 40))));
    key("@snakeFill", Q("0." + std::to_string(r.Range(5, 40))));
    key("@fireFill", Q("0." + std::to_string(r.Range(5, 40))));
    key("@forcedFirstBubble", Q(r.Range(0, 3) == 0 ? -1 : kColours[r.Range(0, colours)]));
    key("@forcedSecondBubble", Q(r.Range(0, 3) == 0 ? -1 : kColours[r.Range(0, colours)]));
    t += "    \"Bubble\": [\n";
    const int bubbles = 140 + r.Range(0, 21);
    // Top row first, left to right; odd rows hold eleven.
    const int rows = (bubbles + 10) / 11;
    // Dividing by eleven, the shorter row, and rounding up gives enough rows that y never falls
    // below 0 for a bubble. With 160 bubbles there are 15 rows, the first at y 14, and the last
    // bubble lands in row 1.
    int x = 0, y = rows - 1;
    for (int i = 0; i < bubbles; ++i) {
        int type = r.Range(0, 10) < 8
                       ? kColours[r.Range(0, colours)]
                       : kSpecials[r.Range(0, static_cast<int>(std::size(kSpecials)))];
        int sub = r.Range(0, 30) == 0 ? 51 : (r.Range(0, 40) == 0 ? 14 : 0);
        int inner = type == 12 || type == 26 ? kColours[r.Range(0, colours)] : -1;
        t += "      {\n";
        t += "        \"@typeID\": " + Q(type) + ",\n";
        t += "        \"@normalBubbleSubType\": " + Q(sub) + ",\n";
        t += "        \"@grid_x\": " + Q(x) + ",\n";
        t += "        \"@grid_y\": " + Q(y) + ",\n";
        // Steps on only after both coordinates are written. The limit comes from the row just
        // filled: row 14 wraps after x 11, row 13 after x 10. The comma puts both assignments
        // under the if.
        if (++x > ((y & 1) ? 10 : 11)) x = 0, --y;
        t += "        \"@dataValue\": " + Q(inner) + "\n";
        t += i + 1 < bubbles ? "      },\n" : "      }\n";
    }
    t += "    ]\n  }\n}\n";
    return t;
}

std::string TutorialText() {
    std::string t = "{\n  \"TutorialList\": {\n    \"Tutorial\": [\n";
    for (int i = 0; i < 24; ++i) {
        t += "      {\n";
        t += "        \"@tutorialAppear\": " + Q(i % 9) + ",\n";
        t += "        \"@dismissMethod\": " + Q(i % 3) + ",\n";
        t += "        \"@world\": " + Q(1 + i / 10) + ",\n";
        t += "        \"@level\": " + Q(1 + i % 10) + ",\n";
        t += "        \"@xloc\": \"0.5\",\n        \"@yloc\": \"-1.25\",\n";
        t += "        \"@showsOnce\": \"True\",\n        \"@disableGameInput\": \"False\",\n";
        t += "        \"@fillSnake\": \"false\",\n        \"@fillHorz\": \"false\",\n";
        t += "        \"@fillBomb\": \"false\",\n        \"@fillFirework\": \"false\",\n";
        t += "        \"@sui\": \"\",\n        \"@text\": \"Tap where you want the bubble to "
             "go\",\n";
        // Left without a comma because only entries 1, 4, 7 and so on have an arrow object after
        // it, and that brings its own.
        t += "        \"@useArtPrefab\": \"\"";
        if (i % 3 == 1)
            t += ",\n        \"TutorialArrow\": {\"@HUDAnchor\": \"BottomLeft\", "
                 "\"@HUDSUIButtonOverride\": \"\", \"@direction\": \"1\", \"@xloc\": \"1.5\", "
                 "\"@yloc\": \"-0.5\"}";
        t += "\n      }";
        t += i + 1 < 24 ? ",\n" : "\n";
    }
    t += "    ]\n  }\n}\n";
    return t;
}

// The generated data folder, written once and removed at exit.
class GeneratedFolder final {
public:
    // The process id keeps two runs at the same time apart. The folders come first because an
    // ofstream creates none, and the fixed seed gives every run the same level texts.
    GeneratedFolder() {
        path =
            fs::temp_directory_path() / ("hatchpop_leveldata_bench_" + std::to_string(::getpid()));
        fs::create_directories(path / "levels" / "json");
        hp::Random r(2024);
        for (int level = 1; level <= MapDataList::LEVEL_COUNT; ++level) {
            std::ofstream(path / MapDataList::LevelFilePath(level), std::ios::binary)
                << LevelText(level, r);
        }
        std::ofstream(path / MapDataList::TutorialFilePath, std::ios::binary) << TutorialText();
    }
    ~GeneratedFolder() {
        // With an error code remove_all reports a failed removal instead of throwing, which would
        // end the program from inside a destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

const GeneratedFolder& Folder() {
    // Built on the first call and kept until exit, so the files are reused when the library calls
    // the benchmark again to settle its iteration count.
    static GeneratedFolder folder;
    return folder;
}

void BM_LoadAll(benchmark::State& state) {
    const fs::path& folder = Folder().path;
    hp::LogSink previous = hp::SetLogSink([](std::string_view) {});  // one summary line per run
    hp::Random random(1);
    size_t bubbles = 0;
    for (auto _ : state) {
        // A new list each time, so its construction and destruction count in the time as well. The
        // generator lives outside the loop and must outlast every list that points to it.
        MapDataList list;
        list.dataFolder = folder;
        list.random = &random;
        LoadResult r = list.LoadAll();
        // SkipWithError does not leave the loop, hence the break. An empty tutorial list counts as
        // a failure too, so that a load without it is not reported as a result.
        if (!r.ok || r.levelsLoaded != MapDataList::LEVEL_COUNT || list.lstTutorial.empty()) {
            state.SkipWithError(r.message.c_str());
            break;
        }
        // Starts again at 0 in each iteration, so the counter shows the bubbles of one load and
        // not the sum of all.
        bubbles = 0;
        for (const MapData& d : list.mapDataList) bubbles += d.bubbleData.size();
        benchmark::DoNotOptimize(list.mapDataList.data());
    }
    hp::SetLogSink(std::move(previous));
    state.counters["bubbles"] = static_cast<double>(bubbles);
    std::error_code ec;
    uintmax_t bytes = 0;
    for (const auto& e : fs::recursive_directory_iterator(folder, ec))
        if (e.is_regular_file()) bytes += e.file_size();
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_LoadAll)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
