// Placeholder pictures of the figures inside bubbles, the effect frames, the
// lantern overlays, the vines and the popup panel.
#include <string>

#include "bubble/BubbleArtSvg.hpp"

namespace bubble_art {
namespace {
// Lies in the unnamed namespace, so the constant of the same name in BubbleArtSpecial.cpp does not
// clash with it at link time.
const std::string kInk = "#1d2330";

// Builds a gradient definition, not a visible shape: it shows once a shape fills itself with
// url(#id), so the id given here must match the one in the body. The colour goes from inner at the
// centre to outer at 55 percent, then fades to fully clear at the rim, which leaves no hard edge.
// Centre and radius are fractions of the filled shape's box, so an ellipse gets an elliptical
// glow.
std::string Glow(const std::string& id, const std::string& inner, const std::string& outer) {
    return "<radialGradient id=\"" + id +
           "\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\">"
           "<stop offset=\"0\" stop-color=\"" +
           inner +
           "\"/>"
           "<stop offset=\"0.55\" stop-color=\"" +
           outer +
           "\" stop-opacity=\"0.8\"/>"
           "<stop offset=\"1\" stop-color=\"" +
           outer + "\" stop-opacity=\"0\"/></radialGradient>";
}

// Short rays all round a centre.
std::string Rays(int count, double from, double to, const std::string& colour, double width) {
    // Colour, width and round caps sit on the group and are inherited by the lines. The distances
    // from and to are measured from the centre (50, 50); a round cap adds half the width beyond
    // both ends.
    std::string s = "<g stroke=\"" + colour + "\" stroke-width=\"" + Num(width) +
                    "\" stroke-linecap=\"round\">";
    // A ray is drawn straight up and then turned. With count 8, from 32 and to 46 it runs from y
    // 18 to y 4, and the step is 45 degrees. The 360.0 keeps the division in floating point: 16
    // rays need 22.5 degrees, which whole numbers would cut to 22. A count of 0 gives an empty
    // group and never divides.
    for (int i = 0; i < count; ++i)
        s += "<line x1=\"50\" y1=\"" + Num(50 - from) + "\" x2=\"50\" y2=\"" + Num(50 - to) +
             "\" transform=\"rotate(" + Num(360.0 * i / count) + " 50 50)\"/>";
    return s + "</g>";
}

// The path has its origin at the foot of the flame and rises to y -86. Scaling acts before the
// move, so flames of different size all stand on y 86 and differ in height: scale 0.9 puts the tip
// at about y 8.6, scale 0.55 at about 38.7. The outline is scaled along with the shape. The shift
// dx moves the foot sideways from x 50.
std::string Flame(double dx, double scale, const std::string& fill) {
    return "<path transform=\"translate(" + Num(50 + dx) + " 86) scale(" + Num(scale) +
           ")\" d=\"M0 0 C-26 -8 -30 -34 -12 -56 C-12 -42 -4 -38 -2 -46 C-4 -62 6 -76 18 -86 "
           "C12 -62 30 -50 24 -24 C21 -10 12 -2 0 0 Z\" fill=\"" +
           fill +
           "\" stroke=\"#9c3300\" "
           "stroke-width=\"2\"/>";
}

// Draws the stem from bottom to top and then lays the leaves over it. The stem colour also
// outlines the leaves, so two colours are enough for a whole vine.
std::string Vine(const std::string& stem, const std::string& leaf) {
    std::string s =
        "<path d=\"M50 98 C38 80 62 64 50 48 C38 32 62 18 50 2\" fill=\"none\" stroke=\"" + stem +
        "\" stroke-width=\"7\" stroke-linecap=\"round\"/>";
    for (int i = 0; i < 4; ++i) {
        // The leaves sit at y 82, 60, 38 and 16, climbing the stem in equal steps of 22.
        const double y = 82 - 22 * i;
        // Even steps go left and odd ones right, so the leaves alternate up the stem.
        const bool left = i % 2 == 0;
        // The leaf path grows to the right from its own origin. A horizontal scale of -1 mirrors
        // it about that origin before the move to x 50, so a left leaf stays attached at the same
        // place.
        s += "<path transform=\"translate(50 " + Num(y) + ") scale(" + (left ? "-1" : "1") +
             " 1)\" d=\"M0 0 C8 -12 22 -12 28 -4 C20 4 8 6 0 0 Z\" fill=\"" + leaf +
             "\" stroke=\"" + stem + "\" stroke-width=\"2\"/>";
    }
    return Doc(s);
}
}  // namespace

// Appends the figures, the overlays, the effect frames, the vines and the panel, in that order.
// Within a document, later elements cover earlier ones, so the order of the joined strings is the
// order of the layers.
void AddEffectPictures(Pictures& out) {
    // Figures inside bubbles.
    out.emplace_back("figure/baby",
                     Doc("<polygon points=\"33,36 29,16 44,30\" fill=\"#f6d365\" stroke=\"" + kInk +
                         "\" stroke-width=\"2\"/>"
                         "<polygon points=\"67,36 71,16 56,30\" fill=\"#f6d365\" stroke=\"" +
                         kInk +
                         "\" stroke-width=\"2\"/>"
                         "<circle cx=\"50\" cy=\"54\" r=\"28\" fill=\"#7ed957\" stroke=\"#2f6b1f\" "
                         "stroke-width=\"3\"/>"
                         "<ellipse cx=\"50\" cy=\"66\" rx=\"15\" ry=\"10\" fill=\"#c8f5a8\"/>"
                         "<circle cx=\"39\" cy=\"48\" r=\"7\" fill=\"#ffffff\"/><circle cx=\"61\" "
                         "cy=\"48\" r=\"7\" fill=\"#ffffff\"/>"
                         "<circle cx=\"40\" cy=\"49\" r=\"3.5\" fill=\"" +
                         kInk + "\"/><circle cx=\"60\" cy=\"49\" r=\"3.5\" fill=\"" + kInk +
                         "\"/>"
                         "<path d=\"M43 67 Q50 73 57 67\" fill=\"none\" stroke=\"" +
                         kInk +
                         "\" stroke-width=\"2.5\" "
                         "stroke-linecap=\"round\"/>"));
    // The ears come before the head so that the head hides their inner parts: an ear reaches x 11
    // and the head starts at x 20, which leaves 9 units showing.
    out.emplace_back("figure/badboon",
                     Doc("<circle cx=\"22\" cy=\"48\" r=\"11\" fill=\"#8b5a2b\" stroke=\"" + kInk +
                         "\" stroke-width=\"2\"/>"
                         "<circle cx=\"78\" cy=\"48\" r=\"11\" fill=\"#8b5a2b\" stroke=\"" +
                         kInk +
                         "\" stroke-width=\"2\"/>"
                         "<circle cx=\"50\" cy=\"50\" r=\"30\" fill=\"#8b5a2b\" stroke=\"" +
                         kInk +
                         "\" stroke-width=\"3\"/>"
                         "<ellipse cx=\"50\" cy=\"58\" rx=\"21\" ry=\"17\" fill=\"#f1c79b\"/>"
                         "<path d=\"M36 40 L46 45 M64 40 L54 45\" stroke=\"" +
                         kInk +
                         "\" stroke-width=\"3\" stroke-linecap=\"round\"/>"
                         "<circle cx=\"42\" cy=\"50\" r=\"3.5\" fill=\"" +
                         kInk + "\"/><circle cx=\"58\" cy=\"50\" r=\"3.5\" fill=\"" + kInk +
                         "\"/>"
                         "<path d=\"M38 62 Q50 76 62 62 Z\" fill=\"#ffffff\" stroke=\"" +
                         kInk + "\" stroke-width=\"2.5\"/>"));
    // The cross is made of two thick strokes. With their round caps they reach from 24.5 to 75.5,
    // which keeps them inside the disc, whose fill spans 16 to 84.
    out.emplace_back("figure/plus",
                     Doc("<circle cx=\"50\" cy=\"50\" r=\"34\" fill=\"#2fbf4a\" stroke=\"#0f5a1e\" "
                         "stroke-width=\"4\"/>"
                         "<path d=\"M50 30 L50 70 M30 50 L70 50\" stroke=\"#ffffff\" "
                         "stroke-width=\"11\" stroke-linecap=\"round\"/>"));
    // The arrow points up; bubble/lantern_drain carries one that points down, which tells the two
    // lanterns apart without colour.
    out.emplace_back(
        "figure/lantern_fill",
        Doc("<rect x=\"38\" y=\"18\" width=\"24\" height=\"8\" rx=\"2\" fill=\"#7a4a10\"/>"
            "<rect x=\"30\" y=\"26\" width=\"40\" height=\"52\" rx=\"14\" fill=\"#ffcf5a\" "
            "stroke=\"#7a4a10\" "
            "stroke-width=\"4\"/>"
            "<path d=\"M50 68 L50 38 M40 48 L50 38 L60 48\" fill=\"none\" stroke=\"#ffffff\" "
            "stroke-width=\"6\" "
            "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>"));

    // Overlays by effect code: a dot for each element the code holds.
    const char* elementColours[4] = {"#ff7a1a", "#25b5e8", "#5cc84a", "#ffbf10"};
    // Indexed by bit together with elementColours: bit 0 upper left, bit 1 upper right, bit 2
    // lower left, bit 3 lower right. The colours are the base colours of the fire, water, leaf and
    // sun bubbles in that order, so all three arrays must keep the same order.
    const double dotX[4] = {36, 64, 36, 64}, dotY[4] = {36, 36, 64, 64};
    // Codes 1 to 15 are all the non-empty mixes of four bits. Code 0 holds nothing and gets no
    // picture.
    for (int code = 1; code <= 16; ++code) {
        std::string body =
            "<circle cx=\"50\" cy=\"50\" r=\"40\" fill=\"#ffffff\" fill-opacity=\"0.35\" "
            "stroke=\"#ffffff\" stroke-width=\"4\"/>";
        // Code 16 has none of the lower four bits set, so the dot loop would leave its disc empty;
        // a dashed ring marks it instead.
        if (code == 16) {
            body +=
                "<circle cx=\"50\" cy=\"50\" r=\"26\" fill=\"none\" stroke=\"#8e4fd6\" "
                "stroke-width=\"6\" "
                "stroke-dasharray=\"14 6\"/>";
        } else {
            // Code 5 is 1 + 4, so bits 0 and 2 are set and the dots are orange at (36, 36) and
            // green at (36, 64). A place belongs to its bit whichever other bits are set.
            for (int bit = 0; bit < 4; ++bit)
                if (code & (1 << bit))
                    body += "<circle cx=\"" + Num(dotX[bit]) + "\" cy=\"" + Num(dotY[bit]) +
                            "\" r=\"11\" fill=\"" + elementColours[bit] + "\" stroke=\"" + kInk +
                            "\" stroke-width=\"2.5\"/>";
        }
        // The code ends the name in decimal, as in effect/bottle/5.
        out.emplace_back("effect/bottle/" + std::to_string(code), Doc(body));
    }

    // Effect frames.
    out.emplace_back("effect/pop",
                     Doc("<circle cx=\"50\" cy=\"50\" r=\"26\" fill=\"none\" stroke=\"#ffffff\" "
                         "stroke-width=\"5\" stroke-opacity=\"0.85\"/>" +
                         Rays(8, 32, 46, "#fff6c0", 6)));
    // Both flames share one foot, and the smaller, paler one is painted last to form the core.
    out.emplace_back("effect/fire", Doc(Flame(0, 0.9, "#ff9a2e") + Flame(0, 0.55, "#ffe27a")));
    // Two flames stand 12 to either side of the middle; the pale one comes last so that it covers
    // their inner edges.
    out.emplace_back("effect/fire2", Doc(Flame(-12, 0.7, "#ff7a1a") + Flame(12, 0.75, "#ff9a2e") +
                                         Flame(0, 0.5, "#ffe27a")));
    // The id g recurs in other pictures here. That works because each is a document of its own;
    // joined into one document, the ids would collide.
    out.emplace_back("effect/earth", Doc("<circle cx=\"50\" cy=\"50\" r=\"46\" fill=\"url(#g)\"/>" +
                                             Rays(12, 20, 44, "#fff0a0", 5),
                                         Glow("g", "#fffbe0", "#ffb31a")));
    // The rays start at 24, clear of the central disc of radius 16 even with their caps of 3.5.
    out.emplace_back("effect/sun",
                     Doc("<circle cx=\"50\" cy=\"50\" r=\"46\" fill=\"url(#g)\"/>" +
                             Rays(8, 24, 46, "#ffffff", 7) +
                             "<circle cx=\"50\" cy=\"50\" r=\"16\" fill=\"#fff6c0\"/>",
                         Glow("g", "#ffffff", "#ffc21a")));
    out.emplace_back(
        "effect/water",
        Doc("<ellipse cx=\"50\" cy=\"55\" rx=\"30\" ry=\"38\" fill=\"url(#g)\"/>"
            "<path d=\"M50 12 C58 26 66 34 66 44 C66 53 59 58 50 58 C41 58 34 53 34 44 "
            "C34 34 42 26 50 12 Z\" fill=\"#e6f9ff\" stroke=\"#0b5a78\" stroke-width=\"2\"/>",
            Glow("g", "#b8f0ff", "#25b5e8")));
    // The rays start at 34, just beyond the outer ring of radius 30, so the burst seems to leave
    // the ring.
    out.emplace_back("effect/water_explore",
                     Doc("<circle cx=\"50\" cy=\"50\" r=\"46\" fill=\"url(#g)\"/>"
                         "<circle cx=\"50\" cy=\"50\" r=\"30\" fill=\"none\" stroke=\"#e6f9ff\" "
                         "stroke-width=\"5\"/>"
                         "<circle cx=\"50\" cy=\"50\" r=\"16\" fill=\"none\" stroke=\"#e6f9ff\" "
                         "stroke-width=\"4\"/>" +
                             Rays(6, 34, 46, "#e6f9ff", 5),
                         Glow("g", "#b8f0ff", "#1593c4")));
    // Five shards lie round an empty middle and take fill and outline from the group.
    out.emplace_back(
        "effect/ice_break",
        Doc("<g fill=\"#c8f1ff\" stroke=\"#4fb8e0\" stroke-width=\"2.5\">"
            "<polygon points=\"50,10 58,34 44,36\"/><polygon points=\"86,40 64,50 62,36\"/>"
            "<polygon points=\"74,86 56,64 68,58\"/><polygon points=\"22,84 36,60 46,68\"/>"
            "<polygon points=\"12,36 36,44 30,56\"/></g>"));
    out.emplace_back(
        "effect/cloud_break",
        Doc(Puffs({{22, 30, 12}, {76, 28, 11}, {80, 72, 12}, {24, 74, 11}, {50, 50, 9}}, "#ffffff",
                  "#8fa1b3", 0.9)));
    std::string rainbow;
    const char* arcs[] = {"#e2443a", "#ff9a2e", "#f0c020", "#34b044", "#2f7fe0", "#8e4fd6"};
    // Six copies of one circle, each showing a single arc. A radius of 40 gives a circumference of
    // about 251.3, so a dash of 20 followed by a gap of 231.3 is drawn exactly once. The negative
    // offset moves the dash forward by 41.9, a sixth of the way round, for each colour. A new
    // radius needs new values for 251.3 and 41.9.
    for (int i = 0; i < 6; ++i)
        rainbow += "<circle cx=\"50\" cy=\"50\" r=\"40\" fill=\"none\" stroke=\"" +
                   std::string(arcs[i]) + "\" stroke-width=\"8\" stroke-dasharray=\"20 " +
                   Num(251.3 - 20) + "\" stroke-dashoffset=\"" + Num(-41.9 * i) + "\"/>";
    out.emplace_back("effect/rainbow_pop", Doc(rainbow + Rays(12, 16, 28, "#ffffff", 4)));
    // Clear at the left end and solid at the right, so the bright head of the trail is on the
    // right.
    out.emplace_back(
        "effect/trail",
        Doc("<rect x=\"4\" y=\"40\" width=\"92\" height=\"20\" rx=\"10\" fill=\"url(#t)\"/>",
            "<linearGradient id=\"t\" x1=\"0\" x2=\"1\"><stop offset=\"0\" stop-color=\"#2f7fe0\" "
            "stop-opacity=\"0\"/><stop offset=\"1\" stop-color=\"#9cc8ff\"/></linearGradient>"));
    // Two open half links, placed point-symmetrically about the centre and each tilted about its
    // own middle, with sparks in the gap between them.
    out.emplace_back(
        "effect/chain_break",
        Doc("<g fill=\"none\" stroke=\"#c9ced6\" stroke-width=\"7\" stroke-linecap=\"round\">"
            "<path d=\"M44 40 C30 24 14 36 24 50\" transform=\"rotate(-15 34 40)\"/>"
            "<path d=\"M56 60 C70 76 86 64 76 50\" transform=\"rotate(-15 66 60)\"/></g>" +
            Rays(6, 6, 16, "#fff6c0", 4)));
    std::string leaves;
    // The transforms act from right to left: a leaf is first moved to the centre, where it spans 8
    // to 44 units upwards, and then turned by 60 degrees a step.
    for (int i = 0; i < 6; ++i)
        leaves += "<path transform=\"rotate(" + Num(60 * i) +
                  " 50 50) translate(50 50)\" "
                  "d=\"M0 -8 C8 -20 8 -34 0 -44 C-8 -34 -8 -20 0 -8 Z\" fill=\"#5cc84a\" "
                  "stroke=\"#235e17\" stroke-width=\"2\"/>";
    out.emplace_back("effect/green", Doc(leaves));
    out.emplace_back("effect/lighthit",
                     Doc("<circle cx=\"50\" cy=\"50\" r=\"48\" fill=\"url(#g)\"/>" +
                             Rays(16, 10, 46, "#ffffff", 3),
                         Glow("g", "#ffffff", "#fff2a0")));
    std::string combo;
    // Radii 44, 35, 26 and 17 with a stroke of 6 leave 3 units clear between rings. The colours
    // come from the overlay table, so reordering that table reorders these rings too.
    for (int i = 0; i < 4; ++i)
        combo += "<circle cx=\"50\" cy=\"50\" r=\"" + Num(44 - 9 * i) +
                 "\" fill=\"none\" stroke=\"" + elementColours[i] + "\" stroke-width=\"6\"/>";
    out.emplace_back("effect/combo", Doc(combo + Rays(12, 4, 18, "#ffffff", 4)));
    out.emplace_back("effect/death", Doc("<circle cx=\"50\" cy=\"50\" r=\"46\" fill=\"url(#g)\"/>" +
                                             Rays(10, 22, 46, "#b06ad6", 6),
                                         Glow("g", "#3f1f57", "#8b5aa8")));
    std::string confetti;
    const char* paper[] = {"#e2443a", "#ffd24a", "#2f7fe0", "#34b044", "#ec5fae"};
    // A step of 0.63 radians is about a tenth of a turn, so ten pieces go once round a circle of
    // radius 30. The added rotation is about the picture's centre, so it shifts a piece as well as
    // tilting it. The modulus 5 must match the number of paper colours.
    for (int i = 0; i < 10; ++i)
        confetti += "<rect x=\"" + Num(48 + 30 * std::cos(i * 0.63)) + "\" y=\"" +
                    Num(48 + 30 * std::sin(i * 0.63)) + "\" width=\"8\" height=\"4\" fill=\"" +
                    paper[i % 5] + "\" transform=\"rotate(" + Num(i * 37) + " 50 50)\"/>";
    out.emplace_back("effect/gift", Doc(confetti));
    out.emplace_back("effect/particle", Doc("<polygon points=\"" + StarPoints(50, 50, 4, 46, 12) +
                                            "\" fill=\"#ffffff\"/>"));
    out.emplace_back("effect/star",
                     Doc("<polygon points=\"" + StarPoints(50, 53, 5, 44, 19) +
                         "\" fill=\"#ffd84a\" stroke=\"#8a6400\" stroke-width=\"3\"/>"));
    out.emplace_back(
        "effect/lantern_drain",
        Doc(OutlinedPath("M50 50 C50 40 64 40 64 50 C64 64 40 64 38 50 C36 30 66 26 74 46",
                         "#7d7fd6", "#101233", 6)));

    // The two vines have the same shape and differ in colour alone.
    out.emplace_back("vine/green", Vine("#2f7a22", "#6fd35a"));
    out.emplace_back("vine/red", Vine("#8a2a12", "#ff6a3a"));
    // The frame's outer edge lies at 1 and 99, since half of the stroke falls outside the
    // rectangle; this keeps it from being cut off by the view box.
    out.emplace_back(
        "ui/panel",
        Doc("<rect x=\"3\" y=\"3\" width=\"94\" height=\"94\" rx=\"12\" fill=\"#fff6e6\" "
            "stroke=\"#7a4a10\" stroke-width=\"4\"/>"));
}

}  // namespace bubble_art
