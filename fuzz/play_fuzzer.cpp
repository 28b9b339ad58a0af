// A level file and a tutorial list that the loader accepts, played by the
// playtesting bot for a bounded game time: the level must end (won or lost)
// or still be shooting when the time is up. A level that stops shooting
// with shots left (a lesson nobody can answer, a win that never comes) is
// a fault, reported as a crash would be.
//
// Input: the level document, then optionally a NUL byte and the tutorial
// list document (its lessons of world 1, level 1 are the ones shown).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Checks.hpp"
#include "leveldata/MapDataList.hpp"
#include "leveldata/ReadLevelList.hpp"
#include "platform/Log.hpp"
#include "run/HeadlessRunner.hpp"

namespace {

// Game seconds a level is played for, and how long without a shot, shots
// in hand, counts as stopped: the bot shoots every few seconds, a lesson
// holds it at most 6 s, a won level's shoot-up and menus take some 15 s.
constexpr double kPlaySeconds = 180;
constexpr double kStalledSeconds = 60;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        hp::SetLogSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const size_t cut = bytes.find('\0');
    const std::string_view levelText = bytes.substr(0, cut);
    const std::string_view lessonText =
        cut == std::string_view::npos ? std::string_view{} : bytes.substr(cut + 1);

    auto list = std::make_shared<MapDataList>();
    if (!list->LoadLevelDocument(levelText, "levels/json/Level_1_1.json")) return 0;
    if (!lessonText.empty() && !list->LoadTutorialDocument(lessonText, "TutorialList.json"))
        return 0;
    fuzzcheck::CheckLevel(list->mapDataList[0]);
    auto read = std::make_shared<ReadLevelList>();
    read->loaded.levelsLoaded = 1;
    read->levels = std::move(list);

    HeadlessOptions o;
    o.headless = true;
    o.dataFolder = "/nonexistent-fuzz-data";
    o.level = 1;
    o.seed = 1;
    o.bot = true;
    o.ads = "off";
    o.timeLimitSeconds = kPlaySeconds;
    o.readLevels = read;
    std::ostringstream events;
    const HeadlessResult r = RunHeadlessGame(o, events);
    // HATCHPOP_FUZZ_VERBOSE=1: how each input's game ended, to read a run.
    if (static const bool verbose = std::getenv("HATCHPOP_FUZZ_VERBOSE") != nullptr; verbose)
        std::fprintf(stderr, "%s after %.1f game seconds (exit %d) %s\n", r.result.c_str(),
                     r.gameTime, r.exitCode, r.message.c_str());
    fuzzcheck::Require(r.exitCode == 0 || r.exitCode == 3, "an accepted level plays");
    if (r.result != "timeout") return 0;

    // Timed out: fine while the bot was still shooting, or with no shot left.
    double lastShot = 0;
    int shotsLeft = 0;
    std::istringstream lines(events.str());
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
        if (e.is_discarded() || !e.contains("event")) continue;
        if (e["event"] == "shot" || e["event"] == "start") lastShot = e.value("time", 0.0);
        if (e["event"] == "end") shotsLeft = e.value("shotsLeft", 0);
    }
    if (shotsLeft > 0 && r.gameTime - lastShot >= kStalledSeconds) {
        std::fprintf(stderr, "stopped shooting at %.1f s with %d shots left\n", lastShot,
                     shotsLeft);
        fuzzcheck::Require(false, "a level that stops shooting with shots left");
    }
    return 0;
}
