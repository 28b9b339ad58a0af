/*
 * Turns levels and lessons into the JSON text of the game's data files; it returns strings and
 * leaves writing them to the caller. Numbers are formatted by hand into strings, and lists are
 * joined with commas into one string. The JSON type keeps keys in the order they are inserted, so
 * the order of the assignments below is the order in the file, and moving one changes the bytes.
 * LevelFilePath and TutorialListJson split a level number into world and index in the same way,
 * which ties a lesson to its level file.
 */
#include "Writer.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "leveldata/Const.hpp"

namespace levelgen {

namespace {

using Json = nlohmann::ordered_json;

// Always with a decimal point, whatever the locale: 15 -> "0.15", 0 -> "0.0".
std::string Hundredths(int v) {
    // Expects v of zero or more, since a minus sign would end up behind the point. The padding
    // keeps 5 from reading as five tenths: 5 becomes "05" and then "0.05".
    std::string fraction = std::to_string(v % 100);
    if (fraction.size() < 2) fraction = "0" + fraction;
    // Drops one zero at most, so a digit is left after the point: 50 gives "0.5" and 100 gives
    // "1.0".
    if (fraction.back() == '0') fraction.pop_back();
    return std::to_string(v / 100) + "." + fraction;
}

// Tutorial positions are whole or half units.
std::string Decimal(double v) {
    // The cast cuts towards zero, so half a tenth is added away from zero first to round to the
    // nearest tenth: 2.5 gives 25, -0.5 gives -5.
    const int tenths = static_cast<int>(v * 10 + (v < 0 ? -0.5 : 0.5));
    // The sign is written separately because -5 / 10 is 0 and would lose it; -0.5 comes out as
    // "-0.5".
    std::string text = tenths < 0 ? "-" : "";
    text += std::to_string(std::abs(tenths) / 10);
    if (std::abs(tenths) % 10 != 0) {
        text += '.';
        text += std::to_string(std::abs(tenths) % 10);
    }
    return text;
}

// An empty list gives an empty string. The comma depends on `s` already having text, so parts must
// not be empty themselves, or a leading one would vanish without its comma.
std::string Join(const std::vector<std::string>& parts) {
    std::string s;
    for (const std::string& p : parts) s += (s.empty() ? "" : ",") + p;
    return s;
}

std::string Bool(bool b) {
    return b ? "true" : "false";
}

// The switch lists name the colours Blue, Red, Yellow, Green, Purple (69) and Pink (70).
std::string CannonSwitches(const LevelExtras& extras, int colour) {
    // One switch for each cannon slot, in slot order, so that position i here belongs to position
    // i of the range and frequency lists. With slots {red, blue} and {blue}, red gives "1,0" and
    // blue "1,1".
    std::vector<std::string> parts;
    for (const CannonSlot& slot : extras.cannons) {
        const bool on =
            std::find(slot.colours.begin(), slot.colours.end(), colour) != slot.colours.end();
        parts.push_back(on ? "1" : "0");
    }
    return Join(parts);
}

std::string RandomSwitches(const LevelExtras& extras, int colour) {
    // One switch for each random row, in row order; no rows give an empty string.
    std::vector<std::string> parts;
    for (const std::vector<int>& row : extras.randomRows)
        parts.push_back(std::find(row.begin(), row.end(), colour) != row.end() ? "1" : "0");
    return Join(parts);
}

}  // namespace

std::string LevelFilePath(int level) {
    // Rounds up with integer division: level 10 gives 19 / 10 = 1 and index 10, so Level_1_10,
    // while level 11 gives 20 / 10 = 2 and index 1, so Level_2_1.
    const int world = (level + 9) / 10;
    const int index = level % 10 == 0 ? 10 : level % 10;
    return "levels/json/Level_" + std::to_string(world) + "_" + std::to_string(index) + ".json";
}

std::string LevelJson(const LevelFile& f) {
    Json level;
    level["@star1"] = std::to_string(f.stars[0]);
    level["@star2"] = std::to_string(f.stars[1]);
    level["@star3"] = std::to_string(f.stars[2]);
    level["@remainingBubble"] = std::to_string(f.moves);
    level["@giftBubbleDatabase"] = f.gift;
    std::vector<std::string> range, freq, suis;
    // Both lists are filled in one pass, so they have the same length and order as the switch
    // lists below.
    for (const CannonSlot& slot : f.extras.cannons) {
        range.push_back(std::to_string(slot.range));
        freq.push_back(std::to_string(slot.freq));
    }
    level["@cannonRange"] = Join(range);
    level["@cannonFreq"] = Join(freq);
    // Key and constant names do not line up here: the pink key takes Normal_Gray and the purple
    // key takes Normal_Pink. The random lists use the same pairs. Matching them by name would
    // switch on the wrong colours.
    level["@cannonPinkChance"] = CannonSwitches(f.extras, Const::Normal_Gray);
    level["@cannonPurpleChance"] = CannonSwitches(f.extras, Const::Normal_Pink);
    level["@cannonGreenChance"] = CannonSwitches(f.extras, Const::Normal_Green);
    level["@cannonYellowChance"] = CannonSwitches(f.extras, Const::Normal_Yellow);
    level["@cannonBlueChance"] = CannonSwitches(f.extras, Const::Normal_Blue);
    level["@cannonRedChance"] = CannonSwitches(f.extras, Const::Normal_Red);
    level["@randomRedChance"] = RandomSwitches(f.extras, Const::Normal_Red);
    level["@randomBlueChance"] = RandomSwitches(f.extras, Const::Normal_Blue);
    level["@randomGreenChance"] = RandomSwitches(f.extras, Const::Normal_Green);
    level["@randomYellowChance"] = RandomSwitches(f.extras, Const::Normal_Yellow);
    level["@randomPurpleChance"] = RandomSwitches(f.extras, Const::Normal_Pink);
    level["@randomPinkChance"] = RandomSwitches(f.extras, Const::Normal_Gray);
    for (int code : f.suiTypes) suis.push_back(std::to_string(code));
    level["@suiType"] = Join(suis);
    level["@bombFill"] = Hundredths(f.bombFill);
    level["@horzFill"] = Hundredths(f.horzFill);
    level["@snakeFill"] = Hundredths(f.snakeFill);
    level["@fireFill"] = Hundredths(f.fireFill);
    level["@forcedFirstBubble"] = std::to_string(f.forcedFirst);
    level["@forcedSecondBubble"] = std::to_string(f.forcedSecond);
    // Bubbles are written in the order of f.bubbles without sorting, so equal output also needs an
    // equal order there.
    Json bubbles = Json::array();
    for (const BubbleEntry& b : f.bubbles) {
        Json bubble;
        bubble["@typeID"] = std::to_string(b.type);
        bubble["@normalBubbleSubType"] = std::to_string(b.sub);
        bubble["@grid_x"] = std::to_string(b.x);
        bubble["@grid_y"] = std::to_string(b.y);
        bubble["@dataValue"] = std::to_string(b.inner);
        bubbles.push_back(std::move(bubble));
    }
    level["Bubble"] = std::move(bubbles);
    Json doc;
    doc["Level"] = std::move(level);
    return doc.dump(2) + "\n";
}

std::string TutorialListJson(const std::vector<Lesson>& lessons) {
    Json list = Json::array();
    for (const Lesson& l : lessons) {
        // Any dismissal other than 1 sets @disableGameInput to true. The number is compared
        // directly, so it has to stay in step with DismissMethod.
        const bool waitsForAction = l.dismiss != 1;  // anything but a tap
        Json t;
        t["@tutorialAppear"] = std::to_string(l.appear);
        t["@dismissMethod"] = std::to_string(l.dismiss);
        // The same split as in LevelFilePath, and the two must change together: level 21 is world
        // 3, level 1, and level 20 is world 2, level 10.
        t["@world"] = std::to_string((l.level + 9) / 10);
        t["@level"] = std::to_string(l.level % 10 == 0 ? 10 : l.level % 10);
        t["@xloc"] = "0";
        t["@yloc"] = "2";
        t["@showsOnce"] = "true";
        t["@disableGameInput"] = Bool(waitsForAction);
        t["@fillSnake"] = Bool(l.fillSnake);
        t["@fillHorz"] = Bool(l.fillHorz);
        t["@fillBomb"] = Bool(l.fillBomb);
        t["@fillFirework"] = Bool(l.fillFirework);
        t["@sui"] = l.sui;
        t["@text"] = l.text;
        t["@useArtPrefab"] = "";
        // Unlike the other keys, TutorialArrow is left out altogether when a lesson has no arrow.
        if (!l.arrows.empty()) {
            Json arrows = Json::array();
            for (const LessonArrow& a : l.arrows) {
                Json arrow;
                arrow["@direction"] = std::to_string(a.direction);
                arrow["@HUDAnchor"] = a.hudAnchor;
                arrow["@HUDSUIButtonOverride"] = a.buttonOverride;
                arrow["@xloc"] = Decimal(a.xloc);
                arrow["@yloc"] = Decimal(a.yloc);
                arrows.push_back(std::move(arrow));
            }
            // One arrow is written as an object, several as a list.
            t["TutorialArrow"] = arrows.size() == 1 ? arrows[0] : arrows;
        }
        list.push_back(std::move(t));
    }
    Json doc;
    // The lessons stay a list even if there is just one, unlike the arrows.
    doc["TutorialList"]["Tutorial"] = std::move(list);
    return doc.dump(2) + "\n";
}

}  // namespace levelgen
