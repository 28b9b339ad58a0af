/*
 * Paints a screen mock described in JSON into a PNG, and lays finished PNGs out on one sheet.
 * DrawScreenMock prepares the canvas and hands it to a MockPainter, whose DrawMock parses a file
 * and passes its items in order to DrawItem; an include leads back into DrawMock, so nested mocks
 * share one canvas and one problem list. Trouble with an item is recorded and the next item is
 * still drawn. DrawMockOverview reads its pictures back from disk, so the mocks must have been
 * written before it runs.
 */
#include "artsheet/ScreenMock.hpp"

#include <cairo.h>

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>

#include "artsheet/ArtFolder.hpp"
#include "artsheet/SvgPicture.hpp"

namespace artsheet {
namespace {

using nlohmann::json;

// Channels run from 0 to 1 as cairo takes them. The defaults are the white that ParseColour falls
// back to.
struct Rgb {
    double r = 1, g = 1, b = 1;
};

// "#rrggbb"; anything else is white.
Rgb ParseColour(const std::string& hex) {
    // With the length and digits checked here, stoul below has valid input and cannot throw.
    if (hex.size() != 7 || hex[0] != '#' ||
        hex.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        return {};
    // "#ff8000" is read as one number and split by shifts into 255, 128 and 0, giving 1, about 0.5
    // and 0.
    const unsigned long v = std::stoul(hex.substr(1), nullptr, 16);
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}

// Paints one mock together with everything it includes. The cairo context is borrowed: the creator
// destroys it, after the painting is done.
class MockPainter final {
public:
    MockPainter(cairo_t* cr, std::filesystem::path mocks, std::filesystem::path art)
        : cr_(cr), mocks_(std::move(mocks)), art_(std::move(art)) {}

    std::vector<std::string> problems;
    std::string title;

    void DrawMock(const std::string& name, int depth) {
        std::ifstream in(mocks_ / (name + ".json"));
        // The false turns parse exceptions off, so a missing or malformed file yields a discarded
        // value that the next check catches.
        json doc = json::parse(in, nullptr, false);
        if (!in.is_open() || doc.is_discarded() || !doc.is_object()) {
            problems.push_back(name + ".json: not a readable mock");
            return;
        }
        // Only the outermost mock sets the title, so an included one cannot replace it. The file
        // name stands in when there is none.
        if (depth == 0) title = doc.value("title", name);
        int index = 0;
        for (const json& item : doc.value("items", json::array())) {
            // Counted before drawing, so messages number the items from 1.
            ++index;
            // The catch sits inside the loop, so an item with a bad field costs only itself and
            // the later ones are still drawn.
            try {
                DrawItem(item, depth);
            } catch (const json::exception& e) {  // a field of the wrong type
                problems.push_back(name + ".json item " + std::to_string(index) + ": " + e.what());
            }
        }
    }

private:
    // The first key found decides, in the order include, picture, text, dim, so an item with both
    // a picture and a text is drawn as a picture. An item with none of them draws nothing.
    void DrawItem(const json& item, int depth) {
        if (item.contains("include")) {
            // The named mock starts at depth 0 and an include met at depth 4 is passed over, which
            // brings a mock that includes itself to an end.
            if (depth < 4) DrawMock(item["include"].get<std::string>(), depth + 1);
        } else if (item.contains("picture")) {
            Picture(item);
        } else if (item.contains("text")) {
            Text(item);
        } else if (item.contains("dim")) {
            const Rgb c = ParseColour(item["dim"].get<std::string>());
            cairo_set_source_rgba(cr_, c.r, c.g, c.b, item.value("alpha", 0.6));
            cairo_paint(cr_);
        }
    }

    // Canvas units (centre origin, y up) to pixels (top-left origin, y down).
    static double X(double x) { return kMockWidth / 2.0 + x; }
    // The point [0, 300] lands at x 240 and y 400 - 300 = 100 on the 480x800 canvas.
    static double Y(double y) { return kMockHeight / 2.0 - y; }

    // A two-number field, [x, y] or [w, h].
    static std::array<double, 2> Pair(const json& item, const char* key,
                                      std::array<double, 2> fallback) {
        // A missing key takes the fallback, but a list of the wrong length throws a json
        // exception, which DrawMock records against the item.
        if (!item.contains(key)) return fallback;
        const auto v = item[key].get<std::vector<double>>();
        if (v.size() != 2)
            throw json::other_error::create(501, std::string(key) + " needs two numbers", nullptr);
        return {v[0], v[1]};
    }

    void Picture(const json& item) {
        const std::string name = item["picture"].get<std::string>();
        std::string error;
        std::optional<SvgPicture> picture = SvgPicture::Load(PicturePath(art_, name), error);
        if (!picture) {
            problems.push_back(name + ": " + error);
            return;
        }
        const auto at = Pair(item, "at", {0, 0});
        // Without a size the picture keeps its document's own.
        const auto size = Pair(item, "size", {picture->width(), picture->height()});
        const double w = size[0], h = size[1];
        cairo_save(cr_);
        // Moves the origin to the picture's centre, so rotation and flip turn about it and (-w/2,
        // -h/2) is the top left corner.
        cairo_translate(cr_, X(at[0]), Y(at[1]));
        // Cairo's positive angles turn clockwise with y down. The minus makes positive degrees
        // turn counterclockwise, as they do with y up.
        cairo_rotate(cr_, -item.value("rotate", 0.0) * std::numbers::pi / 180);
        if (item.value("flip", false)) cairo_scale(cr_, -1, 1);
        if (item.contains("fill")) {
            // Cuts the picture off instead of squeezing it: 360 wide with a fill of 0.6 keeps 216
            // units from the left edge. The clip is set after the flip, so on a flipped picture
            // the kept part shows on the right.
            cairo_rectangle(cr_, -w / 2, -h / 2, w * item["fill"].get<double>(), h);
            cairo_clip(cr_);
        }
        if (item.contains("fillVertical")) {
            // Keeps the bottom part: a height of 40 with 0.25 leaves 10 units, from y 10 to 20
            // below the centre. Given together with fill, the two clips intersect.
            const double part = h * item["fillVertical"].get<double>();
            cairo_rectangle(cr_, -w / 2, h / 2 - part, w, part);
            cairo_clip(cr_);
        }
        const double alpha = item.value("alpha", 1.0);
        // The picture is drawn opaque into a group and faded once as a whole, so overlapping
        // shapes inside it do not show through each other. The pop below must run under the same
        // condition, even when Draw fails.
        if (alpha < 1) cairo_push_group(cr_);
        if (!picture->Draw(cr_, -w / 2, -h / 2, w, h)) problems.push_back(name + ": not drawn");
        if (alpha < 1) {
            cairo_pop_group_to_source(cr_);
            cairo_paint_with_alpha(cr_, alpha);
        }
        cairo_restore(cr_);
    }

    void Text(const json& item) {
        const std::string text = item["text"].get<std::string>();
        const auto at = Pair(item, "at", {0, 0});
        const double size = item.value("size", 28.0);
        cairo_select_font_face(
            cr_, "Comfortaa", CAIRO_FONT_SLANT_NORMAL,
            item.value("bold", true) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr_, size);
        cairo_text_extents_t ext;
        // y_bearing is negative for ink above the baseline: with a bearing of -20 and a height of
        // 20, the baseline ends up 10 pixels below the wanted middle.
        cairo_text_extents(cr_, text.c_str(), &ext);
        const std::string align = item.value("align", std::string("centre"));
        // Centred unless align is "left" or "right"; any other word stays centred too.
        double x = X(at[0]) - ext.x_advance / 2;
        if (align == "left") x = X(at[0]);
        if (align == "right") x = X(at[0]) - ext.x_advance;
        // Centred on `at` vertically, like the game's labels.
        const double baseline = Y(at[1]) - ext.y_bearing - ext.height / 2;
        cairo_move_to(cr_, x, baseline);
        // A path instead of shown text, so the same letter shapes can be stroked and then filled.
        cairo_text_path(cr_, text.c_str());
        if (item.contains("outline")) {
            const Rgb o = ParseColour(item["outline"].get<std::string>());
            cairo_set_source_rgb(cr_, o.r, o.g, o.b);
            // The stroke straddles the letter edge, so size 30 gives a line of 5 with about 2.5
            // outside. The fill comes afterwards and covers the inner half.
            cairo_set_line_width(cr_, size / 6);
            cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
            // Preserve keeps the path for the fill below; a plain stroke would clear it.
            cairo_stroke_preserve(cr_);
        }
        const Rgb c = ParseColour(item.value("color", std::string("#ffffff")));
        cairo_set_source_rgb(cr_, c.r, c.g, c.b);
        cairo_fill(cr_);
    }

    cairo_t* cr_;
    std::filesystem::path mocks_, art_;
};

}  // namespace

MockResult DrawScreenMock(const std::filesystem::path& mockFolder, const std::string& name,
                          const std::filesystem::path& artFolder,
                          const std::filesystem::path& png) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kMockWidth, kMockHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 0, 1);  // what nothing covers shows, as a missing picture would
    cairo_paint(cr);
    MockPainter painter(cr, mockFolder, artFolder);
    painter.DrawMock(name, 0);
    cairo_destroy(cr);
    MockResult result{painter.title, painter.problems};
    if (png.has_parent_path()) std::filesystem::create_directories(png.parent_path());
    if (cairo_surface_write_to_png(surface, png.c_str()) != CAIRO_STATUS_SUCCESS)
        result.problems.push_back(png.string() + ": could not be written");
    cairo_surface_destroy(surface);
    return result;
}

// Pairs pngs[i] with titles[i], so titles must have at least as many entries as pngs. Returns
// false when the sheet cannot be written.
bool DrawMockOverview(const std::vector<std::filesystem::path>& pngs,
                      const std::vector<std::string>& titles, const std::filesystem::path& png) {
    constexpr int kColumns = 6, kW = kMockWidth / 2, kH = kMockHeight / 2, kGap = 16, kTitle = 30;
    const int count = static_cast<int>(pngs.size());
    const int rows = (count + kColumns - 1) / kColumns;
    const int width = kGap + kColumns * (kW + kGap);
    // Seven mocks take two rows: 16 + 2 * (400 + 30 + 16) = 908 pixels high.
    const int height = kGap + rows * (kH + kTitle + kGap);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.98, 0.97, 0.94);
    cairo_paint(cr);
    for (int i = 0; i < count; ++i) {
        const double x = kGap + (i % kColumns) * (kW + kGap);
        const double y = kGap + (i / kColumns) * (kH + kTitle + kGap);
        cairo_select_font_face(cr, "Comfortaa", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 16);
        cairo_set_source_rgb(cr, 0.11, 0.14, 0.19);
        cairo_move_to(cr, x, y + 20);
        cairo_show_text(cr, titles[i].c_str());
        cairo_surface_t* shot = cairo_image_surface_create_from_png(pngs[i].c_str());
        // Without the save and restore, the shift and half scale would pile up from one mock to
        // the next.
        cairo_save(cr);
        // Shifting before scaling keeps x and y in sheet pixels. The source is set after both,
        // because cairo ties it to the transform in force at that moment.
        cairo_translate(cr, x, y + kTitle);
        cairo_scale(cr, 0.5, 0.5);
        cairo_set_source_surface(cr, shot, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(shot);
    }
    cairo_destroy(cr);
    const bool written = cairo_surface_write_to_png(surface, png.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

}  // namespace artsheet
