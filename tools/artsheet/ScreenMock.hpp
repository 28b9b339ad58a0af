#pragma once
// A screen mock: a JSON list of pictures and texts on the 480x800 reference
// canvas, drawn back to front into a PNG. Coordinates are canvas units with
// the origin at the centre and y up, as the game's canvases use them:
//
//   {"title": "Home", "items": [
//     {"include": "game_day"},                        another mock's items first
//     {"picture": "home/background", "at": [0, 0], "size": [480, 800]},
//     {"picture": "loading/bar_fill", "at": [0, -200], "size": [360, 40],
//      "fill": 0.6},                                  left part only (a bar)
//     {"picture": "map/marker", ..., "alpha": 0.5, "rotate": 90, "flip": true},
//     {"dim": "#000000", "alpha": 0.6},               the whole screen
//     {"text": "Level 12", "at": [0, 300], "size": 30,
//      "color": "#ffffff", "outline": "#1d2330"}]}   Comfortaa Bold, centred
#include <filesystem>
#include <string>
#include <vector>

namespace artsheet {

struct MockResult {
    std::string title;
    std::vector<std::string> problems;
};

constexpr int kMockWidth = 480, kMockHeight = 800;

// Draws the mock `name` of `mockFolder` (name.json) into `png`.
MockResult DrawScreenMock(const std::filesystem::path& mockFolder, const std::string& name,
                          const std::filesystem::path& artFolder, const std::filesystem::path& png);

// Every mock's PNG side by side at half size, titled, in one overview.
bool DrawMockOverview(const std::vector<std::filesystem::path>& pngs,
                      const std::vector<std::string>& titles, const std::filesystem::path& png);

}  // namespace artsheet
