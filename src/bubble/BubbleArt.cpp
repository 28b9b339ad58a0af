// Placeholder pictures of the bubbles themselves: the six colours with their
// shapes, the element bubbles and the booster bubbles.
#include "bubble/BubbleArt.hpp"

#include "bubble/BubbleArtSvg.hpp"

namespace bubble_art {
namespace {
// Held as std::string so that a plain literal can be joined to it with +; two string literals
// cannot be added to each other.
const std::string kWhite = "#ffffff";
// A ready run of attributes with no space at either end, so a caller puts a space before it and
// closes the tag, or adds a space and further attributes, after it.
const std::string kMarkStroke = "stroke=\"#1d2330\" stroke-width=\"3\" stroke-linejoin=\"round\"";

// One row of the colour table. The char pointers refer to string literals, which live as long as
// the program, while the mark is joined together at run time and therefore owns its text.
struct Colour {
    const char* id;
    const char* light;
    const char* base;
    const char* dark;
    std::string mark;  // the white shape that names the colour without its hue
};
}  // namespace

// Appends to the list without clearing it or looking for a name already there, so names must be
// kept distinct by hand.
void AddBubblePictures(Pictures& out) {
    const std::string fill = "fill=\"" + kWhite + "\" " + kMarkStroke;
    // The ids are text because they become the end of the picture name: the row "69" is registered
    // as bubble/69. They need not be consecutive, and the order of the rows decides nothing but
    // the order in the list.
    const Colour colours[] = {
        {"0", "#9cc8ff", "#2f7fe0", "#163f7a",
         "<circle cx=\"50\" cy=\"55\" r=\"15\" " + fill + "/>"},
        {"1", "#ffb0a8", "#e2443a", "#7a1712",
         "<polygon points=\"50,37 68,69 32,69\" " + fill + "/>"},
        {"2", "#fff1a0", "#f0c020", "#8a6400",
         "<polygon points=\"" + StarPoints(50, 56, 5, 19, 8) + "\" " + fill + "/>"},
        {"3", "#b6f0a8", "#34b044", "#135c1c",
         "<rect x=\"37\" y=\"42\" width=\"26\" height=\"26\" rx=\"2\" " + fill + "/>"},
        {"69", "#ffc6e6", "#ec5fae", "#7d1d55",
         "<path d=\"M50 71 C30 57 31 41 41 40 C46 39.5 49 43 50 46 C51 43 54 39.5 59 40 C69 41 "
         "70 57 50 71 Z\" " +
             fill + "/>"},
        {"70", "#e2e5e9", "#9199a3", "#454b53",
         "<polygon points=\"50,36 66,56 50,75 34,56\" " + fill + "/>"},
    };
    // Taken by reference so that the mark string is not copied for each row.
    for (const Colour& c : colours)
        out.emplace_back(std::string("bubble/") + c.id, BubbleDoc(c.light, c.base, c.dark, c.mark));

    // Element bubbles: the same shapes serve as the overlays of a shooter bubble.
    out.emplace_back(
        "bubble/fire",
        BubbleDoc(
            "#ffe0a0", "#ff7a1a", "#9c3300",
            "<path d=\"M50 79 C34 73 31 57 42 44 C42 52 46 55 48 51 C46 40 52 30 61 23 "
            "C58 36 71 44 68 59 C67 71 60 77 50 79 Z\" fill=\"#fff3c4\" " +
                kMarkStroke +
                "/>"
                "<path d=\"M50 75 C43 71 42 63 47 57 C48 62 52 63 53 59 C58 64 58 72 50 75 Z\" "
                "fill=\"#ff9a2e\"/>"));
    // The small curve inside the drop repeats the bubble's base colour, #25b5e8, so it reads as a
    // cut through the white; change the two together.
    out.emplace_back(
        "bubble/water",
        BubbleDoc("#b8f0ff", "#25b5e8", "#0b5a78",
                  "<path d=\"M50 25 C58 40 68 50 68 61 C68 72 60 79 50 79 C40 79 32 72 32 61 "
                  "C32 50 42 40 50 25 Z\" fill=\"#ffffff\" " +
                      kMarkStroke +
                      "/>"
                      "<path d=\"M41 62 C41 68 45 71 49 72\" fill=\"none\" stroke=\"#25b5e8\" "
                      "stroke-width=\"4\" stroke-linecap=\"round\"/>"));
    // The veins are stroked lines over the white leaf, painted later in the document and therefore
    // on top.
    out.emplace_back(
        "bubble/leaf",
        BubbleDoc("#d6ffb0", "#5cc84a", "#235e17",
                  "<path d=\"M29 71 C29 45 47 28 73 27 C73 53 56 71 29 71 Z\" fill=\"#ffffff\" " +
                      kMarkStroke +
                      "/>"
                      "<path d=\"M32 68 L63 37 M45 55 L45 44 M53 47 L60 47\" stroke=\"#3c9a2e\" "
                      "stroke-width=\"3.5\" stroke-linecap=\"round\" fill=\"none\"/>"));
    std::string rays;
    // A ray is 6 wide from x 47, so it is centred on x 50, and spans y 22 to 35. Turning it by 45
    // degrees a step about (50, 52) spreads eight of them evenly; i = 2 gives 90 degrees, pointing
    // right.
    for (int i = 0; i < 8; ++i)
        rays += "<rect x=\"47\" y=\"22\" width=\"6\" height=\"13\" rx=\"3\" fill=\"#ffffff\" " +
                kMarkStroke + " transform=\"rotate(" + Num(45 * i) + " 50 52)\"/>";
    // The disc shares the rays' centre (50, 52). Its radius of 13 ends short of the rays, which
    // begin 17 from that centre, so a gap shows between them.
    out.emplace_back("bubble/sun",
                     BubbleDoc("#fff6b0", "#ffbf10", "#8f5a00",
                               rays + "<circle cx=\"50\" cy=\"52\" r=\"13\" fill=\"#ffffff\" " +
                                   kMarkStroke + "/>"));

    // The rainbow bubble: coloured bands over a white pearl.
    std::string bands;
    // Listed from the outermost band inwards. The loop below has its own bound of 6, which has to
    // match the number of entries.
    const char* bandColours[] = {"#e2443a", "#ff9a2e", "#f0c020", "#34b044", "#2f7fe0", "#8e4fd6"};
    for (int i = 0; i < 6; ++i) {
        // Radii run 30, 25.5, 21, 16.5, 12, 7.5. The step of 4.5 is less than the stroke width of
        // 5, so neighbouring bands overlap slightly and no pearl shows between them.
        const double r = 30 - 4.5 * i;
        // Half circles from left to right with the sweep flag at 1, which takes them over the top:
        // the first goes from (20, 62) to (80, 62) with radius 30.
        bands += "<path d=\"M" + Num(50 - r) + " 62 A" + Num(r) + " " + Num(r) + " 0 0 1 " +
                 Num(50 + r) + " 62\" fill=\"none\" stroke=\"" + bandColours[i] +
                 "\" stroke-width=\"5\"/>";
    }
    out.emplace_back("bubble/rainbow", BubbleDoc("#ffffff", "#f1f1f6", "#7b7f8c", bands));

    // The dragon egg: a speckled egg with a spot of each element.
    out.emplace_back("bubble/dragon_egg",
                     Doc("<ellipse cx=\"50\" cy=\"53\" rx=\"33\" ry=\"42\" fill=\"url(#shade)\" "
                         "stroke=\"#7a5a1e\" "
                         "stroke-width=\"3\"/>"
                         "<circle cx=\"38\" cy=\"40\" r=\"7\" fill=\"#ff7a1a\"/>"
                         "<circle cx=\"62\" cy=\"46\" r=\"6\" fill=\"#25b5e8\"/>"
                         "<circle cx=\"44\" cy=\"66\" r=\"6\" fill=\"#5cc84a\"/>"
                         "<circle cx=\"62\" cy=\"70\" r=\"5\" fill=\"#ffbf10\"/>"
                         "<path d=\"M26 52 L36 46 L44 54 L54 46 L64 54 L74 48\" fill=\"none\" "
                         "stroke=\"#7a5a1e\" "
                         "stroke-width=\"3\" stroke-linejoin=\"round\"/>",
                         Shade("#fffbe8", "#f3e2b3", "#b89a5a")));
}

}  // namespace bubble_art

// Runs the three Add functions on one list, so its order is bubbles, specials, effects. The
// documents are built anew on each call and handed to the caller by value.
std::vector<std::pair<std::string, std::string>> BubbleArtPictures() {
    bubble_art::Pictures out;
    bubble_art::AddBubblePictures(out);
    bubble_art::AddSpecialPictures(out);
    bubble_art::AddEffectPictures(out);
    return out;
}
