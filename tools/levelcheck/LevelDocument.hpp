#pragma once
// A level file as the generator writes it, read and written back with only
// the tuned keys changed: every other key keeps its value and its place.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "levelcheck/Thresholds.hpp"

namespace levelcheck {

// What a level's board holds, read from its "Bubble" list.
struct LevelFacts final {
    int colours = 0;  // distinct normal colours, as bubbles or inside them
    int bubbles = 0;
    int babies = 0;                  // bubbles with sub-type 51
    std::vector<std::string> kinds;  // special families present, in a fixed order
};

class LevelDocument final {
public:
    // None with `error` set when the text is not a level document whose
    // tuned keys hold decimal integers.
    static std::optional<LevelDocument> Parse(std::string_view text, std::string& error);
    static std::optional<LevelDocument> Load(const std::filesystem::path& file, std::string& error);

    int moves() const { return moves_; }
    const StarThresholds& stars() const { return stars_; }
    void SetMoves(int moves);
    void SetStars(const StarThresholds& stars);

    LevelFacts Facts() const;

    // The document with the generator's layout: two-space indents and a
    // closing newline.
    std::string Text() const;
    // Writes through a temporary file in the same folder and a rename, so a
    // game reading the folder meanwhile sees the old file or the new one.
    bool Save(const std::filesystem::path& file, std::string& error) const;

private:
    nlohmann::ordered_json doc_;
    int moves_ = 0;
    StarThresholds stars_;
};

}  // namespace levelcheck
