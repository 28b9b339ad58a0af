#pragma once
// One level from its plan: layout, colours, lesson cells, specials, babies,
// checks, then the numbers of its file.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Effort.hpp"
#include "LevelFile.hpp"
#include "LevelPlan.hpp"
#include "PersonPlayout.hpp"

namespace levelgen {

struct BuiltLevel final {
    LevelFile file;
    Family family = Family::Rows;
    std::vector<Kind> kinds;  // as the board shows them
    Effort effort;            // the greedy player's work to free every baby
    PersonLength person;      // a person's playouts of the board
    // The plan the board was drawn to: lower, with fewer colours or babies
    // than planned once boards were too long for a person again and again.
    LevelPlan plan;
};

// Draws boards until one passes every check and differs from every board in
// `taken` (signatures of the levels made so far); after many failed draws
// of the plan's family it takes turns with the other families in
// `fallbacks`. None, with `why` set to the last fault, when no draw succeeds.
std::optional<BuiltLevel> BuildLevel(const LevelPlan& plan, uint64_t seed,
                                     const std::set<std::string>& taken,
                                     const std::vector<Family>& fallbacks, std::string& why);

// The bubbles of a level as one text: two levels are the same level when
// their signatures are equal.
std::string Signature(const LevelFile& file);

}  // namespace levelgen
