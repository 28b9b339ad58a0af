/*
 * Turns JSON documents into the level list and the tutorial list. LoadAll walks the level numbers
 * upwards, passing each through LoadData to LoadLevel, and then loads the tutorials; the two
 * functions that take a document as text join the same path after the file read. Helpers return a
 * fault as text, which the loading functions turn into a LoadResult naming the file. Each level,
 * and the tutorial list as a whole, is built in local variables and stored only after its last
 * check, so a fault never leaves a partial entry behind. All documents go through one shared
 * parser, so whatever is kept has to be copied out before the next parse.
 */
#include "leveldata/MapDataList.hpp"

#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "leveldata/Const.hpp"
#include "leveldata/DataDocument.hpp"
#include "leveldata/JsonFields.hpp"
#include "leveldata/LevelBounds.hpp"
#include "leveldata/LevelContent.hpp"
#include "leveldata/SafeText.hpp"
#include "leveldata/TextParse.hpp"
#include "platform/Log.hpp"

// Each read returns its fault ("" when fine); the first fault ends the
// loading function through its `failed` lambda, which names the file.
#define LEVELDATA_TRY(call)                                             \
    do {                                                                \
        if (std::string why = (call); !why.empty()) return failed(why); \
    } while (0)

namespace fs = std::filesystem;
using leveldata::KeyPlace;
using leveldata::Quote;
using simdjson::dom::object;

namespace {

// The colours a switch list turns on, always added in this order; the file's
// "Purple" is Normal_Pink (69) and its "Pink" is Normal_Gray (70).
constexpr int kSwitchColours[6] = {Const::Normal_Blue,  Const::Normal_Red,  Const::Normal_Yellow,
                                   Const::Normal_Green, Const::Normal_Pink, Const::Normal_Gray};

// Serves both as the least length of each cannon list and as the number of canon entries built, so
// the loop that builds them can index every list without further checks.
constexpr int kCannonSlots = 6;

// An index of -1 marks a place that is a single object, not an entry of a list.
const KeyPlace kTop{"", -1};
const KeyPlace kLevel{"Level", -1};

// Shooter colours a level may force: the normal colours and 4.
bool IsForcedColour(int id) {
    return Const::isNormal(id) || id == 4;
}

// The error_code overload returns false instead of throwing, so a path that can't be examined
// counts as absent.
bool FileExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// The caller passes the level count because this free function can't see the list; `missing` stays
// false for every fault except an absent file.
LoadResult Fail(const fs::path& file, std::string_view fault, int levelsLoaded,
                bool missing = false) {
    LoadResult r;
    r.ok = false;
    r.message = leveldata::Printable(file.string()) + ": " + std::string(fault);
    r.levelsLoaded = levelsLoaded;
    r.fileMissing = missing;
    return r;
}

// For a count of 5 with 6 needed the text says "5 elements in ..., 6 needed"; a count of 1 drops
// the plural s. `why` is appended as it is, so it has to bring its own leading space.
std::string TooShort(std::string_view key, std::string_view text, size_t count, size_t needed,
                     std::string_view why = {}) {
    return "key \"" + kLevel.Path(key) + "\": " + std::to_string(count) + " element" +
           (count == 1 ? "" : "s") + " in " + Quote(text) + ", " + std::to_string(needed) +
           " needed" + std::string(why);
}

// Takes an index counted from 0 and prints it counted from 1: index 2 reads as "element 3".
std::string ElementOf(std::string_view text, size_t index, std::string_view element) {
    return Quote(element) + " (element " + std::to_string(index + 1) + " of " + Quote(text) + ")";
}

std::string BadElement(std::string_view key, std::string_view text, size_t index,
                       std::string_view element) {
    return "key \"" + kLevel.Path(key) + "\": malformed integer " + ElementOf(text, index, element);
}

// One integer of a comma list, within its bounds.
std::string ReadElement(std::string_view key, std::string_view text, size_t index,
                        std::string_view element, const leveldata::Bounds<int>& bounds, int& out) {
    // `out` is written only after both checks pass, so a caller's value is untouched on a fault.
    std::optional<int> value = leveldata::ParseInt(element);
    if (!value) return BadElement(key, text, index, element);
    if (*value < bounds.min || *value > bounds.max)
        return "key \"" + kLevel.Path(key) + "\": " + ElementOf(text, index, element) +
               " is out of range: " + std::to_string(bounds.min) + " to " +
               std::to_string(bounds.max) + " (" + std::string(bounds.meaning) + ")";
    out = *value;
    return {};
}

// One switch list with its key, split at commas; every element is a switch.
struct SwitchList {
    std::string_view key;
    // Points at a string inside the level record, and `parts` holds views into that same string:
    // it must neither change nor go away while the parts are in use.
    const std::string* text;
    std::vector<std::string_view> parts;

    // Must run before `parts` is read. It checks every element, also those past the ones a caller
    // goes on to use, so a stray value at the end of a list is still a fault.
    std::string Split() {
        leveldata::SplitAtCommas(*text, parts);
        for (size_t i = 0; i < parts.size(); ++i)
            if (parts[i] != "0" && parts[i] != "1")
                return "key \"" + kLevel.Path(key) + "\": " + ElementOf(*text, i, parts[i]) +
                       " is not a switch (\"0\" off or \"1\" on)";
        return {};
    }
};

// Reads a file into `json`; the fault names the file.
bool ReadDocument(const fs::path& path, simdjson::padded_string& json, LoadResult& fault,
                  int levelsLoaded) {
    // Keeps "does not exist" apart from other read faults; it travels through Fail into
    // fileMissing, which LoadAll uses to tell the end of the levels from a broken file.
    bool missing = false;
    if (std::string why = leveldata::ReadDataFile(path, json, missing); !why.empty()) {
        fault = Fail(path, why, levelsLoaded, missing);
        return false;
    }
    return true;
}

}  // namespace

// One parser serves every document so its buffers are reused. Each parse invalidates the objects
// and text views of the one before, so two documents can't be read side by side.
MapDataList::MapDataList() : parser_(std::make_unique<simdjson::dom::parser>()) {}
MapDataList::~MapDataList() = default;

// ceil(level / 10) and level mod 10 as the game computes them (C#
// truncating remainder), 10 instead of 0.
int MapDataList::WorldOf(int level) {
    // Level 20 gives 2 + 0 = 2 and level 21 gives 2 + 1 = 3, so a world ends on the multiple of
    // ten.
    return level / 10 + (level % 10 > 0 ? 1 : 0);
}

// Pairs with WorldOf: level 20 has remainder 0 and becomes index 10 of world 2, not index 0 of
// world 3.
int MapDataList::IndexOf(int level) {
    const int index = level % 10;
    return index == 0 ? 10 : index;
}

// Relative to dataFolder, which the callers put in front. Level 20 gives
// levels/json/Level_2_10.json.
std::string MapDataList::LevelFilePath(int level) {
    return "levels/json/Level_" + std::to_string(WorldOf(level)) + "_" +
           std::to_string(IndexOf(level)) + ".json";
}

// Starts the level list afresh but leaves loaded tutorials alone. When a level fails, the levels
// before it stay in the list and levelsLoaded counts them, so callers must look at `ok` and not at
// the size of the list.
LoadResult MapDataList::LoadAll() {
    mapDataList.clear();
    mapDataList.reserve(LEVEL_COUNT);
    std::string endNote;
    for (int level = 1; level <= LEVEL_COUNT; ++level) {
        LoadResult r = LoadData(level);
        if (r.ok) continue;
        // Only an absent file can mean the end of the list; a file that exists but is faulty
        // always fails the load. Level 1 is excluded because without it there would be no levels
        // at all.
        if (r.fileMissing && level > 1) {
            int later = 0;
            // Stops at the first later file found. If levels 31 and 32 are absent but 33 exists,
            // `later` becomes 33 and the load fails, because closing the gap would shift every
            // later level to a wrong position in the list.
            for (int n = level + 1; n <= LEVEL_COUNT && later == 0; ++n)
                if (FileExists(dataFolder / LevelFilePath(n))) later = n;
            if (later == 0) {
                // The folder simply holds fewer levels: the list ends here.
                endNote = "; no " + LevelFilePath(level);
                break;
            }
            r.message += ", but " + LevelFilePath(later) + " exists (a gap in the level files)";
        }
        hp::Log(r.message);
        return r;
    }
    // Runs also when the list ended early, so a folder with fewer levels still needs a readable
    // tutorial file.
    LoadResult t = LoadTutorial();
    if (!t.ok) {
        hp::Log(t.message);
        return t;
    }
    LoadResult r;
    r.levelsLoaded = static_cast<int>(mapDataList.size());
    r.message = "Loaded " + std::to_string(mapDataList.size()) + " levels and " +
                std::to_string(lstTutorial.size()) + " tutorials from " +
                leveldata::Printable(dataFolder.string()) + endNote;
    hp::Log(r.message);
    return r;
}

// Appends whatever level it is asked for. A level sits at position level - 1 only if the levels
// are loaded in order, each once; loading one again adds a second entry.
LoadResult MapDataList::LoadData(int level) {
    const fs::path path = dataFolder / LevelFilePath(level);
    simdjson::padded_string json;
    LoadResult fault;
    if (!ReadDocument(path, json, fault, static_cast<int>(mapDataList.size()))) return fault;
    return LoadLevel(json, path);
}

LoadResult MapDataList::LoadLevelDocument(std::string_view text, const fs::path& file) {
    // Copies the text, because simdjson needs spare padding bytes after the document that a plain
    // view doesn't promise.
    simdjson::padded_string json(text);
    return LoadLevel(json, file);
}

LoadResult MapDataList::LoadLevel(simdjson::padded_string& json, const fs::path& path) {
    // Taken before anything is added; since a failing load adds nothing, the number is still right
    // in every fault below.
    const int loaded = static_cast<int>(mapDataList.size());
    auto failed = [&](const std::string& why) { return Fail(path, why, loaded); };
    // Checked here as well as for files, since a document passed in as text never went through the
    // file reader.
    if (json.size() > leveldata::kMaxFileBytes)
        return failed("is more than the " + std::to_string(leveldata::kMaxFileBytes) +
                      " bytes a data file may have");
    // `root` and the objects taken from it are views into parser_, usable only until its next
    // parse.
    object root;
    LEVELDATA_TRY(leveldata::ParseDataDocument(*parser_, json, root));

    using namespace leveldata;
    object lv;
    LEVELDATA_TRY(GetObject(root, kTop, "Level", lv));
    LEVELDATA_TRY(CheckKeysOnce(lv, kLevel));

    MapData data;
    const Bounds<int> score{0, std::numeric_limits<int>::max(), "a score"};
    LEVELDATA_TRY(GetIntIn(lv, kLevel, "@star1", score, data.targets[0]));
    LEVELDATA_TRY(GetIntIn(lv, kLevel, "@star2", score, data.targets[1]));
    LEVELDATA_TRY(GetIntIn(lv, kLevel, "@star3", score, data.targets[2]));
    // Equal scores pass. With 1000, 900 and 2000 the first round finds 900 below 1000 and reports
    // "@star2".
    for (int star = 1; star < 3; ++star)
        if (data.targets[star] < data.targets[star - 1])
            return failed("key \"" + kLevel.Path("@star" + std::to_string(star + 1)) +
                          "\": " + Quote(std::to_string(data.targets[star])) + " is below \"@star" +
                          std::to_string(star) + "\" (" +
                          Quote(std::to_string(data.targets[star - 1])) +
                          "): more stars never take a lower score");
    LEVELDATA_TRY(GetIntIn(lv, kLevel, "@remainingBubble",
                           {kMinMoves, kMaxMoves, "a level starts with 10 shots more: 1 to 1000"},
                           data.moves));

    // One view reused for every text. It points into the parser's memory, so each value is copied
    // into a string before the record outlives the document.
    std::string_view text;
    auto readText = [&](std::string_view key, std::string& into) {
        std::string why = GetText(lv, kLevel, key, text);
        if (why.empty()) into.assign(text);
        return why;
    };
    LEVELDATA_TRY(readText("@giftBubbleDatabase", data.gift));
    // Checks the stored copy, so the text has to be read into the record first; the same holds for
    // the cannon and random lists and the calls that analyse them.
    LEVELDATA_TRY(CheckGiftTable(data.gift));
    LEVELDATA_TRY(readText("@cannonRange", data.cannonRange));
    LEVELDATA_TRY(readText("@cannonFreq", data.cannonFreq));
    LEVELDATA_TRY(readText("@cannonPinkChance", data.cannonPinkChance));
    LEVELDATA_TRY(readText("@cannonPurpleChance", data.cannonPurpleChance));
    LEVELDATA_TRY(readText("@cannonGreenChance", data.cannonGreenChance));
    LEVELDATA_TRY(readText("@cannonYellowChance", data.cannonYellowChance));
    LEVELDATA_TRY(readText("@cannonBlueChance", data.cannonBlueChance));
    LEVELDATA_TRY(readText("@cannonRedChance", data.cannonRedChance));
    LEVELDATA_TRY(AnalysicCanonData(data));

    LEVELDATA_TRY(readText("@randomRedChance", data.randomRedChance));
    LEVELDATA_TRY(readText("@randomBlueChance", data.randomBlueChance));
    LEVELDATA_TRY(readText("@randomGreenChance", data.randomGreenChance));
    LEVELDATA_TRY(readText("@randomYellowChance", data.randomYellowChance));
    LEVELDATA_TRY(readText("@randomPurpleChance", data.randomPurpleChance));
    LEVELDATA_TRY(readText("@randomPinkChance", data.randomPinkChance));
    LEVELDATA_TRY(AnalysicRandomData(data));

    LEVELDATA_TRY(GetText(lv, kLevel, "@suiType", text));
    LEVELDATA_TRY(splitSuiType(data, text));
    const Bounds<float> fill{0, kMaxFill, "the share of a lantern one popped bubble fills"};
    LEVELDATA_TRY(GetFloatIn(lv, kLevel, "@bombFill", fill, data.bombFill));
    LEVELDATA_TRY(GetFloatIn(lv, kLevel, "@horzFill", fill, data.horzFill));
    LEVELDATA_TRY(GetFloatIn(lv, kLevel, "@snakeFill", fill, data.snakeFill));
    LEVELDATA_TRY(GetFloatIn(lv, kLevel, "@fireFill", fill, data.fireFill));

    // Has to come before the forced colours are settled, because it fills the normalList they are
    // drawn from.
    LEVELDATA_TRY(ReadBubbles(lv, data));

    // No range is checked here: an integer that is not a colour the shooter may be forced to is
    // not a fault but is replaced below.
    LEVELDATA_TRY(GetInt(lv, kLevel, "@forcedFirstBubble", data.forcedFirstBubble));
    LEVELDATA_TRY(GetInt(lv, kLevel, "@forcedSecondBubble", data.forcedSecondBubble));

    // Keeps the values from the file, since the record's own fields are overwritten before the log
    // line that quotes them.
    const int firstInFile = data.forcedFirstBubble, secondInFile = data.forcedSecondBubble;
    const bool firstKept = IsForcedColour(firstInFile), secondKept = IsForcedColour(secondInFile);
    // The first bubble is drawn before the second. The draws are independent and may give the same
    // colour; swapping them would change which random number each one gets.
    if (!firstKept) data.forcedFirstBubble = DrawForcedColour(data);
    if (!secondKept) data.forcedSecondBubble = DrawForcedColour(data);
    if ((!firstKept || !secondKept) && data.normalList.empty()) {
        // Nothing to draw from: blue, said once for the level.
        hp::Log(Printable(path.string()) +
                ": no normal colour in the level to replace forced bubble " +
                (!firstKept ? std::to_string(firstInFile) : "") +
                (!firstKept && !secondKept ? " and " : "") +
                (!secondKept ? std::to_string(secondInFile) : "") + "; using 0 (blue)");
    }

    // The last step on purpose: from here nothing can fail, and `data` is moved from and must not
    // be read again.
    mapDataList.push_back(std::move(data));
    LoadResult ok;
    ok.levelsLoaded = static_cast<int>(mapDataList.size());
    return ok;
}

// With no colours to choose from it returns blue without touching the random generator or
// randomDraws_, so the counter tells exactly how many numbers were taken here.
int MapDataList::DrawForcedColour(const MapData& data) {
    if (data.normalList.empty()) return Const::Normal_Blue;
    ++randomDraws_;
    // The size is passed as an exclusive upper bound: a list of three colours is indexed with 0 to
    // 2.
    return data.normalList[Rng().Range(0, static_cast<int>(data.normalList.size()))];
}

// Turns eight parallel lists into one entry per slot: slot i takes element i of every list.
// data.canon is replaced only at the end, so a fault leaves it as it was.
std::string MapDataList::AnalysicCanonData(MapData& data) {
    std::vector<std::string_view> range, freq;
    leveldata::SplitAtCommas(data.cannonRange, range);
    leveldata::SplitAtCommas(data.cannonFreq, freq);
    // The lengths are checked before any number is parsed, so a short list is reported as short
    // even if it also holds a malformed element.
    if (range.size() < kCannonSlots)
        return TooShort("@cannonRange", data.cannonRange, range.size(), kCannonSlots);
    if (freq.size() < kCannonSlots)
        return TooShort("@cannonFreq", data.cannonFreq, freq.size(), kCannonSlots);
    // Elements past the sixth are not used, but they are still numbers of their kind.
    std::vector<int> ranges(range.size()), freqs(freq.size());
    const leveldata::Bounds<int> reach{0, leveldata::kMaxCannonRange, "kept, not read by the game"};
    const leveldata::Bounds<int> interval{0, leveldata::kMaxCannonFreq, "shots between firings"};
    for (size_t i = 0; i < range.size(); ++i)
        if (auto why = ReadElement("@cannonRange", data.cannonRange, i, range[i], reach, ranges[i]);
            !why.empty())
            return why;
    for (size_t i = 0; i < freq.size(); ++i)
        if (auto why = ReadElement("@cannonFreq", data.cannonFreq, i, freq[i], interval, freqs[i]);
            !why.empty())
            return why;

    // The order must match kSwitchColours, since one index picks both the list and the colour it
    // adds; moving a row here alone would give bubbles the wrong colour.
    SwitchList colours[6] = {{"@cannonBlueChance", &data.cannonBlueChance, {}},
                             {"@cannonRedChance", &data.cannonRedChance, {}},
                             {"@cannonYellowChance", &data.cannonYellowChance, {}},
                             {"@cannonGreenChance", &data.cannonGreenChance, {}},
                             {"@cannonPurpleChance", &data.cannonPurpleChance, {}},
                             {"@cannonPinkChance", &data.cannonPinkChance, {}}};
    for (SwitchList& c : colours) {
        if (std::string why = c.Split(); !why.empty()) return why;
        // Can only follow Split, which fills the parts counted here.
        if (c.parts.size() < kCannonSlots)
            return TooShort(c.key, *c.text, c.parts.size(), kCannonSlots);
    }

    std::vector<IntegerList> canon;
    canon.reserve(kCannonSlots);
    for (size_t i = 0; i < kCannonSlots; ++i) {
        IntegerList entry;
        // Eight is the most an entry can hold: range, frequency and six colours.
        entry.arrays.reserve(8);
        entry.arrays.push_back(ranges[i]);
        entry.arrays.push_back(freqs[i]);
        // A slot with range 5, frequency 2 and only blue and green switched on becomes [5, 2,
        // Normal_Blue, Normal_Green]. With all switches off it keeps just the two numbers, so
        // colours start at index 2 and may be absent.
        for (size_t c = 0; c < 6; ++c)
            if (leveldata::IsSwitchOn(colours[c].parts[i]))
                entry.arrays.push_back(kSwitchColours[c]);
        canon.push_back(std::move(entry));
    }
    data.canon = std::move(canon);
    return {};
}

// Works like the cannon analysis but with colours only, and with a number of rows that the file
// decides.
std::string MapDataList::AnalysicRandomData(MapData& data) {
    SwitchList colours[6] = {{"@randomBlueChance", &data.randomBlueChance, {}},
                             {"@randomRedChance", &data.randomRedChance, {}},
                             {"@randomYellowChance", &data.randomYellowChance, {}},
                             {"@randomGreenChance", &data.randomGreenChance, {}},
                             {"@randomPurpleChance", &data.randomPurpleChance, {}},
                             {"@randomPinkChance", &data.randomPinkChance, {}}};
    // Every list is split first, because the row count and the length checks below need the parts
    // of all six.
    for (SwitchList& c : colours)
        if (std::string why = c.Split(); !why.empty()) return why;
    // The pink list decides how many rows there are: one per placeholder at most.
    const size_t rows = colours[5].parts.size();
    if (rows > leveldata::kRandomRows)
        return "key \"" + kLevel.Path("@randomPinkChance") + "\": " + std::to_string(rows) +
               " elements in " + Quote(data.randomPinkChance) + ", at most " +
               std::to_string(leveldata::kRandomRows) + " (one row per random placeholder)";
    // Longer lists pass, and their surplus elements are ignored. With 3 pink elements, a red list
    // of 2 is a fault and one of 4 is read up to its third.
    for (const SwitchList& c : colours)
        if (c.parts.size() < rows)
            return TooShort(c.key, *c.text, c.parts.size(), rows,
                            " (as many as \"@randomPinkChance\" has)");

    // One row per element, also where every switch is off: such a row stays empty, so the later
    // rows keep their positions. A row with red and pink on holds [Normal_Red, Normal_Gray].
    std::vector<IntegerList> randomlist(rows);
    for (size_t i = 0; i < rows; ++i)
        for (size_t c = 0; c < 6; ++c)
            if (leveldata::IsSwitchOn(colours[c].parts[i]))
                randomlist[i].arrays.push_back(kSwitchColours[c]);
    data.randomlist = std::move(randomlist);
    return {};
}

// Keeps the codes in the order of the text and replaces data.suiTypes only when the whole text is
// accepted.
std::string MapDataList::splitSuiType(MapData& data, std::string_view text) {
    std::vector<int> suiTypes;
    // An empty text offers no booster (the game's own parser would stop on it).
    if (!text.empty()) {
        std::vector<std::string_view> parts;
        leveldata::SplitAtCommas(text, parts);
        for (size_t i = 0; i < parts.size(); ++i) {
            std::optional<int> code = leveldata::ParseInt(parts[i]);
            if (!code) return BadElement("@suiType", text, i, parts[i]);
            // Builds a fault for the element of the current round, so it names the right position
            // in the list.
            auto fault = [&](std::string_view why) {
                return "key \"" + kLevel.Path("@suiType") + "\": " + ElementOf(text, i, parts[i]) +
                       std::string(why);
            };
            if (!leveldata::IsBoosterCode(*code))
                return fault(" is not a booster code (2, 3, 5, 45, 46, 47, 48)");
            // Compares with the codes accepted so far: "2,3,2" fails at element 3, the repeat, and
            // not at the first 2.
            for (int earlier : suiTypes)
                if (earlier == *code) return fault(" is listed before");
            suiTypes.push_back(*code);
        }
    }
    data.suiTypes = std::move(suiTypes);
    return {};
}

// `where` is the full place of the arrow in the document and is only viewed, so the caller must
// keep its string alive during the call.
std::string MapDataList::ParseTutorialArrow(const object& dictionary, std::string_view where,
                                            TutorialArrowItem& arrow) {
    using namespace leveldata;
    const KeyPlace place{where, -1};
    // Filled in place of `arrow`, which is assigned only after the last check and so stays
    // unchanged on a fault.
    TutorialArrowItem item;
    std::string_view text;
    int direction = 0;
    const Bounds<float> placeBounds{-kMaxTutorialPlace, kMaxTutorialPlace,
                                    "a place near the screen"};
    if (auto why = CheckKeysOnce(dictionary, place); !why.empty()) return why;
    if (auto why = GetText(dictionary, place, "@HUDAnchor", text); !why.empty()) return why;
    // Copied at once, because the next GetText reuses `text`.
    item.hudAnchor.assign(text);
    if (auto why = GetText(dictionary, place, "@HUDSUIButtonOverride", text); !why.empty())
        return why;
    item.hudSUIButtonOverride.assign(text);
    if (auto why =
            GetIntIn(dictionary, place, "@direction", {0, 3, "up, down, left, right"}, direction);
        !why.empty())
        return why;
    // The bounds of 0 to 3 checked just before are what make this cast give a known direction.
    item.direction = static_cast<Direction>(direction);
    if (auto why = GetFloatIn(dictionary, place, "@xloc", placeBounds, item.xloc); !why.empty())
        return why;
    if (auto why = GetFloatIn(dictionary, place, "@yloc", placeBounds, item.yloc); !why.empty())
        return why;
    arrow = std::move(item);
    return {};
}

LoadResult MapDataList::LoadTutorial() {
    LoadResult ok;
    ok.levelsLoaded = static_cast<int>(mapDataList.size());
    // Tutorials are loaded once: a further call succeeds without opening the file. To read them
    // again the list has to be emptied first.
    if (!lstTutorial.empty()) return ok;
    const fs::path path = dataFolder / TutorialFilePath;
    simdjson::padded_string json;
    LoadResult fault;
    if (!ReadDocument(path, json, fault, ok.levelsLoaded)) return fault;
    return ReadTutorials(json, path);
}

LoadResult MapDataList::LoadTutorialDocument(std::string_view text, const fs::path& file) {
    LoadResult ok;
    ok.levelsLoaded = static_cast<int>(mapDataList.size());
    // The same rule as for the file: with tutorials already present the given text is not even
    // parsed, so faults in it go unnoticed.
    if (!lstTutorial.empty()) return ok;
    simdjson::padded_string json(text);
    return ReadTutorials(json, file);
}

namespace {

// Tests only the two ends, so it relies on the moments being numbered without a gap between them.
bool IsTutorialAppear(int v) {
    return v >= static_cast<int>(TutorialAppear::afterReadyGo) &&
           v <= static_cast<int>(TutorialAppear::coinStoreOpen);
}

// The accepted numbers jump from 2 to 11, so a range test would let 3 to 10 through; each method
// is named instead. A newly added one is refused until it gets a case here.
bool IsDismissMethod(int v) {
    switch (static_cast<DismissMethod>(v)) {
        case DismissMethod::afterFiveSecond:
        case DismissMethod::afterClick:
        case DismissMethod::eitherFiveSecondOrClick:
        case DismissMethod::swapClick:
        case DismissMethod::laternToFill:
        case DismissMethod::buySomething:
            return true;
    }
    return false;
}

}  // namespace

// Reads the whole list into `items` and hands it over at the end, so one bad tutorial means none
// are stored and a later call can try again.
LoadResult MapDataList::ReadTutorials(simdjson::padded_string& json, const fs::path& path) {
    const int loaded = static_cast<int>(mapDataList.size());
    LoadResult ok;
    ok.levelsLoaded = loaded;
    auto failed = [&](const std::string& why) { return Fail(path, why, loaded); };
    if (json.size() > leveldata::kMaxFileBytes)
        return failed("is more than the " + std::to_string(leveldata::kMaxFileBytes) +
                      " bytes a data file may have");
    object root;
    LEVELDATA_TRY(leveldata::ParseDataDocument(*parser_, json, root));

    using namespace leveldata;
    object listObject;
    const KeyPlace listPlace{"TutorialList", -1};
    LEVELDATA_TRY(GetObject(root, kTop, "TutorialList", listObject));
    LEVELDATA_TRY(CheckKeysOnce(listObject, listPlace));
    std::vector<object> tutorials;
    LEVELDATA_TRY(GetObjects(listObject, listPlace, "Tutorial", false, tutorials));

    std::vector<TutorialItem> items;
    items.reserve(tutorials.size());
    std::vector<object> arrowObjects;
    std::string_view text;
    const Bounds<float> placeBounds{-kMaxTutorialPlace, kMaxTutorialPlace,
                                    "a place near the screen"};
    for (size_t i = 0; i < tutorials.size(); ++i) {
        const object& t = tutorials[i];
        const KeyPlace place{"TutorialList.Tutorial", static_cast<int>(i)};
        // Declared inside the loop so that each tutorial starts from zero and false, with nothing
        // carried over from the one before.
        int appear = 0, dismiss = 0, world = 0, level = 0;
        float xloc = 0, yloc = 0;
        bool showOnce = false, disableInput = false, fillSnake = false, fillHorz = false,
             fillBomb = false, fillFirework = false;
        std::string sui, tutorialText, art;
        LEVELDATA_TRY(CheckKeysOnce(t, place));
        // Read as a plain integer and checked before the cast to the enum further down, so no
        // unknown moment gets into an item.
        LEVELDATA_TRY(GetInt(t, place, "@tutorialAppear", appear));
        if (!IsTutorialAppear(appear))
            return failed("key \"" + place.Path("@tutorialAppear") +
                          "\": " + Quote(std::to_string(appear)) + " is not a moment (0 to 8)");
        LEVELDATA_TRY(GetInt(t, place, "@dismissMethod", dismiss));
        if (!IsDismissMethod(dismiss))
            return failed("key \"" + place.Path("@dismissMethod") +
                          "\": " + Quote(std::to_string(dismiss)) +
                          " is not a way to dismiss (0, 1, 2, 11, 12, 13)");
        LEVELDATA_TRY(GetIntIn(t, place, "@world", {1, kWorlds, "the 23 worlds"}, world));
        LEVELDATA_TRY(
            GetIntIn(t, place, "@level", {1, kLevelsPerWorld, "the ten levels of a world"}, level));
        LEVELDATA_TRY(GetFloatIn(t, place, "@xloc", placeBounds, xloc));
        LEVELDATA_TRY(GetFloatIn(t, place, "@yloc", placeBounds, yloc));
        LEVELDATA_TRY(GetBool(t, place, "@showsOnce", showOnce));
        LEVELDATA_TRY(GetBool(t, place, "@disableGameInput", disableInput));
        LEVELDATA_TRY(GetBool(t, place, "@fillSnake", fillSnake));
        LEVELDATA_TRY(GetBool(t, place, "@fillHorz", fillHorz));
        LEVELDATA_TRY(GetBool(t, place, "@fillBomb", fillBomb));
        LEVELDATA_TRY(GetBool(t, place, "@fillFirework", fillFirework));
        LEVELDATA_TRY(GetText(t, place, "@sui", text));
        sui.assign(text);
        LEVELDATA_TRY(GetText(t, place, "@text", text));
        tutorialText.assign(text);
        LEVELDATA_TRY(GetText(t, place, "@useArtPrefab", text));
        art.assign(text);

        std::vector<TutorialArrowItem> arrows;
        LEVELDATA_TRY(GetObjects(t, place, "TutorialArrow", true, arrowObjects));
        // Sized before the loop so that each arrow is written straight into its own slot, in file
        // order.
        arrows.resize(arrowObjects.size());
        for (size_t a = 0; a < arrowObjects.size(); ++a) {
            // Held in a named string for the whole call, since ParseTutorialArrow takes only a
            // view of it for its fault texts.
            const std::string where =
                KeyPlace{place.Path("TutorialArrow"), static_cast<int>(a)}.Self();
            LEVELDATA_TRY(ParseTutorialArrow(arrowObjects[a], where, arrows[a]));
        }
        // The arguments are positional, with six bools in a row that the compiler can't tell
        // apart; their order must follow the TutorialItem constructor. The strings and arrows are
        // moved and are empty or unspecified afterwards.
        items.emplace_back(static_cast<TutorialAppear>(appear), static_cast<DismissMethod>(dismiss),
                           world, level, xloc, yloc, showOnce, disableInput, fillSnake, fillHorz,
                           fillBomb, fillFirework, std::move(sui), std::move(tutorialText),
                           std::move(art), std::move(arrows));
    }

    // Reached only when every tutorial and arrow has passed. A document with no tutorials leaves
    // the list empty, so the next load call reads again.
    lstTutorial = std::move(items);
    return ok;
}

#undef LEVELDATA_TRY
