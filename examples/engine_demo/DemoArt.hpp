#pragma once
// The demo's pictures, drawn here as SVG: glossy bubbles in five colours,
// a star, the sky, and the UI's panel, button, bar and lantern.
#include <string>

namespace hp {

class PictureCatalog;

class DemoArt final {
public:
    DemoArt() = delete;
    static constexpr const char* kSky = "demo/sky";
    static constexpr const char* kStar = "demo/star";
    static constexpr const char* kPanel = "demo/panel";
    static constexpr const char* kButton = "demo/button";
    static constexpr const char* kButtonBlue = "demo/button_blue";
    static constexpr const char* kBarBack = "demo/bar_back";
    static constexpr const char* kBarFill = "demo/bar_fill";
    static constexpr const char* kLantern = "demo/lantern";
    static constexpr const char* kRow = "demo/row";
    static constexpr int kBubbleColours = 5;
    // "demo/bubble0" .. "demo/bubble4"
    static std::string Bubble(int colour);

    static void Register(PictureCatalog& catalog);
};

}  // namespace hp
