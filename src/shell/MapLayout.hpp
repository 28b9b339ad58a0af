#pragma once
// Where things are on the level map, in canvas units. Page k (from 0) holds
// levels 10k + 1 to 10k + 10 and lies 800 k above page 0 (page 0 sits 40
// higher, clear of the bottom edge); its ten buttons wind up a path.
#include <array>
#include <string>

#include "platform/Vec.hpp"

struct MapLayout final {
    static constexpr float kPageHeight = 800;
    static constexpr float kPageWidth = 480;
    static constexpr float kFirstPageLift = 40;
    static constexpr int kPages = 24;  // positions 0..23; levels past the last are hidden
    static constexpr float kContentHeight = kPages * kPageHeight;
    static constexpr hp::Vec2 kButtonSize{88, 88};
    // The marker stands this far above its button, the highlight a touch above.
    static constexpr hp::Vec2 ICON_OFFSET{0, 52};
    static constexpr hp::Vec2 kShineOffset{0, 1.2f};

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
        return kPageHeight * static_cast<float>(page) + (page == 0 ? kFirstPageLift : 0.f);
    }
};
