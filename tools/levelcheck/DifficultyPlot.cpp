/*
 * Draws the difficulty chart into one cairo image and writes it as a PNG. Rates, shot counts and
 * row indexes become pixels through a few small lambdas, so the two vertical axes share one plot
 * area. Later strokes cover earlier ones: grid, band and bars come first, then edges, marks and
 * lines, then frame, title and legend. Colour, line width, dash and font are state of the shared
 * context, so each step sets what it needs and cannot count on what a helper left behind.
 */
#include "levelcheck/DifficultyPlot.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "levelcheck/Thresholds.hpp"

namespace levelcheck {

namespace {

// The margins leave a plot area of 1430 x 470 pixels; the right one also holds the labels of the
// shots axis.
constexpr int kWidth = 1600, kHeight = 600;
constexpr double kLeft = 80, kRight = 90, kTop = 70, kBottom = 60;
constexpr double kPlotW = kWidth - kLeft - kRight, kPlotH = kHeight - kTop - kBottom;

struct Rgb final {
    double r, g, b;
};
constexpr Rgb kInk{0.15, 0.15, 0.18}, kGrid{0.88, 0.88, 0.9}, kBandFill{0.80, 0.90, 0.80},
    kBandEdge{0.20, 0.55, 0.25}, kInBand{0.25, 0.45, 0.75}, kOutOfBand{0.85, 0.30, 0.25},
    kShots{0.95, 0.60, 0.10}, kCompared{0.10, 0.10, 0.12}, kComparedShots{0.55, 0.30, 0.05},
    kLimit{0.55, 0.55, 0.58};

void Colour(cairo_t* cr, const Rgb& c) {
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

enum class Align { Left, Centre, Right };

// Places the ink of the text, not its origin: x_bearing is the gap between the two. With width 40
// and bearing 2, right-aligned at x = 72, the origin goes to 30 and the ink runs from 32 to 72.
// The size must be set before measuring, as the extents depend on it.
void Text(cairo_t* cr, double x, double y, const std::string& s, Align align, double size) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    const double shift = align == Align::Left ? 0 : align == Align::Centre ? e.width / 2 : e.width;
    cairo_move_to(cr, x - shift - e.x_bearing, y);
    cairo_show_text(cr, s.c_str());
}

// Text turned a quarter left, centred on (x, y): the labels of the axes.
void UpText(cairo_t* cr, double x, double y, const std::string& s, double size) {
    cairo_save(cr);
    // Moving the origin first makes the turn pivot on (x, y); the save and restore keep the turn
    // and the font size from the caller.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -M_PI / 2);
    Text(cr, 0, 0, s, Align::Centre, size);
    cairo_restore(cr);
}

// One legend entry, a filled box or a short line, with its label. It leaves kInk as the colour, so
// a caller that goes on drawing has to set its own again.
void Swatch(cairo_t* cr, double x, double y, const Rgb& c, const std::string& label,
            bool line = false, bool dashed = false) {
    Colour(cr, c);
    if (dashed) {
        const double dash[] = {5, 3};
        cairo_set_dash(cr, dash, 2, 0);
    }
    if (line) {
        cairo_set_line_width(cr, 2.5);
        cairo_move_to(cr, x, y - 5);
        cairo_line_to(cr, x + 22, y - 5);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
    } else {
        cairo_rectangle(cr, x, y - 11, 22, 12);
        cairo_fill(cr);
    }
    Colour(cr, kInk);
    Text(cr, x + 28, y, label, Align::Left, 13);
}

// The median of each level's wins as a line, broken where a level has none.
template <class Wins>
void MedianLine(cairo_t* cr, const std::vector<LevelRow>& rows, Wins&& winsOf, double slot,
                double left, const std::function<double(double)>& yOf) {
    // False means the next point starts a new sub-path, which is what leaves the gap after a level
    // without wins. All pieces are stroked together at the end.
    bool drawing = false;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::vector<int>* wins = winsOf(rows[i]);
        if (!wins || wins->empty()) {
            drawing = false;
            continue;
        }
        const double x = left + slot * double(i) + slot / 2;
        const double y = yOf(Percentile(*wins, 0.5));
        drawing ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
        drawing = true;
    }
    cairo_stroke(cr);
}

}  // namespace

bool DrawDifficultyPlot(const std::vector<LevelRow>& rows, const ReportProfiles& profiles,
                        const std::filesystem::path& png, std::string& error) {
    // A surface cairo cannot make comes back as an object in an error state, not as null. Drawing
    // on it does nothing, and writing the PNG at the end reports the failure.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight), cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()),
                                                               cairo_destroy);
    cairo_t* cr = context.get();
    // A new RGB24 image is black, so the white background has to be painted.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

    // At least one slot, so that an empty list does not divide by zero.
    const size_t n = std::max<size_t>(rows.size(), 1);
    const double slot = kPlotW / double(n);
    const auto xOf = [slot](size_t i) { return kLeft + slot * double(i); };
    // y grows downwards: a rate of 1 lies at 70, 0.5 at 305 and 0 at 540.
    const auto yOfRate = [](double rate) { return kTop + kPlotH * (1 - rate); };
    // The shots axis must hold the limits and both median lines. It starts from 10, so yOfShots
    // never divides by zero, and is rounded up to a full ten: 43 becomes 50.
    double maxShots = 10;
    for (const LevelRow& r : rows) {
        maxShots = std::max<double>(maxShots, MostMedianShots(r.level));
        if (!r.stats.shotsUsedWins.empty())
            maxShots = std::max(maxShots, Percentile(r.stats.shotsUsedWins, 0.5));
        if (r.compared && !r.compared->shotsUsedWins.empty())
            maxShots = std::max(maxShots, Percentile(r.compared->shotsUsedWins, 0.5));
    }
    maxShots = std::ceil(maxShots / 10) * 10;
    const auto yOfShots = [maxShots](double s) { return kTop + kPlotH * (1 - s / maxShots); };

    // Grid and the left axis: win rate in tens of per cent.
    cairo_set_line_width(cr, 1);
    // The lines are 47 pixels apart; the half pixel puts a one-pixel line on a pixel row instead
    // of blurring it over two.
    for (int p = 0; p <= 100; p += 10) {
        Colour(cr, kGrid);
        cairo_move_to(cr, kLeft, yOfRate(p / 100.0) + 0.5);
        cairo_line_to(cr, kLeft + kPlotW, yOfRate(p / 100.0) + 0.5);
        cairo_stroke(cr);
        Colour(cr, kInk);
        Text(cr, kLeft - 8, yOfRate(p / 100.0) + 4, std::to_string(p) + " %", Align::Right, 12);
    }
    // The band each level should lie in.
    Colour(cr, kBandFill);
    for (size_t i = 0; i < rows.size(); ++i) {
        const WinBand& b = rows[i].band;
        // The high rate has the smaller y, so it is the top: a band from 0.4 to 0.6 starts at 258
        // and is 94 high.
        cairo_rectangle(cr, xOf(i), yOfRate(b.high), slot, yOfRate(b.low) - yOfRate(b.high));
    }
    cairo_fill(cr);
    // One bar a level; a level never won still shows a sliver.
    const double gap = slot > 4 ? 1 : 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const double rate = rows[i].stats.WinRate();
        Colour(cr, rows[i].band.Holds(rate) ? kInBand : kOutOfBand);
        // The top lies at least 3 pixels above the zero line, so a rate of 0 gives a bar from 537
        // to 540.
        const double top = std::min(yOfRate(rate), yOfRate(0) - 3);
        cairo_rectangle(cr, xOf(i) + gap / 2, top, slot - gap, yOfRate(0) - top);
        cairo_fill(cr);
    }
    // The band's edges over the bars, as steps.
    Colour(cr, kBandEdge);
    cairo_set_line_width(cr, 1.5);
    for (const bool upper : {false, true}) {
        for (size_t i = 0; i < rows.size(); ++i) {
            const double y = yOfRate(upper ? rows[i].band.high : rows[i].band.low);
            // Each slot starts where the last one ended, so this line is the upright part of the
            // step and the next the flat part.
            i == 0 ? cairo_move_to(cr, xOf(i), y) : cairo_line_to(cr, xOf(i), y);
            cairo_line_to(cr, xOf(i) + slot, y);
        }
        cairo_stroke(cr);
    }
    // The compared profile's win rate: a mark over each bar.
    Colour(cr, kCompared);
    cairo_set_line_width(cr, 2);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].compared) continue;
        const double y = yOfRate(rows[i].compared->WinRate());
        cairo_move_to(cr, xOf(i) + gap / 2, y);
        cairo_line_to(cr, xOf(i) + slot - gap / 2, y);
    }
    cairo_stroke(cr);
    // The most shots a level's median win may take, on the right axis.
    Colour(cr, kLimit);
    cairo_set_line_width(cr, 1.5);
    // The dash stays set in the context until it is cleared below; without that the median lines
    // would be dashed too.
    const double dash[] = {5, 3};
    cairo_set_dash(cr, dash, 2, 0);
    for (size_t i = 0; i < rows.size(); ++i) {
        const double y = yOfShots(MostMedianShots(rows[i].level));
        i == 0 ? cairo_move_to(cr, xOf(i), y) : cairo_line_to(cr, xOf(i), y);
        cairo_line_to(cr, xOf(i) + slot, y);
    }
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // Median shots of the wins of both profiles.
    const auto yShots = [&yOfShots](double s) { return yOfShots(s); };
    // The compared line goes first and thinner, so the tuned profile's line stays on top where
    // they cross.
    Colour(cr, kComparedShots);
    cairo_set_line_width(cr, 1.2);
    MedianLine(
        cr, rows,
        [](const LevelRow& r) { return r.compared ? &r.compared->shotsUsedWins : nullptr; },
        slot, kLeft, yShots);
    Colour(cr, kShots);
    cairo_set_line_width(cr, 2);
    MedianLine(
        cr, rows, [](const LevelRow& r) { return &r.stats.shotsUsedWins; }, slot, kLeft, yShots);
    Colour(cr, kInk);
    // Keeps the axis to about ten labels: up to 100 shots the step is 10, for 120 it is 20.
    const int shotsStep = 10 * static_cast<int>(std::ceil(maxShots / 100));
    for (int s = 0; s <= maxShots; s += shotsStep)
        Text(cr, kLeft + kPlotW + 8, yOfShots(s) + 4, std::to_string(s), Align::Left, 12);

    // Frame, level ticks and labels.
    Colour(cr, kInk);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, kLeft + 0.5, kTop + 0.5, kPlotW, kPlotH);
    cairo_stroke(cr);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int level = rows[i].level;
        // Labels every tenth level, every fifth too when there are at most 40 rows, and the first
        // row whatever its number. Levels 12 to 20 get 12, 15 and 20.
        if (level % 10 != 0 && !(rows.size() <= 40 && level % 5 == 0) && i != 0) continue;
        const double x = xOf(i) + slot / 2;
        cairo_move_to(cr, x, kTop + kPlotH);
        cairo_line_to(cr, x, kTop + kPlotH + 5);
        cairo_stroke(cr);
        Text(cr, x, kTop + kPlotH + 19, std::to_string(level), Align::Centre, 11);
    }
    Text(cr, kLeft + kPlotW / 2, kHeight - 14, "level", Align::Centre, 14);
    UpText(cr, 22, kTop + kPlotH / 2, "win rate", 14);
    UpText(cr, kWidth - 22, kTop + kPlotH / 2, "median shots used (wins)", 14);

    // The title gives one number for all levels, taken from the first row; FullCheck plays the
    // same number of seeds on each.
    const int runs = rows.empty() ? 0 : rows.front().stats.runs;
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    Text(cr, kLeft, 28,
         "Hatchpop: the " + profiles.tuned + " bot's win rate per level" +
             (profiles.compared.empty() ? "" : ", and the " + profiles.compared + "'s") + " (" +
             std::to_string(runs) + " runs each)",
         Align::Left, 17);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    // x moves on by fixed widths chosen for the labels. Without a compared profile its steps are
    // skipped and the later entries move left: the tuned shots start at 580 instead of 750.
    double x = kLeft;
    const double y = 54;
    Swatch(cr, x, y, kBandFill, "band the level should lie in");
    // Swatch ended in kInk, so the edge colour and width are set again to outline the same box.
    Colour(cr, kBandEdge);
    cairo_set_line_width(cr, 1.5);
    cairo_rectangle(cr, x, y - 11, 22, 12);
    cairo_stroke(cr);
    Swatch(cr, x += 230, y, kInBand, profiles.tuned + ", in band");
    Swatch(cr, x += 150, y, kOutOfBand, profiles.tuned + ", out of band");
    if (!profiles.compared.empty()) Swatch(cr, x += 170, y, kCompared, profiles.compared, true);
    Swatch(cr, x += 120, y, kShots, "median shots of the " + profiles.tuned + "'s wins", true);
    if (!profiles.compared.empty())
        Swatch(cr, x += 270, y, kComparedShots, "of the " + profiles.compared + "'s", true);
    Swatch(cr, x += 150, y, kLimit, "most a level may ask", true, true);

    cairo_surface_flush(surface.get());
    if (cairo_surface_write_to_png(surface.get(), png.c_str()) != CAIRO_STATUS_SUCCESS) {
        error = png.string() + ": cannot write the plot";
        return false;
    }
    return true;
}

}  // namespace levelcheck
