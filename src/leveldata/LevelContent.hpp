#pragma once
// The parts of a level file with more to check than one number: the bubble
// list (every cell inside the grid, one bubble a cell) and the gift table.
#include <simdjson.h>

#include <string>
#include <string_view>

#include "leveldata/MapData.hpp"

namespace leveldata {

// Reads the "Bubble" list of the "Level" object into `data`: bubbleData in
// file order, target (the babies), mapSizeY (the highest row) and normalList
// (each normal colour once, inner colours too, first appearance first).
// Returns the first fault, or "".
std::string ReadBubbles(const simdjson::dom::object& level, MapData& data);

// Checks the text of "@giftBubbleDatabase": at most four sections (gifts 65
// to 68) split at ':', each "" or entries split at ',' of first|second|switch;
// second -1 stands for a bubble of type first, otherwise for type second
// carrying the figure first. Returns the first fault, or "".
std::string CheckGiftTable(std::string_view text);

}  // namespace leveldata
