#include "leveldata/MapDataList.hpp"

#include <system_error>
#include <utility>

#include "leveldata/Const.hpp"
#include "leveldata/JsonFields.hpp"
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
using simdjson::dom::element;
using simdjson::dom::object;

namespace {

// The colours a switch list turns on, always added in this order; the file's
// "Purple" is Normal_Pink (69) and its "Pink" is Normal_Gray (70).
constexpr int kSwitchColours[6] = {Const::Normal_Blue,  Const::Normal_Red,  Const::Normal_Yellow,
                                   Const::Normal_Green, Const::Normal_Pink, Const::Normal_Gray};

constexpr int kCannonSlots = 6;

const KeyPlace kTop{"", -1};
const KeyPlace kLevel{"Level", -1};

// Shooter colours a level may force: the normal colours and 4.
bool IsForcedColour(int id) {
    return Const::isNormal(id) || id == 4;
}

void AddOnce(std::vector<int>& list, int id) {
    for (int v : list)
        if (v == id) return;
    list.push_back(id);
}

bool FileExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

LoadResult Fail(const fs::path& file, std::string_view fault, int levelsLoaded,
                bool missing = false) {
    LoadResult r;
    r.ok = false;
    r.message = file.string() + ": " + std::string(fault);
    r.levelsLoaded = levelsLoaded;
    r.fileMissing = missing;
    return r;
}

std::string TooShort(std::string_view key, std::string_view text, size_t count, size_t needed,
                     std::string_view why = {}) {
    return "key \"" + kLevel.Path(key) + "\": " + std::to_string(count) + " element" +
           (count == 1 ? "" : "s") + " in " + Quote(text) + ", " + std::to_string(needed) +
           " needed" + std::string(why);
}

std::string BadElement(std::string_view key, std::string_view text, size_t index,
                       std::string_view element) {
    return "key \"" + kLevel.Path(key) + "\": malformed integer " + Quote(element) + " (element " +
           std::to_string(index + 1) + " of " + Quote(text) + ")";
}

// One switch list with its key, split at commas.
struct SwitchList {
    std::string_view key;
    const std::string* text;
    std::vector<std::string_view> parts;
};

// Reads a file into `json` and parses it with `parser`; the fault names the file.
bool ReadDocument(simdjson::dom::parser& parser, const fs::path& path,
                  simdjson::padded_string& json, object& root, LoadResult& fault,
                  int levelsLoaded) {
    if (auto e = simdjson::padded_string::load(path.string()).get(json)) {
        // Only now ask why: one call less per file on the common path.
        if (!FileExists(path))
            fault = Fail(path, "file does not exist", levelsLoaded, true);
        else
            fault = Fail(path, std::string("cannot be read: ") + simdjson::error_message(e),
                         levelsLoaded);
        return false;
    }
    element doc;
    if (auto e = parser.parse(json).get(doc)) {
        fault = Fail(path, leveldata::DescribeParseError(json, e), levelsLoaded);
        return false;
    }
    if (doc.get_object().get(root) != simdjson::SUCCESS) {
        fault = Fail(path, "expected an object at the top of the document", levelsLoaded);
        return false;
    }
    return true;
}

}  // namespace

MapDataList::MapDataList() : parser_(std::make_unique<simdjson::dom::parser>()) {}
MapDataList::~MapDataList() = default;

std::string MapDataList::LevelFilePath(int level) {
    // ceil(level / 10) and level mod 10 as the game computes them (C#
    // truncating remainder), 10 instead of 0.
    int world = level / 10 + (level % 10 > 0 ? 1 : 0);
    int index = level % 10;
    if (index == 0) index = 10;
    return "levels/json/Level_" + std::to_string(world) + "_" + std::to_string(index) + ".json";
}

LoadResult MapDataList::LoadAll() {
    mapDataList.clear();
    mapDataList.reserve(LEVEL_COUNT);
    std::string endNote;
    for (int level = 1; level <= LEVEL_COUNT; ++level) {
        LoadResult r = LoadData(level);
        if (r.ok) continue;
        if (r.fileMissing && level > 1) {
            int later = 0;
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
    LoadResult t = LoadTutorial();
    if (!t.ok) {
        hp::Log(t.message);
        return t;
    }
    LoadResult r;
    r.levelsLoaded = static_cast<int>(mapDataList.size());
    r.message = "Loaded " + std::to_string(mapDataList.size()) + " levels and " +
                std::to_string(lstTutorial.size()) + " tutorials from " + dataFolder.string() +
                endNote;
    hp::Log(r.message);
    return r;
}

LoadResult MapDataList::LoadData(int level) {
    const int loaded = static_cast<int>(mapDataList.size());
    const fs::path path = dataFolder / LevelFilePath(level);
    simdjson::padded_string json;
    object root;
    LoadResult fault;
    if (!ReadDocument(*parser_, path, json, root, fault, loaded)) return fault;

    auto failed = [&](const std::string& why) { return Fail(path, why, loaded); };

    using namespace leveldata;
    object lv;
    LEVELDATA_TRY(GetObject(root, kTop, "Level", lv));

    MapData data;
    LEVELDATA_TRY(GetInt(lv, kLevel, "@star1", data.targets[0]));
    LEVELDATA_TRY(GetInt(lv, kLevel, "@star2", data.targets[1]));
    LEVELDATA_TRY(GetInt(lv, kLevel, "@star3", data.targets[2]));
    LEVELDATA_TRY(GetInt(lv, kLevel, "@remainingBubble", data.moves));

    std::string_view text;
    auto readText = [&](std::string_view key, std::string& into) {
        std::string why = GetText(lv, kLevel, key, text);
        if (why.empty()) into.assign(text);
        return why;
    };
    LEVELDATA_TRY(readText("@giftBubbleDatabase", data.gift));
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
    LEVELDATA_TRY(GetFloat(lv, kLevel, "@bombFill", data.bombFill));
    LEVELDATA_TRY(GetFloat(lv, kLevel, "@horzFill", data.horzFill));
    LEVELDATA_TRY(GetFloat(lv, kLevel, "@snakeFill", data.snakeFill));
    LEVELDATA_TRY(GetFloat(lv, kLevel, "@fireFill", data.fireFill));

    std::vector<object> bubbles;
    LEVELDATA_TRY(GetObjects(lv, kLevel, "Bubble", false, bubbles));
    data.bubbleData.reserve(bubbles.size());
    for (size_t i = 0; i < bubbles.size(); ++i) {
        const KeyPlace place{"Level.Bubble", static_cast<int>(i)};
        int type = 0, subType = 0, x = 0, y = 0, inner = 0;
        LEVELDATA_TRY(GetInt(bubbles[i], place, "@typeID", type));
        LEVELDATA_TRY(GetInt(bubbles[i], place, "@normalBubbleSubType", subType));
        LEVELDATA_TRY(GetInt(bubbles[i], place, "@grid_x", x));
        LEVELDATA_TRY(GetInt(bubbles[i], place, "@grid_y", y));
        LEVELDATA_TRY(GetInt(bubbles[i], place, "@dataValue", inner));
        if (subType == Const::Baby) ++data.target;
        if (y > data.mapSizeY) data.mapSizeY = y;
        data.bubbleData.emplace_back(std::vector<int>{x, y, type, subType, inner});
        // Each normal colour once, in order of first appearance, inner
        // colours counted too (an ice bubble's colour is in play).
        if (Const::isNormal(type)) AddOnce(data.normalList, type);
        if (Const::isNormal(inner)) AddOnce(data.normalList, inner);
    }

    LEVELDATA_TRY(GetInt(lv, kLevel, "@forcedFirstBubble", data.forcedFirstBubble));
    LEVELDATA_TRY(GetInt(lv, kLevel, "@forcedSecondBubble", data.forcedSecondBubble));

    const int firstInFile = data.forcedFirstBubble, secondInFile = data.forcedSecondBubble;
    const bool firstKept = IsForcedColour(firstInFile), secondKept = IsForcedColour(secondInFile);
    if (!firstKept) data.forcedFirstBubble = DrawForcedColour(data);
    if (!secondKept) data.forcedSecondBubble = DrawForcedColour(data);
    if ((!firstKept || !secondKept) && data.normalList.empty()) {
        // Nothing to draw from: blue, said once for the level.
        hp::Log(path.string() + ": no normal colour in the level to replace forced bubble " +
                (!firstKept ? std::to_string(firstInFile) : "") +
                (!firstKept && !secondKept ? " and " : "") +
                (!secondKept ? std::to_string(secondInFile) : "") + "; using 0 (blue)");
    }

    mapDataList.push_back(std::move(data));
    LoadResult ok;
    ok.levelsLoaded = static_cast<int>(mapDataList.size());
    return ok;
}

void MapDataList::CopyLevelsFrom(const MapDataList& other) {
    mapDataList = other.mapDataList;
    lstTutorial = other.lstTutorial;
}

int MapDataList::DrawForcedColour(const MapData& data) {
    if (data.normalList.empty()) return Const::Normal_Blue;
    ++randomDraws_;
    return data.normalList[Rng().Range(0, static_cast<int>(data.normalList.size()))];
}

std::string MapDataList::AnalysicCanonData(MapData& data) {
    std::vector<std::string_view> range, freq;
    leveldata::SplitAtCommas(data.cannonRange, range);
    leveldata::SplitAtCommas(data.cannonFreq, freq);
    if (range.size() < kCannonSlots)
        return TooShort("@cannonRange", data.cannonRange, range.size(), kCannonSlots);
    if (freq.size() < kCannonSlots)
        return TooShort("@cannonFreq", data.cannonFreq, freq.size(), kCannonSlots);

    SwitchList colours[6] = {{"@cannonBlueChance", &data.cannonBlueChance, {}},
                             {"@cannonRedChance", &data.cannonRedChance, {}},
                             {"@cannonYellowChance", &data.cannonYellowChance, {}},
                             {"@cannonGreenChance", &data.cannonGreenChance, {}},
                             {"@cannonPurpleChance", &data.cannonPurpleChance, {}},
                             {"@cannonPinkChance", &data.cannonPinkChance, {}}};
    for (SwitchList& c : colours) {
        leveldata::SplitAtCommas(*c.text, c.parts);
        if (c.parts.size() < kCannonSlots)
            return TooShort(c.key, *c.text, c.parts.size(), kCannonSlots);
    }

    std::vector<IntegerList> canon;
    canon.reserve(kCannonSlots);
    for (size_t i = 0; i < kCannonSlots; ++i) {
        std::optional<int> r = leveldata::ParseInt(range[i]);
        if (!r) return BadElement("@cannonRange", data.cannonRange, i, range[i]);
        std::optional<int> f = leveldata::ParseInt(freq[i]);
        if (!f) return BadElement("@cannonFreq", data.cannonFreq, i, freq[i]);
        IntegerList entry;
        entry.arrays.reserve(8);
        entry.arrays.push_back(*r);
        entry.arrays.push_back(*f);
        for (size_t c = 0; c < 6; ++c)
            if (leveldata::IsSwitchOn(colours[c].parts[i]))
                entry.arrays.push_back(kSwitchColours[c]);
        canon.push_back(std::move(entry));
    }
    data.canon = std::move(canon);
    return {};
}

std::string MapDataList::AnalysicRandomData(MapData& data) {
    SwitchList colours[6] = {{"@randomBlueChance", &data.randomBlueChance, {}},
                             {"@randomRedChance", &data.randomRedChance, {}},
                             {"@randomYellowChance", &data.randomYellowChance, {}},
                             {"@randomGreenChance", &data.randomGreenChance, {}},
                             {"@randomPurpleChance", &data.randomPurpleChance, {}},
                             {"@randomPinkChance", &data.randomPinkChance, {}}};
    for (SwitchList& c : colours) leveldata::SplitAtCommas(*c.text, c.parts);
    // The pink list decides how many rows there are.
    const size_t rows = colours[5].parts.size();
    for (const SwitchList& c : colours)
        if (c.parts.size() < rows)
            return TooShort(c.key, *c.text, c.parts.size(), rows,
                            " (as many as \"@randomPinkChance\" has)");

    std::vector<IntegerList> randomlist(rows);
    for (size_t i = 0; i < rows; ++i)
        for (size_t c = 0; c < 6; ++c)
            if (leveldata::IsSwitchOn(colours[c].parts[i]))
                randomlist[i].arrays.push_back(kSwitchColours[c]);
    data.randomlist = std::move(randomlist);
    return {};
}

std::string MapDataList::splitSuiType(MapData& data, std::string_view text) {
    std::vector<int> suiTypes;
    // An empty text offers no booster (the game's own parser would stop on it).
    if (!text.empty()) {
        std::vector<std::string_view> parts;
        leveldata::SplitAtCommas(text, parts);
        suiTypes.reserve(parts.size());
        for (size_t i = 0; i < parts.size(); ++i) {
            std::optional<int> code = leveldata::ParseInt(parts[i]);
            if (!code) return BadElement("@suiType", text, i, parts[i]);
            suiTypes.push_back(*code);
        }
    }
    data.suiTypes = std::move(suiTypes);
    return {};
}

std::string MapDataList::ParseTutorialArrow(const object& dictionary, std::string_view where,
                                            TutorialArrowItem& arrow) {
    using namespace leveldata;
    const KeyPlace place{where, -1};
    TutorialArrowItem item;
    std::string_view text;
    int direction = 0;
    if (auto why = GetText(dictionary, place, "@HUDAnchor", text); !why.empty()) return why;
    item.hudAnchor.assign(text);
    if (auto why = GetText(dictionary, place, "@HUDSUIButtonOverride", text); !why.empty())
        return why;
    item.hudSUIButtonOverride.assign(text);
    if (auto why = GetInt(dictionary, place, "@direction", direction); !why.empty()) return why;
    item.direction = static_cast<Direction>(direction);
    if (auto why = GetFloat(dictionary, place, "@xloc", item.xloc); !why.empty()) return why;
    if (auto why = GetFloat(dictionary, place, "@yloc", item.yloc); !why.empty()) return why;
    arrow = std::move(item);
    return {};
}

LoadResult MapDataList::LoadTutorial() {
    const int loaded = static_cast<int>(mapDataList.size());
    LoadResult ok;
    ok.levelsLoaded = loaded;
    if (!lstTutorial.empty()) return ok;

    const fs::path path = dataFolder / TutorialFilePath;
    simdjson::padded_string json;
    object root;
    LoadResult fault;
    if (!ReadDocument(*parser_, path, json, root, fault, loaded)) return fault;

    using namespace leveldata;
    auto failed = [&](const std::string& why) { return Fail(path, why, loaded); };

    object listObject;
    LEVELDATA_TRY(GetObject(root, kTop, "TutorialList", listObject));
    std::vector<object> tutorials;
    LEVELDATA_TRY(
        GetObjects(listObject, KeyPlace{"TutorialList", -1}, "Tutorial", false, tutorials));

    std::vector<TutorialItem> items;
    items.reserve(tutorials.size());
    std::vector<object> arrowObjects;
    std::string_view text;
    for (size_t i = 0; i < tutorials.size(); ++i) {
        const object& t = tutorials[i];
        const KeyPlace place{"TutorialList.Tutorial", static_cast<int>(i)};
        int appear = 0, dismiss = 0, world = 0, level = 0;
        float xloc = 0, yloc = 0;
        bool showOnce = false, disableInput = false, fillSnake = false, fillHorz = false,
             fillBomb = false, fillFirework = false;
        std::string sui, tutorialText, art;
        LEVELDATA_TRY(GetInt(t, place, "@tutorialAppear", appear));
        LEVELDATA_TRY(GetInt(t, place, "@dismissMethod", dismiss));
        LEVELDATA_TRY(GetInt(t, place, "@world", world));
        LEVELDATA_TRY(GetInt(t, place, "@level", level));
        LEVELDATA_TRY(GetFloat(t, place, "@xloc", xloc));
        LEVELDATA_TRY(GetFloat(t, place, "@yloc", yloc));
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
        arrows.resize(arrowObjects.size());
        for (size_t a = 0; a < arrowObjects.size(); ++a) {
            const std::string where =
                KeyPlace{place.Path("TutorialArrow"), static_cast<int>(a)}.Self();
            LEVELDATA_TRY(ParseTutorialArrow(arrowObjects[a], where, arrows[a]));
        }
        items.emplace_back(static_cast<TutorialAppear>(appear), static_cast<DismissMethod>(dismiss),
                           world, level, xloc, yloc, showOnce, disableInput, fillSnake, fillHorz,
                           fillBomb, fillFirework, std::move(sui), std::move(tutorialText),
                           std::move(art), std::move(arrows));
    }

    lstTutorial = std::move(items);
    return ok;
}

#undef LEVELDATA_TRY
