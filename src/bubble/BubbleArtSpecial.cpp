// Placeholder pictures of the special bubbles: metal, spike, ice, death,
// cloud, smoke, question, lantern drain, gift, cannon, transparent, and the
// bumpers, locks and chains drawn along their axis.
#include <string>

#include "bubble/BubbleArtSvg.hpp"

namespace bubble_art {
namespace {
// A std::string so that it can be joined with literals on either side; it is private to this
// source through the unnamed namespace.
const std::string kInk = "#1d2330";

// The axis of a lock, chain or bumper in picture degrees (y down): a row,
// the axis towards the upper right, the axis towards the upper left.
constexpr double kRowAxis = 0, kUpRightAxis = -60, kUpLeftAxis = -120;

// A see-through bubble: its inner colour shows from behind.
std::string Ring(const std::string& stroke, double fillOpacity,
                 const std::string& fill = "#ffffff") {
    // The opacity applies to the fill alone, so the rim stays solid however faint the inside is.
    // With half of the stroke the ring reaches 47 from the centre, within the view box.
    return "<circle cx=\"50\" cy=\"50\" r=\"45\" fill=\"" + fill + "\" fill-opacity=\"" +
           Num(fillOpacity) + "\" stroke=\"" + stroke + "\" stroke-width=\"4\"/>";
}

// Angles count clockwise on screen because y points down, so a negative one lifts the right end. A
// point at (97, 50) turned by -60 lands near (73.5, 9.3), at the upper right; by -120 it lands
// near (26.5, 9.3), at the upper left.
std::string Rotated(double degrees, const std::string& body) {
    return "<g transform=\"rotate(" + Num(degrees) + " 50 50)\">" + body + "</g>";
}

// A bumper bar along its axis; end pieces carry a round cap at their outer end.
std::string Bumper(double axis, int cap) {
    // Drawn lying flat and centred on (50, 50), so the later turn swings it about its own middle
    // and it stays centred in the bubble.
    std::string bar =
        "<rect x=\"3\" y=\"41\" width=\"94\" height=\"18\" rx=\"9\" fill=\"#ff9f1c\" "
        "stroke=\"#7a3e00\" stroke-width=\"3\"/>"
        "<rect x=\"12\" y=\"45\" width=\"76\" height=\"4\" rx=\"2\" fill=\"#ffd28a\"/>";
    // The cap is placed before the turn, where positive means the right end. At x 84 with radius
    // 13 it ends at 97, flush with the bar; at 16 it ends at 3. Both slanted axes carry the right
    // end upwards, so positive becomes the upper end there.
    if (cap != 0)
        bar += "<circle cx=\"" + Num(cap > 0 ? 84 : 16) +
               "\" cy=\"50\" r=\"13\" fill=\"#ffc15e\" "
               "stroke=\"#7a3e00\" stroke-width=\"3\"/>";
    // The ring goes first, so the bar lies over it.
    return Doc(Ring("#7a3e00", 0.12) + Rotated(axis, bar));
}

// Returned without a turn, so the padlock stays upright on all three axes. The body is painted
// after the shackle and covers its lower ends, which reach y 52 while the body starts at 50.
std::string Padlock() {
    return "<path d=\"M41 52 L41 43 C41 32 59 32 59 43 L59 52\" fill=\"none\" stroke=\"#5c3d00\" "
           "stroke-width=\"6\"/>"
           "<rect x=\"34\" y=\"50\" width=\"32\" height=\"25\" rx=\"4\" fill=\"#f2b705\" "
           "stroke=\"#5c3d00\" stroke-width=\"3\"/>"
           "<circle cx=\"50\" cy=\"60\" r=\"4\" fill=\"#5c3d00\"/>"
           "<rect x=\"48\" y=\"61\" width=\"4\" height=\"8\" fill=\"#5c3d00\"/>";
}

// Links across the bubble along its axis: what a lock or chain holds on to.
std::string Links(double axis) {
    std::string links;
    // The centres are 14, 32, 50, 68 and 86. Wide links and narrow ones alternate with half widths
    // of 11 and 8, so neighbours meet with an overlap of one unit (3 to 25, then 24 to 40), and
    // the row fills 3 to 97 like a bumper bar.
    for (int i = 0; i < 5; ++i) {
        const bool flat = i % 2 == 0;
        links += "<ellipse cx=\"" + Num(14 + 18 * i) + "\" cy=\"50\" rx=\"" + Num(flat ? 11 : 8) +
                 "\" ry=\"" + Num(flat ? 7 : 4) +
                 "\" fill=\"none\" stroke=\"#c9ced6\" "
                 "stroke-width=\"5\"/>";
    }
    return Rotated(axis, "<g stroke=\"#3e444c\">" + links + "</g>");
}

// The hook is an open path ending at y 59, and the dot is a separate circle starting at y 66,
// since a single stroke could not leave the gap. The faint ring lets whatever lies behind show
// through.
std::string Question() {
    return Doc(Ring("#5b3fa8", 0.1) +
               OutlinedPath("M37 39 C37 24 63 24 63 38 C63 49 50 49 50 59", "#ffffff", kInk, 9) +
               "<circle cx=\"50\" cy=\"73\" r=\"7\" fill=\"#ffffff\" stroke=\"" + kInk +
               "\" stroke-width=\"3\"/>");
}
}  // namespace

// Appends the pictures with fixed names first and then those named by a number, which are
// generated from the tables at the end.
void AddSpecialPictures(Pictures& out) {
    // The polyline forms a letter M on the plate, a cue that does not depend on the grey.
    out.emplace_back(
        "bubble/metal",
        BubbleDoc(
            "#f2f4f6", "#9ca4ad", "#3c434b",
            "<rect x=\"27\" y=\"33\" width=\"46\" height=\"36\" rx=\"4\" fill=\"#e3e7ea\" "
            "stroke=\"#3c434b\" stroke-width=\"3\"/>"
            "<polyline points=\"37,62 37,41 50,55 63,41 63,62\" fill=\"none\" stroke=\"" +
                kInk +
                "\" stroke-width=\"6\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>"));
    // The number 33 is both the last size given to StarPoints and the radius of the disc painted
    // over it, so the spikes rise from the disc's rim. Change the two together.
    out.emplace_back("bubble/spike",
                     Doc("<polygon points=\"" + StarPoints(50, 50, 12, 49, 33) +
                             "\" fill=\"#5a5f68\" stroke=\"" + kInk +
                             "\" stroke-width=\"2\"/>"
                             "<circle cx=\"50\" cy=\"50\" r=\"33\" fill=\"url(#shade)\" stroke=\"" +
                             kInk +
                             "\" stroke-width=\"3\"/>"
                             "<polygon points=\"" +
                             StarPoints(50, 50, 4, 16, 5, 45) + "\" fill=\"#ffffff\"/>",
                         Shade("#d3d7dc", "#878d96", "#3c434b")));
    // The chevrons need fill none because SVG fills an open path with black by default. The
    // highlight stands outside the group, so it does not inherit the white stroke.
    out.emplace_back(
        "bubble/ice",
        Doc(Ring("#6fcff2", 0.55, "#c8f1ff") +
            "<g stroke=\"#ffffff\" stroke-width=\"4\" stroke-linecap=\"round\">"
            "<path d=\"M50 28 L50 72 M31 39 L69 61 M31 61 L69 39\"/>"
            "<path d=\"M44 31 L50 37 L56 31 M44 69 L50 63 L56 69\" fill=\"none\"/></g>"
            "<ellipse cx=\"34\" cy=\"27\" rx=\"11\" ry=\"5\" fill=\"#ffffff\" fill-opacity=\"0.8\" "
            "transform=\"rotate(-35 34 27)\"/>"));
    // Sockets, nose and teeth use the bubble's own dark shade, #170a22, so they look like holes
    // through the skull.
    out.emplace_back(
        "bubble/death",
        BubbleDoc("#8b5aa8", "#3f1f57", "#170a22",
                  "<circle cx=\"50\" cy=\"45\" r=\"19\" fill=\"#f4f0e6\"/>"
                  "<rect x=\"39\" y=\"55\" width=\"22\" height=\"15\" rx=\"3\" fill=\"#f4f0e6\"/>"
                  "<circle cx=\"42\" cy=\"45\" r=\"5.5\" fill=\"#170a22\"/>"
                  "<circle cx=\"58\" cy=\"45\" r=\"5.5\" fill=\"#170a22\"/>"
                  "<polygon points=\"50,50 47,56 53,56\" fill=\"#170a22\"/>"
                  "<path d=\"M44 63 L44 70 M50 63 L50 70 M56 63 L56 70\" stroke=\"#170a22\" "
                  "stroke-width=\"2.5\"/>"));
    // Almost clear, with a fill opacity of 0.06; the dashed outline is what makes the cell
    // visible.
    out.emplace_back(
        "bubble/transparent",
        Doc("<circle cx=\"50\" cy=\"50\" r=\"44\" fill=\"#ffffff\" fill-opacity=\"0.06\" "
            "stroke=\"#ffffff\" stroke-opacity=\"0.45\" stroke-width=\"3\" "
            "stroke-dasharray=\"7 6\"/>"));
    out.emplace_back(
        "bubble/cloud",
        Doc(Puffs({{30, 58, 17}, {50, 46, 22}, {70, 58, 17}, {50, 64, 17}}, "#ffffff", "#8fa1b3")));
    out.emplace_back(
        "bubble/smoke",
        Doc(Ring("#7d838c", 0.3, "#c9cdd3") +
            OutlinedPath("M32 58 C36 44 50 46 50 54 C50 62 64 62 66 48", "#eef0f2", "#7d838c", 4)));
    out.emplace_back("bubble/smoke_cloud",
                     Doc(Puffs({{32, 55, 19}, {52, 42, 22}, {70, 55, 19}, {50, 64, 20}}, "#a9afb7",
                               "#5d636b", 0.95)));
    out.emplace_back("bubble/question", Question());
    // The arrow is painted after the lantern and runs out through its bottom edge, from y 42 to
    // 76.
    out.emplace_back(
        "bubble/lantern_drain",
        BubbleDoc("#7d7fd6", "#2c2f7a", "#101233",
                  "<rect x=\"38\" y=\"30\" width=\"24\" height=\"6\" rx=\"2\" fill=\"#ffcf5a\"/>"
                  "<rect x=\"35\" y=\"36\" width=\"30\" height=\"28\" rx=\"8\" fill=\"none\" "
                  "stroke=\"#ffcf5a\" stroke-width=\"4\"/>" +
                      OutlinedPath("M50 42 L50 76 M40 66 L50 76 L60 66", "#ff5a5a", kInk, 5)));
    // Painted from back to front: box, lid, ribbon, bow. The lid overlaps the box by 2 units so
    // that no seam shows, and the ribbon runs from y 36 to 74 across both.
    out.emplace_back(
        "bubble/gift",
        BubbleDoc(
            "#fff0f5", "#f4c4d6", "#8a3b5a",
            "<rect x=\"28\" y=\"44\" width=\"44\" height=\"30\" rx=\"3\" fill=\"#e2443a\" "
            "stroke=\"" +
                kInk +
                "\" stroke-width=\"3\"/>"
                "<rect x=\"25\" y=\"36\" width=\"50\" height=\"10\" rx=\"3\" fill=\"#ff6b5e\" "
                "stroke=\"" +
                kInk +
                "\" stroke-width=\"3\"/>"
                "<rect x=\"46\" y=\"36\" width=\"8\" height=\"38\" fill=\"#ffd24a\"/>"
                "<circle cx=\"42\" cy=\"31\" r=\"6\" fill=\"none\" stroke=\"#ffd24a\" "
                "stroke-width=\"4\"/>"
                "<circle cx=\"58\" cy=\"31\" r=\"6\" fill=\"none\" stroke=\"#ffd24a\" "
                "stroke-width=\"4\"/>"));
    // The barrel points up; the board turns cannons round to face the player.
    out.emplace_back(
        "bubble/cannon",
        BubbleDoc("#b9c0c8", "#5d6670", "#22272d",
                  "<rect x=\"39\" y=\"10\" width=\"22\" height=\"40\" rx=\"4\" fill=\"#3a4047\" "
                  "stroke=\"" +
                      kInk +
                      "\" stroke-width=\"3\"/>"
                      "<rect x=\"35\" y=\"8\" width=\"30\" height=\"9\" rx=\"3\" fill=\"#2a2f35\"/>"
                      "<circle cx=\"50\" cy=\"58\" r=\"15\" fill=\"#2a2f35\" stroke=\"#ffcf5a\" "
                      "stroke-width=\"3\"/>"));

    // Bumpers: 22 23 41 along the row, 30 43 34 up-right, 29 33 42 up-left.
    struct Piece {
        // Ends the picture name in decimal, so 22 is registered as bubble/bumper/22.
        int id;
        // Degrees passed to Rotated; one of the three axis constants above.
        double axis;
        int cap;  // +1 the upper or right end, -1 the lower or left end, 0 a middle piece
    };
    // Three pieces per axis: a middle and two ends. Taking 43 as an example, its cap starts at
    // (84, 50), and the turn by -60 carries it to about (67, 20.6), the upper right end.
    const Piece bumpers[] = {{22, kRowAxis, 0},     {23, kRowAxis, -1},    {41, kRowAxis, 1},
                             {30, kUpRightAxis, 0}, {43, kUpRightAxis, 1}, {34, kUpRightAxis, -1},
                             {29, kUpLeftAxis, 0},  {33, kUpLeftAxis, 1},  {42, kUpLeftAxis, -1}};
    for (const Piece& b : bumpers)
        out.emplace_back("bubble/bumper/" + std::to_string(b.id), Bumper(b.axis, b.cap));

    // Locks (a padlock over the links) and chains (links only), by axis.
    const std::pair<int, double> locks[] = {
        {19, kRowAxis},     {44, kRowAxis},     {47, kRowAxis},
        {21, kUpRightAxis}, {46, kUpRightAxis}, {49, kUpRightAxis},
        {20, kUpLeftAxis},  {45, kUpLeftAxis},  {48, kUpLeftAxis}};
    // Layers are ring, links, padlock, so the lock hides the middle link. The axis is all that
    // shapes the picture: 19, 44 and 47 get the same drawing under three names, so that a lookup
    // by any of these ids finds one.
    for (const auto& [id, axis] : locks)
        out.emplace_back("bubble/lock/" + std::to_string(id),
                         Doc(Ring("#5c3d00", 0.05) + Links(axis) + Padlock()));
    // Grouped like the locks: three ids share an axis and therefore a drawing, as 16, 35 and 38 do
    // for the row.
    const std::pair<int, double> chains[] = {
        {16, kRowAxis},     {35, kRowAxis},     {38, kRowAxis},
        {18, kUpRightAxis}, {37, kUpRightAxis}, {40, kUpRightAxis},
        {17, kUpLeftAxis},  {36, kUpLeftAxis},  {39, kUpLeftAxis}};
    // The same ring and links as a lock but without the padlock, and with a grey rim in place of
    // the brown one.
    for (const auto& [id, axis] : chains)
        out.emplace_back("bubble/chain/" + std::to_string(id),
                         Doc(Ring("#3e444c", 0.05) + Links(axis)));
}

}  // namespace bubble_art
