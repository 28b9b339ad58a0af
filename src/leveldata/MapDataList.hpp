#pragma once
// All levels and the tutorial list, read from the level data folder.
// A plain class for now; the game screen will own it as a component whose
// creation calls LoadAll(). Level n sits at mapDataList[n - 1]; the board
// plays a copy of the current level's entry, and the lists are not changed
// after loading (many games may share one list).
//
// Files: <dataFolder>/levels/json/Level_W_I.json for level n (world
// W = ceil(n / 10), index I = n mod 10, or 10 for multiples of ten) and
// <dataFolder>/TutorialList.json.
//
// Bad input stops loading at the level it is found in: that level, the later
// ones and the tutorial list are not loaded, the levels before stay. The
// result says why, naming the file, the key and the bad text (quoted, cut
// short, always valid UTF-8). Nothing throws. Bad input is more than a file
// that does not parse: every value must lie within its meaning (cells inside
// the grid, shots, scores, rates, known identifiers, no key twice), as listed
// in LevelBounds.hpp, so that no level can crash, hang or swamp the game.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "leveldata/DefaultDataFolder.hpp"
#include "leveldata/LoadResult.hpp"
#include "leveldata/MapData.hpp"
#include "leveldata/TutorialArrowItem.hpp"
#include "leveldata/TutorialItem.hpp"
#include "platform/Random.hpp"

namespace simdjson {
struct padded_string;
namespace dom {
class parser;
class object;
}  // namespace dom
}  // namespace simdjson

class MapDataList final {
public:
    static constexpr int LEVEL_COUNT = 230;

    // Folder holding levels/json/ and TutorialList.json.
    std::filesystem::path dataFolder = DefaultDataFolder();
    // The game's random source, for the forced shooter colours drawn at load
    // time; not owned. When null, a source of our own (seed 1) is used.
    hp::Random* random = nullptr;

    std::vector<MapData> mapDataList;
    std::vector<TutorialItem> lstTutorial;

    MapDataList();
    ~MapDataList();
    MapDataList(const MapDataList&) = delete;
    MapDataList& operator=(const MapDataList&) = delete;

    // What the component does at creation: LoadData(1..230) in order, then
    // LoadTutorial(). mapDataList is rebuilt from level 1 (lstTutorial keeps
    // its entries if it has any, as LoadTutorial does). A level file that
    // does not exist ends the list of levels (one log line says how many were
    // loaded) and the tutorial list is read; it is a fault when it is level 1
    // or when a later level file exists (a gap). Logs one line either way.
    LoadResult LoadAll();

    // Reads one level file and appends its MapData; on a fault nothing is
    // appended. `fileMissing` tells a missing file from a bad one.
    LoadResult LoadData(int level);

    // Reads the tutorial list file into lstTutorial, all or nothing; does
    // nothing when lstTutorial already holds entries.
    LoadResult LoadTutorial();

    // The random draws the loads made so far (forced colours out of range).
    // A list that drew none reads the same whatever the random source, so a
    // game sharing it plays exactly as on a fresh load.
    int randomDraws() const { return randomDraws_; }

    // LoadData and LoadTutorial on the bytes of a file already in memory;
    // `file` names it in the messages.
    LoadResult LoadLevelDocument(std::string_view text, const std::filesystem::path& file);
    LoadResult LoadTutorialDocument(std::string_view text, const std::filesystem::path& file);

    // "levels/json/Level_W_I.json", relative to the data folder.
    static std::string LevelFilePath(int level);
    // The world and the index within it of a level number (the W and I of
    // its file; the tutorial list names levels so too): level 23 is world
    // 3, index 3; level 30 world 3, index 10.
    static int WorldOf(int level);
    static int IndexOf(int level);
    static constexpr std::string_view TutorialFilePath = "TutorialList.json";

    // The parsers of one level's texts. Each returns the fault (naming the
    // key and the bad text), or "" when the data parsed.
    //
    // canon: six entries [range, frequency, colours switched on...] from
    // cannonRange, cannonFreq and the six cannon colour strings.
    [[nodiscard]] static std::string AnalysicCanonData(MapData& data);
    // randomlist: one entry per element of randomPinkChance, the colours
    // switched on, from the six random colour strings.
    [[nodiscard]] static std::string AnalysicRandomData(MapData& data);
    // suiTypes: the comma-separated integers of `text` in order ("" gives none).
    [[nodiscard]] static std::string splitSuiType(MapData& data, std::string_view text);
    // One arrow object; `where` is its path in the document, for messages.
    [[nodiscard]] static std::string ParseTutorialArrow(const simdjson::dom::object& dictionary,
                                                        std::string_view where,
                                                        TutorialArrowItem& arrow);

private:
    LoadResult LoadLevel(simdjson::padded_string& json, const std::filesystem::path& file);
    LoadResult ReadTutorials(simdjson::padded_string& json, const std::filesystem::path& file);
    // Draws the replacement of an out-of-range forced colour.
    int DrawForcedColour(const MapData& data);
    hp::Random& Rng() { return random ? *random : ownRandom_; }

    std::unique_ptr<simdjson::dom::parser> parser_;  // reused across files
    hp::Random ownRandom_{1};
    int randomDraws_ = 0;
};
