#pragma once
// Where things are on the level map, in canvas units. Page k (from 0) holds
// levels 10k + 1 to 10k + 10 and lies 800 k above page 0; every page sits 40
// up the content, so page 0's first button is clear of the bottom edge and
// the strip under it shows the foot of another page. Its ten buttons wind up
// a path. The map scrolls below the top bar, so a level button is never
// under the bar's buttons.
#include <array>
#include <string>

#include "platform/Vec.hpp"

struct MapLayout final {
    static constexpr float kPageHeight = 800;
    static constexpr float kPageWidth = 480;
    static constexpr float kFirstPageLift = 40;
    static constexpr int kPages = 24;  // positions 0..23; levels past the last are hidden
    static constexpr float kContentHeight = kPages * kPageHeight;
    // A page's picture reaches this far past its edges into its neighbours',
    // so no pixel between two pages is left half drawn.
    static constexpr float kPageBleed = 2;
    static constexpr hp::Vec2 kButtonSize{88, 88};
    // The marker stands beside its button (right of it, or left of a button
    // on the right of the road), clear of the number; the highlight a touch
    // above the button.
    static constexpr hp::Vec2 ICON_OFFSET{64, 26};
    static constexpr hp::Vec2 kMarkerSize{66, 76};
    static constexpr hp::Vec2 kShineOffset{0, 1.2f};
    // The top bar (home, shop, stars): the pages scroll below its lower edge.
    static constexpr float kBarY = 342;
    static constexpr float kBarHeight = 96;
    static constexpr float kBarBottom = kBarY - kBarHeight / 2;

    // Button j of a page, bottom to top along the path.
    static constexpr std::array<hp::Vec2, 10> kButtons{{
        {-130, -330},
        {-20, -270},
        {105, -210},
        {150, -120},
        {60, -45},
        {-70, 20},
        {-150, 100},
        {-95, 185},
        {25, 250},
        {140, 320},
    }};

    // The page of a level (from 0) and its place on the page (0..9).
    static constexpr int PageOf(int level) { return (level - 1) / 10; }
    static constexpr int SlotOf(int level) { return (level - 1) % 10; }
    // The three page pictures take turns up the map; the twelve page objects
    // keep theirs as they are recycled (twelve is a multiple of three).
    static std::string PagePicture(int page) { return "map/page_" + std::to_string(page % 3 + 1); }
    static constexpr float PageY(int page) {
        return kPageHeight * static_cast<float>(page) + kFirstPageLift;
    }
    // The marker's place from its button's.
    static constexpr hp::Vec2 MarkerOffset(int level) {
        const bool rightOfRoad =
            kButtons[static_cast<size_t>(SlotOf(level < 1 ? 1 : level))].x > 60;
        return {rightOfRoad ? -ICON_OFFSET.x : ICON_OFFSET.x, ICON_OFFSET.y};
    }
};
