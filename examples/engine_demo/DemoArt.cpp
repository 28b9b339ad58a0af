/*
 * Builds the SVG text of the demo's pictures and files it in a PictureCatalog under the names
 * DemoArt declares. Bubbles and buttons come from templates in which words in capitals stand for
 * colours or a shape; BubbleSvg and ButtonSvg fill them in on a copy. The other pictures are
 * finished literals that go in as they stand. DemoArt::Register drives it all and uses one index
 * for a bubble's name and its picture.
 */
#include "DemoArt.hpp"

#include "platform/PictureCatalog.hpp"

namespace hp {
namespace {
// The three stops of a bubble's gradient, from its lit centre to its rim. Rows here and in kMarks
// go by the same index, so a colour and its mark must move together. Raising kBubbleColours
// without adding rows would leave null pointers, which BubbleSvg can't turn into strings.
struct BubbleColour {
    const char* light;
    const char* base;
    const char* dark;
};
constexpr BubbleColour kColours[DemoArt::kBubbleColours] = {
    {"#ff9a8a", "#e8453c", "#8f1d1a"},  // red
    {"#fff3a0", "#f5c518", "#a5780a"},  // yellow
    {"#a8f0a0", "#3cb846", "#1d6b24"},  // green
    {"#9fd4ff", "#2f86e0", "#16457f"},  // blue
    {"#e2b3ff", "#9b4fd8", "#55237d"},  // purple
};

// Each colour also has its own mark, so colour is not the only cue.
constexpr const char* kMarks[DemoArt::kBubbleColours] = {
    R"svg(<circle cx="32" cy="34" r="7" fill="none" stroke="#fff" stroke-opacity="0.55" stroke-width="3"/>)svg",
    R"svg(<path d="M32 26 L40 40 L24 40 Z" fill="#fff" fill-opacity="0.5"/>)svg",
    R"svg(<rect x="26" y="28" width="12" height="12" rx="2" fill="#fff" fill-opacity="0.5"/>)svg",
    R"svg(<path d="M32 25 L39 34 L32 43 L25 34 Z" fill="#fff" fill-opacity="0.5"/>)svg",
    R"svg(<path d="M26 28 L38 40 M38 28 L26 40" stroke="#fff" stroke-opacity="0.55" stroke-width="3"/>)svg",
};

// The gradient's centre is off to the upper left: 40% and 35% of the circle's 60-unit box put it
// at (26, 23), near the large highlight. MARK stands after the body and before both highlights
// because SVG paints in document order, so the gloss lies over the mark.
constexpr const char* kBubbleSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
<defs><radialGradient id="b" cx="40%" cy="35%" r="70%">
<stop offset="0" stop-color="LIGHT"/><stop offset="0.5" stop-color="BASE"/><stop offset="1" stop-color="DARK"/>
</radialGradient></defs>
<circle cx="32" cy="32" r="30" fill="url(#b)"/>MARK
<ellipse cx="22" cy="18" rx="9" ry="5.5" fill="#fff" fill-opacity="0.8" transform="rotate(-35 22 18)"/>
<circle cx="44" cy="46" r="3" fill="#fff" fill-opacity="0.3"/></svg>)svg";

std::string BubbleSvg(int i) {
    std::string svg = kBubbleSvg;
    // Swaps the first match only, so a word must occur just once in the template. For a word that
    // is not there find gives npos, and replace then throws std::out_of_range.
    auto put = [&svg](const std::string& word, const std::string& value) {
        svg.replace(svg.find(word), word.size(), value);
    };
    put("LIGHT", kColours[i].light);
    put("BASE", kColours[i].base);
    put("DARK", kColours[i].dark);
    put("MARK", kMarks[i]);
    return svg;
}

constexpr const char* kSkySvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="90" height="160" viewBox="0 0 90 160">
<defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">
<stop offset="0" stop-color="#6fc3ef"/><stop offset="0.6" stop-color="#bfe3f5"/><stop offset="1" stop-color="#f6dcef"/>
</linearGradient></defs>
<rect width="90" height="160" fill="url(#g)"/>
<g fill="#fff" fill-opacity="0.75">
<ellipse cx="18" cy="92" rx="14" ry="5"/><ellipse cx="27" cy="88" rx="9" ry="6"/>
<ellipse cx="70" cy="112" rx="16" ry="5"/><ellipse cx="62" cy="108" rx="8" ry="5"/>
</g>
<path d="M0 150 Q22 138 45 146 T90 142 L90 160 L0 160 Z" fill="#9ad67e"/>
<path d="M0 156 Q30 146 60 153 T90 151 L90 160 L0 160 Z" fill="#6cbf5a"/>
</svg>)svg";

constexpr const char* kStarSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
<path d="M32 4 L40.2 22.7 L60.5 24.6 L45.2 38.1 L49.6 58 L32 47.6 L14.4 58 L18.8 38.1 L3.5 24.6 L23.8 22.7 Z"
 fill="#ffd23f" stroke="#e0880b" stroke-width="3" stroke-linejoin="round"/>
<path d="M32 14 L36 25 L26 26 Z" fill="#fff" fill-opacity="0.6"/></svg>)svg";

constexpr const char* kPanelSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="260" viewBox="0 0 200 260">
<rect x="3" y="3" width="194" height="254" rx="22" fill="#fff8ec" fill-opacity="0.92" stroke="#c98a4b" stroke-width="5"/>
</svg>)svg";

constexpr const char* kRowSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="170" height="44" viewBox="0 0 170 44">
<rect x="2" y="2" width="166" height="40" rx="14" fill="#ffd9a0" stroke="#d08b3a" stroke-width="3"/></svg>)svg";

// The EDGE shape reaches down to y = 61 and the face over it to y = 56, so 5 units of EDGE show
// below as the button's thickness.
constexpr const char* kButtonSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="180" height="64" viewBox="0 0 180 64">
<defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">
<stop offset="0" stop-color="TOP"/><stop offset="1" stop-color="BOTTOM"/></linearGradient></defs>
<rect x="3" y="5" width="174" height="56" rx="26" fill="EDGE"/>
<rect x="3" y="3" width="174" height="53" rx="26" fill="url(#g)"/>
<rect x="18" y="9" width="144" height="14" rx="7" fill="#fff" fill-opacity="0.35"/></svg>)svg";

std::string ButtonSvg(const char* top, const char* bottom, const char* edge) {
    std::string svg = kButtonSvg;
    // The words are plain char pointers here, hence the std::string to get a length. No word is
    // part of another, so the three swaps could run in any order.
    for (auto [word, value] :
         {std::pair{"TOP", top}, std::pair{"BOTTOM", bottom}, std::pair{"EDGE", edge}})
        svg.replace(svg.find(word), std::string(word).size(), value);
    return svg;
}

constexpr const char* kBarBackSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="240" height="28" viewBox="0 0 240 28">
<rect x="1" y="1" width="238" height="26" rx="13" fill="#3b2a55" fill-opacity="0.55" stroke="#fff" stroke-width="2"/></svg>)svg";

// Has the same 240x28 box as the back, so the two line up when drawn at one place and size. The
// back's border ends 2 units in and the fill starts at 4, which leaves a gap of 2 all round.
constexpr const char* kBarFillSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="240" height="28" viewBox="0 0 240 28">
<defs><linearGradient id="g" x1="0%" y1="0%" x2="100%" y2="0%">
<stop offset="0" stop-color="#7ee06a"/><stop offset="1" stop-color="#f5d21b"/></linearGradient></defs>
<rect x="4" y="4" width="232" height="20" rx="10" fill="url(#g)"/></svg>)svg";

constexpr const char* kLanternSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
<circle cx="32" cy="32" r="29" fill="#ffcf4a" stroke="#c46d12" stroke-width="4"/>
<circle cx="32" cy="32" r="16" fill="#fff2b3"/></svg>)svg";
}  // namespace

std::string DemoArt::Bubble(int colour) {
    return "demo/bubble" + std::to_string(colour);
}

void DemoArt::Register(PictureCatalog& catalog) {
    for (int i = 0; i < kBubbleColours; ++i) catalog.Register(Bubble(i), BubbleSvg(i));
    catalog.Register(kSky, kSkySvg);
    catalog.Register(kStar, kStarSvg);
    catalog.Register(kPanel, kPanelSvg);
    catalog.Register(kRow, kRowSvg);
    catalog.Register(kButton, ButtonSvg("#ffb347", "#f0711e", "#b24a0c"));
    catalog.Register(kButtonBlue, ButtonSvg("#7fd0ff", "#2f86e0", "#1b4f8a"));
    catalog.Register(kBarBack, kBarBackSvg);
    catalog.Register(kBarFill, kBarFillSvg);
    catalog.Register(kLantern, kLanternSvg);
}

}  // namespace hp
