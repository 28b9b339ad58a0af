/*
 * Checks the bubble list and the gift table of a level, stopping at the first fault and returning
 * it as text. The bubble list is read through the JSON getters, tested entry by entry against the
 * level bounds and a grid of occupied cells, and stored in the map data as it goes. The gift table
 * is only checked, by splitting its text at three levels of separators; nothing of it is stored.
 * The two functions share no state and can run in either order.
 */
#include "leveldata/LevelContent.hpp"

#include <array>
#include <optional>
#include <vector>

#include "leveldata/Const.hpp"
#include "leveldata/JsonFields.hpp"
#include "leveldata/LevelBounds.hpp"
#include "leveldata/SafeText.hpp"
#include "leveldata/TextParse.hpp"

namespace leveldata {

using simdjson::dom::object;

namespace {

constexpr std::string_view kBubbleList = "Level.Bubble";

// Searches the whole list each time, which keeps the order of first appearance; the list holds
// only distinct normal colours.
void AddOnce(std::vector<int>& list, int id) {
    for (int v : list)
        if (v == id) return;
    list.push_back(id);
}

// Shows the parsed number, not the text in the file, because GetInt hands back only the value.
std::string NotA(const KeyPlace& place, std::string_view key, int value, std::string_view what) {
    return "key \"" + place.Path(key) + "\": " + Quote(std::to_string(value)) + " is not " +
           std::string(what);
}

std::string KeyIn(std::string_view key) {
    return "key \"Level." + std::string(key) + "\": ";
}

}  // namespace

// Adds to what the map data already holds: target, mapSizeY and normalList are not reset, so the
// caller should pass fresh data. After a fault, the bubbles before the bad one remain in it.
std::string ReadBubbles(const object& level, MapData& data) {
    std::vector<object> bubbles;
    if (auto fault = GetObjects(level, KeyPlace{"Level", -1}, "Bubble", false, bubbles);
        !fault.empty())
        return fault;
    // Which entry holds each cell: -1 for none.
    std::vector<std::array<int, kColumns>> taken(kMaxRow + 1);
    // Zero cannot mark a free cell, because entry 0 is a valid holder.
    for (auto& row : taken) row.fill(-1);
    data.bubbleData.reserve(bubbles.size());
    const Bounds<int> columns{0, kColumns - 1, "the twelve columns"};
    const Bounds<int> rows{0, kMaxRow, "the rows a level may have"};
    for (size_t i = 0; i < bubbles.size(); ++i) {
        const KeyPlace place{kBubbleList, static_cast<int>(i)};
        const object& b = bubbles[i];
        int type = 0, sub = 0, x = 0, y = 0, inner = 0;
        // Each step runs only while no fault is set, so the first one is kept. Repeated keys come
        // first, before a lookup could pick one of the two.
        std::string fault = CheckKeysOnce(b, place);
        if (fault.empty()) fault = GetInt(b, place, "@typeID", type);
        if (fault.empty()) fault = GetInt(b, place, "@normalBubbleSubType", sub);
        if (fault.empty()) fault = GetIntIn(b, place, "@grid_x", columns, x);
        if (fault.empty()) fault = GetIntIn(b, place, "@grid_y", rows, y);
        if (fault.empty()) fault = GetInt(b, place, "@dataValue", inner);
        if (!fault.empty()) return fault;
        if (!IsLevelBubbleType(type)) return NotA(place, "@typeID", type, "a bubble type");
        if (sub != 0 && !IsFigure(sub))
            return NotA(place, "@normalBubbleSubType", sub, "0 or a figure (14, 15, 51, 62)");
        if (!IsInnerColour(inner)) return NotA(place, "@dataValue", inner, "-1 or a colour");
        // Both indexes were range-checked above, which this access depends on. If entries 2 and 7
        // both name column 4, row 1, entry 7 finds 2 in taken[1][4] and the message names both
        // entries.
        int& holder = taken[static_cast<size_t>(y)][static_cast<size_t>(x)];
        if (holder >= 0)
            return "\"" + place.Self() + "\": cell (" + std::to_string(x) + ", " +
                   std::to_string(y) + ") already holds " + KeyPlace{kBubbleList, holder}.Self();
        holder = static_cast<int>(i);

        if (sub == Const::Baby) ++data.target;
        // This is the highest row index, not a number of rows: bubbles in rows 0 to 9 give 9.
        if (y > data.mapSizeY) data.mapSizeY = y;
        data.bubbleData.emplace_back(std::vector<int>{x, y, type, sub, inner});
        // An ice bubble's inner colour is in play too.
        if (Const::isNormal(type)) AddOnce(data.normalList, type);
        if (Const::isNormal(inner)) AddOnce(data.normalList, inner);
    }
    return {};
}

// The pieces are views into the given text, which must stay alive during the call.
std::string CheckGiftTable(std::string_view text) {
    constexpr std::string_view key = "@giftBubbleDatabase";
    std::vector<std::string_view> sections, entries, parts;
    Split(text, ':', sections);
    if (sections.size() > kGiftSections)
        return KeyIn(key) + std::to_string(sections.size()) + " sections in " + Quote(text) +
               ", at most " + std::to_string(kGiftSections) + " (gifts 65 to 68)";
    for (size_t s = 0; s < sections.size(); ++s) {
        if (sections[s].empty()) continue;  // that gift has nothing to give
        SplitAtCommas(sections[s], entries);
        for (size_t e = 0; e < entries.size(); ++e) {
            // Builds the start of the message only when a fault needs it. Sections and entries
            // count from 1 here, unlike the JSON list positions, which count from 0.
            auto where = [&] {
                return KeyIn(key) + "entry " + std::to_string(e + 1) + " of section " +
                       std::to_string(s + 1) + " (" + Quote(entries[e]) + ")";
            };
            Split(entries[e], '|', parts);
            std::optional<int> first, second;
            // With any other number of parts both values stay empty, so the next test returns
            // before parts[2] is touched.
            if (parts.size() == 3) {
                first = ParseInt(parts[0]);
                second = ParseInt(parts[1]);
            }
            if (!first || !second) return where() + " is not first|second|switch with two integers";
            // The switch is compared as text, so "01" or "true" is refused too.
            if (parts[2] != "0" && parts[2] != "1")
                return where() + ": the switch is " + Quote(parts[2]) +
                       ", not \"0\" (off) or \"1\" (on)";
            // The || belongs to the second arm of the conditional. With first 14 and second -1, 14
            // itself must be a shown type; with first 14 and second 3, 3 must be a shown type and
            // 14 a figure.
            if (*second == -1 ? !IsShownType(*first) : !IsShownType(*second) || !IsFigure(*first))
                return where() +
                       " is neither a bubble type with -1 nor a figure (14, 15, 51, 62) with a "
                       "bubble type";
        }
    }
    return {};
}

}  // namespace leveldata
