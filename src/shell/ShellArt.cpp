// Placeholder pictures of the game screen (see ShellArt.hpp).
#include "shell/ShellArt.hpp"

#include "bubble/BubbleArtSvg.hpp"

namespace {

using bubble_art::Num;
using bubble_art::StarPoints;
using Pictures = std::vector<std::pair<std::string, std::string>>;

const std::string kInk = "#1d2330";
// Outline attributes to paste inside a tag, after a space. The element must not name stroke,
// stroke-width or stroke-linejoin itself, since XML refuses a repeated attribute. The width is in
// viewBox units, so it stretches with the picture.
const std::string kEdge = "stroke=\"#1d2330\" stroke-width=\"3\" stroke-linejoin=\"round\"";

// A document of `w` by `h` units, stretched to whatever size it is drawn at.
std::string Doc(double w, double h, const std::string& body, const std::string& defs = {}) {
    // No width or height is written, so whoever draws it sets the size. A 100 by 100 body drawn at
    // 200 by 100 comes out twice as wide as high, circles included.
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + Num(w) + " " +
                    Num(h) + "\" preserveAspectRatio=\"none\">";
    // `defs` holds what the body refers to by url(#id), such as a gradient; the ids on both sides
    // must match, or the shape loses its fill.
    if (!defs.empty()) s += "<defs>" + defs + "</defs>";
    return s + body + "</svg>";
}

// A top-to-bottom blend. SVG by default measures the 0 to 1 range on the filled shape's own box,
// so it fits a shape of any height.
std::string Gradient(const std::string& id, const std::string& top, const std::string& bottom) {
    return "<linearGradient id=\"" + id +
           "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" "
           "stop-color=\"" +
           top + "\"/><stop offset=\"1\" stop-color=\"" + bottom + "\"/></linearGradient>";
}

// The colours of the bubbles, in aim-dot index order, each with its own shape
// (a circle, triangle, star, square; a ring for an element; a diamond, a heart).
struct Tint {
    const char* name;
    // Repeats the main colour of `shape` for the lanterns, which tint their rim and filling with
    // it; changing one means changing the other.
    const char* fill;
    std::string shape;  // drawn centred on (50, 50), about 60 across
};

// Order matters: AddLanterns takes entries 0 to 3 by lantern type, so they must agree with
// kLanternNames. Each call builds a fresh list.
std::vector<Tint> Tints() {
    // The leading space parts these attributes from the fill before them. The white ring does
    // without them: it strokes one circle twice, ink 16 wide and then white 10 wide, which leaves
    // (16 - 10) / 2 = 3 units of ink on either side.
    const std::string e = " " + kEdge;
    return {
        {"blue", "#2f7fe0", "<circle cx=\"50\" cy=\"50\" r=\"30\" fill=\"#2f7fe0\"" + e + "/>"},
        {"red", "#e2443a", "<polygon points=\"50,16 84,80 16,80\" fill=\"#e2443a\"" + e + "/>"},
        {"yellow", "#f0c020",
         "<polygon points=\"" + StarPoints(50, 54, 5, 36, 16) + "\" fill=\"#f0c020\"" + e + "/>"},
        {"green", "#34b044",
         "<rect x=\"20\" y=\"20\" width=\"60\" height=\"60\" rx=\"4\" fill=\"#34b044\"" + e + "/>"},
        {"white", "#ffffff",
         "<circle cx=\"50\" cy=\"50\" r=\"28\" fill=\"none\" stroke=\"#1d2330\" "
         "stroke-width=\"16\"/>"
         "<circle cx=\"50\" cy=\"50\" r=\"28\" fill=\"none\" stroke=\"#ffffff\" "
         "stroke-width=\"10\"/>"},
        {"gray", "#9199a3",
         "<polygon points=\"50,14 84,50 50,86 16,50\" fill=\"#9199a3\"" + e + "/>"},
        {"pink", "#ec5fae",
         "<path d=\"M50 84 C14 60 16 28 34 26 C43 25 48 32 50 37 C52 32 57 25 66 26 C84 28 86 60 "
         "50 84 Z\" fill=\"#ec5fae\"" +
             e + "/>"},
    };
}

// The lantern colours by lantern type: 0 blue, 1 red, 2 yellow, 3 green.
const char* kLanternNames[4] = {"blue", "red", "yellow", "green"};

void AddScreen(Pictures& out) {
    // The backdrop: sky and far hills where the shooter stands.
    out.emplace_back("shell/background",
                     Doc(60, 100,
                         "<rect width=\"60\" height=\"100\" fill=\"url(#sky)\"/>"
                         "<path d=\"M0 80 Q15 70 30 78 T60 74 V100 H0 Z\" fill=\"#3f6d4e\"/>"
                         "<path d=\"M0 88 Q20 80 40 88 T60 86 V100 H0 Z\" fill=\"#2f5540\"/>",
                         Gradient("sky", "#26345a", "#5f86b0")));
    out.emplace_back(
        "shell/hud_bar",
        Doc(480, 64,
            "<rect x=\"2\" y=\"2\" width=\"476\" height=\"60\" rx=\"14\" fill=\"url(#bar)\" "
            "stroke=\"#1d2330\" stroke-width=\"3\"/>",
            Gradient("bar", "#3a4a78", "#1e2846")));
    out.emplace_back(
        "shell/star_bar_frame",
        Doc(120, 16,
            "<rect x=\"1\" y=\"1\" width=\"118\" height=\"14\" rx=\"7\" fill=\"#111827\" "
            "stroke=\"#e8e2c8\" stroke-width=\"2\"/>"));
    // Made to fit the frame's box: the frame's 2-unit stroke around x 1 to 119 has its inner edges
    // at 2 and 118, just where this bar starts and ends. Its height, 3 to 13, leaves 1 unit free
    // above and below.
    out.emplace_back(
        "shell/star_bar_fill",
        Doc(120, 16,
            "<rect x=\"2\" y=\"3\" width=\"116\" height=\"10\" rx=\"5\" fill=\"#ffd23a\"/>"));
    out.emplace_back(
        "shell/star_marker",
        Doc(100, 100,
            "<rect x=\"40\" y=\"5\" width=\"20\" height=\"90\" rx=\"8\" fill=\"#e8e2c8\" " + kEdge +
                "/>"));
    out.emplace_back("shell/star_on", Doc(100, 100,
                                          "<polygon points=\"" + StarPoints(50, 54, 5, 44, 19) +
                                              "\" fill=\"#ffd23a\" " + kEdge + "/>"));
    // Painted from the back: body, head, eyes, then two spikes. The spikes are open paths, so the
    // fill closes them but no ink runs along their base, where they sit on the head.
    out.emplace_back(
        "shell/baby_icon",
        Doc(100, 100,
            "<ellipse cx=\"50\" cy=\"60\" rx=\"30\" ry=\"28\" fill=\"#8fd6a0\" " + kEdge +
                "/>"
                "<circle cx=\"50\" cy=\"38\" r=\"24\" fill=\"#8fd6a0\" " +
                kEdge +
                "/>"
                "<circle cx=\"41\" cy=\"36\" r=\"5\" fill=\"#1d2330\"/>"
                "<circle cx=\"59\" cy=\"36\" r=\"5\" fill=\"#1d2330\"/>"
                "<path d=\"M32 18 L38 8 L44 18 M56 18 L62 8 L68 18\" fill=\"#f6c453\" " +
                kEdge + "/>"));
    out.emplace_back(
        "shell/banner",
        Doc(440, 96,
            "<path d=\"M4 20 L40 4 H400 L436 20 V76 L400 92 H40 L4 76 Z\" fill=\"url(#ribbon)\" "
            "stroke=\"#1d2330\" stroke-width=\"4\"/>",
            Gradient("ribbon", "#ffb347", "#e0662a")));
    // The tick needs fill none: SVG fills an open path by default, which would put a black
    // triangle in its bend.
    out.emplace_back("shell/banner_win",
                     Doc(100, 100,
                         "<circle cx=\"50\" cy=\"50\" r=\"44\" fill=\"#34b044\" " + kEdge +
                             "/>"
                             "<path d=\"M28 52 L44 68 L74 34\" fill=\"none\" stroke=\"#ffffff\" "
                             "stroke-width=\"10\" "
                             "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>"));
    out.emplace_back(
        "shell/banner_lose",
        Doc(100, 100,
            "<circle cx=\"50\" cy=\"50\" r=\"44\" fill=\"#e2443a\" " + kEdge +
                "/>"
                "<path d=\"M32 32 L68 68 M68 32 L32 68\" fill=\"none\" stroke=\"#ffffff\" "
                "stroke-width=\"10\" stroke-linecap=\"round\"/>"));
    out.emplace_back("shell/sparkle", Doc(100, 100,
                                          "<polygon points=\"" + StarPoints(50, 50, 4, 48, 12) +
                                              "\" fill=\"#fff6c0\"/>"));
}

// Uses the same prefix and tint names as AimDotPictures; a name changed on one side only would
// leave that dot without its picture.
void AddAimDots(Pictures& out) {
    for (const Tint& t : Tints())
        out.emplace_back(std::string("shell/aim_dot_") + t.name, Doc(100, 100, t.shape));
}

void AddLanterns(Pictures& out) {
    const std::vector<Tint> tints = Tints();
    for (int colour = 0; colour < 4; ++colour) {
        // The shape is scaled by 0.4 and moved by (30, 50), so its centre (50, 50) lands at 50 *
        // 0.4 + 30 = 50 and 50 * 0.4 + 50 = 70, the centre of the lantern's ellipse. The rim is a
        // 6-unit tint stroke with a 3-unit ink stroke along its middle, so 1.5 units of tint show
        // on each side.
        const Tint& t = tints[colour];
        // The frame: a paper lantern with a cap and its colour's shape on it,
        // see-through where the fill shows.
        out.emplace_back(
            LanternFramePicture(colour),
            Doc(100, 130,
                "<rect x=\"34\" y=\"2\" width=\"32\" height=\"12\" rx=\"3\" fill=\"#5b3a1e\" " +
                    kEdge +
                    "/>"
                    "<ellipse cx=\"50\" cy=\"70\" rx=\"44\" ry=\"54\" fill=\"#fff8e6\" "
                    "fill-opacity=\"0.25\" "
                    "stroke=\"" +
                    std::string(t.fill) +
                    "\" stroke-width=\"6\"/>"
                    "<ellipse cx=\"50\" cy=\"70\" rx=\"44\" ry=\"54\" fill=\"none\" " +
                    kEdge +
                    "/>"
                    "<g transform=\"translate(30 50) scale(0.4)\">" +
                    t.shape +
                    "</g>"
                    "<rect x=\"34\" y=\"120\" width=\"32\" height=\"8\" rx=\"3\" "
                    "fill=\"#5b3a1e\" " +
                    kEdge + "/>"));
        // Same 100 by 130 box as the frame, so the two line up when drawn at one size and place.
        // Radii of 40 and 50 against 44 and 54 keep it 4 units inside the rim's centre line.
        out.emplace_back(LanternFillPicture(colour),
                         Doc(100, 130,
                             "<ellipse cx=\"50\" cy=\"70\" rx=\"40\" ry=\"50\" fill=\"" +
                                 std::string(t.fill) + "\" fill-opacity=\"0.85\"/>"));
    }
    // Gradient only makes linear blends, so the radial one is written out. Its opacity falls from
    // 0.9 to 0 at the circle's edge, which leaves no visible rim.
    out.emplace_back("shell/lantern_shine",
                     Doc(100, 100, "<circle cx=\"50\" cy=\"50\" r=\"48\" fill=\"url(#glow)\"/>",
                         "<radialGradient id=\"glow\"><stop offset=\"0\" stop-color=\"#fff6c0\" "
                         "stop-opacity=\"0.9\"/><stop offset=\"1\" stop-color=\"#fff6c0\" "
                         "stop-opacity=\"0\"/></radialGradient>"));
    out.emplace_back("shell/lantern_light",
                     Doc(100, 100,
                         "<polygon points=\"" + StarPoints(50, 50, 8, 46, 20) +
                             "\" fill=\"#ffffff\" fill-opacity=\"0.7\"/>"));
}

// The mother dragon in parts, so her animations can move them.
void AddDragon(Pictures& out) {
    const std::string skin = "fill=\"#6cc17a\" " + kEdge;
    // Each part has a 100 by 100 box of its own, so these numbers do not say how the parts fit
    // together; that is up to whoever places them.
    out.emplace_back("shell/dragon_body",
                     Doc(100, 100,
                         "<ellipse cx=\"50\" cy=\"55\" rx=\"40\" ry=\"42\" " + skin +
                             "/>"
                             "<ellipse cx=\"50\" cy=\"62\" rx=\"26\" ry=\"30\" fill=\"#f4e3a8\" " +
                             kEdge +
                             "/>"
                             "<path d=\"M36 50 H64 M34 62 H66 M36 74 H64\" stroke=\"#d8bf72\" "
                             "stroke-width=\"3\"/>"));
    // The spikes come first, so the head covers the place where they join it; the pupils come
    // last, each 2 units inward from its eye's centre.
    out.emplace_back(
        "shell/dragon_head",
        Doc(100, 100,
            "<path d=\"M26 24 L32 4 L42 20 M58 20 L68 4 L74 24\" fill=\"#f6c453\" " + kEdge +
                "/>"
                "<ellipse cx=\"50\" cy=\"52\" rx=\"38\" ry=\"34\" " +
                skin +
                "/>"
                "<ellipse cx=\"50\" cy=\"68\" rx=\"22\" ry=\"14\" fill=\"#8fd6a0\" " +
                kEdge +
                "/>"
                "<circle cx=\"44\" cy=\"66\" r=\"3\" fill=\"#1d2330\"/>"
                "<circle cx=\"56\" cy=\"66\" r=\"3\" fill=\"#1d2330\"/>"
                "<circle cx=\"36\" cy=\"44\" r=\"9\" fill=\"#ffffff\" " +
                kEdge +
                "/>"
                "<circle cx=\"64\" cy=\"44\" r=\"9\" fill=\"#ffffff\" " +
                kEdge +
                "/>"
                "<circle cx=\"38\" cy=\"45\" r=\"4\" fill=\"#1d2330\"/>"
                "<circle cx=\"62\" cy=\"45\" r=\"4\" fill=\"#1d2330\"/>"));
    out.emplace_back(
        "shell/dragon_arm",
        Doc(100, 100,
            "<path d=\"M20 80 Q30 30 70 18 Q86 16 84 30 Q60 40 44 84 Z\" " + skin + "/>"));
    out.emplace_back("shell/dragon_wing",
                     Doc(100, 100,
                         "<path d=\"M90 90 Q70 20 10 10 Q30 40 24 54 Q44 52 50 66 Q64 64 70 80 Z\" "
                         "fill=\"#4f9c6a\" " +
                             kEdge + "/>"));
    out.emplace_back(
        "shell/dragon_tail",
        Doc(100, 100,
            "<path d=\"M90 30 Q60 90 14 70 L4 58 L20 56 Q56 70 74 24 Z\" " + skin + "/>"));
}

}  // namespace

std::vector<std::string> AimDotPictures() {
    std::vector<std::string> names;
    for (const Tint& t : Tints()) names.push_back(std::string("shell/aim_dot_") + t.name);
    return names;
}

std::string LanternFramePicture(int colour) {
    // The mask keeps the index inside the table for any number: 5 & 3 is 1, red, and -1 & 3 is 3,
    // green.
    return std::string("shell/lantern_") + kLanternNames[colour & 3];
}

std::string LanternFillPicture(int colour) {
    return std::string("shell/lantern_fill_") + kLanternNames[colour & 3];
}

// Gathers pairs of name and SVG text: 11 for the screen, 7 dots, 10 for the lanterns and 5 dragon
// parts, 33 in all. No name comes twice, so the calls can stand in any order.
std::vector<std::pair<std::string, std::string>> ShellArtPictures() {
    Pictures out;
    AddScreen(out);
    AddAimDots(out);
    AddLanterns(out);
    AddDragon(out);
    return out;
}
