/*
 * Draws the pictures that ListPictures finds as a grid in one PNG. The names are first grouped by
 * top folder and the sheet's height is summed from the groups, because the cairo surface needs its
 * size before anything is drawn. The drawing pass then walks the same groups and must move y by
 * the same amounts as the measuring pass. A picture that does not load or draw keeps its cell and
 * adds a line to the problems, and the sheet goes on.
 */
#include "artsheet/ContactSheet.hpp"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "artsheet/ArtFolder.hpp"
#include "artsheet/SvgPicture.hpp"

namespace artsheet {
namespace {

constexpr int kMargin = 16;
// Holds the two label lines, whose baselines sit 14 and 27 pixels below the picture area.
constexpr int kLabelHeight = 34;
constexpr int kHeadingHeight = 44;
constexpr int kGap = 10;

// "bubble/0" gives "bubble"; a name without a slash gives an empty string, which the sheet heads
// as "(top)".
std::string TopFolder(const std::string& name) {
    const size_t slash = name.find('/');
    return slash == std::string::npos ? "" : name.substr(0, slash);
}

void Checkerboard(cairo_t* cr, double x, double y, double size) {
    constexpr double kSquare = 10;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, size, size);
    // The clip trims squares that overhang the edge: a size of 155 needs 16 columns, and the last
    // is cut to 5 pixels.
    cairo_clip(cr);
    for (int row = 0; row * kSquare < size; ++row)
        for (int col = 0; col * kSquare < size; ++col) {
            const bool dark = (row + col) % 2;
            cairo_set_source_rgb(cr, dark ? 0.84 : 0.93, dark ? 0.85 : 0.94, dark ? 0.88 : 0.96);
            cairo_rectangle(cr, x + col * kSquare, y + row * kSquare, kSquare, kSquare);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

// Text centred on cx, shortened with an ellipsis to fit `width`.
void CentredText(cairo_t* cr, const std::string& text, double cx, double baseline, double width) {
    std::string shown = text;
    cairo_text_extents_t ext;
    cairo_text_extents(cr, shown.c_str(), &ext);
    // Each pass puts three dots in place of the first four bytes, so the end of the name survives:
    // "abcdefgh" becomes "...efgh", then "...fgh". The text loses one byte a pass and the loop
    // stops at four, so it ends even when nothing fits.
    while (ext.x_advance > width && shown.size() > 4) {
        shown = "..." + shown.substr(4);
        cairo_text_extents(cr, shown.c_str(), &ext);
    }
    cairo_move_to(cr, cx - ext.x_advance / 2, baseline);
    cairo_show_text(cr, shown.c_str());
}

std::string SizeText(const SvgPicture& p) {
    char buf[48];
    // %g drops trailing zeros, so a size reads "48x48" or "12.5x20".
    std::snprintf(buf, sizeof buf, "%gx%g", p.width(), p.height());
    return buf;
}

}  // namespace

SheetResult MakeContactSheet(const std::filesystem::path& artFolder,
                             const std::filesystem::path& png, const SheetOptions& options) {
    SheetResult result;
    // The map puts the folders in name order, and the names within a folder keep the sorted order
    // they arrive in.
    std::map<std::string, std::vector<std::string>> groups;
    // Searching backwards from position 0 can match only at the start, which makes rfind a prefix
    // test.
    for (const std::string& name : ListPictures(artFolder))
        if (name.rfind(options.only, 0) == 0) groups[TopFolder(name)].push_back(name);

    const int cellW = options.cell + kGap, cellH = options.cell + kLabelHeight + kGap;
    int height = kMargin;
    for (const auto& [folder, names] : groups) {
        // Rounds up so a part-filled row counts: 23 names in 10 columns give (23 + 9) / 10 = 3
        // rows.
        const int rows = (static_cast<int>(names.size()) + options.columns - 1) / options.columns;
        height += kHeadingHeight + rows * cellH;
    }
    // cellW includes a gap after each cell, and the last one is taken off: 10 columns of 150 give
    // 32 + 1600 - 10 = 1622.
    const int width = 2 * kMargin + options.columns * cellW - kGap;
    height += kMargin;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.98, 0.97, 0.94);
    cairo_paint(cr);

    double y = kMargin;
    for (const auto& [folder, names] : groups) {
        cairo_select_font_face(cr, "Comfortaa", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 24);
        cairo_set_source_rgb(cr, 0.11, 0.14, 0.19);
        const std::string heading = (folder.empty() ? std::string("(top)") : folder + "/") + "  " +
                                    std::to_string(names.size());
        cairo_move_to(cr, kMargin, y + 30);
        cairo_show_text(cr, heading.c_str());
        y += kHeadingHeight;
        for (size_t i = 0; i < names.size(); ++i) {
            const double x = kMargin + static_cast<double>(i % options.columns) * cellW;
            const double top = y + static_cast<double>(i / options.columns) * cellH;
            Checkerboard(cr, x, top, options.cell);
            std::string error;
            std::optional<SvgPicture> picture =
                SvgPicture::Load(PicturePath(artFolder, names[i]), error);
            std::string size = "?";
            if (picture) {
                // The smaller ratio keeps the whole picture inside the cell: 300x100 in a cell of
                // 150 gives min(0.5, 1.5), so it is drawn 150x50 with 50 pixels free above and
                // below. Load refuses sizes of zero or less, so the divisions hold.
                const double fit =
                    std::min(options.cell / picture->width(), options.cell / picture->height());
                const double w = picture->width() * fit, h = picture->height() * fit;
                if (picture->Draw(cr, x + (options.cell - w) / 2, top + (options.cell - h) / 2, w,
                                  h))
                    ++result.drawn;
                else
                    result.problems.push_back(names[i] + ": could not be drawn");
                size = SizeText(*picture);
            } else {
                result.problems.push_back(names[i] + ": " + error);
            }
            cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                   CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_source_rgb(cr, 0.11, 0.14, 0.19);
            cairo_set_font_size(cr, 11);
            // Skips the folder and its slash, which the heading already shows.
            const std::string shortName =
                folder.empty() ? names[i] : names[i].substr(folder.size() + 1);
            CentredText(cr, shortName, x + options.cell / 2.0, top + options.cell + 14,
                        options.cell);
            cairo_set_source_rgb(cr, 0.45, 0.47, 0.52);
            cairo_set_font_size(cr, 10);
            CentredText(cr, size, x + options.cell / 2.0, top + options.cell + 27, options.cell);
        }
        // Must match the row count of the measuring pass, or the groups would run past the sheet
        // or leave a hole.
        const int rows = (static_cast<int>(names.size()) + options.columns - 1) / options.columns;
        y += rows * cellH;
    }
    cairo_destroy(cr);
    // A bare file name has no parent, so there is no folder to make.
    if (png.has_parent_path()) std::filesystem::create_directories(png.parent_path());
    if (cairo_surface_write_to_png(surface, png.c_str()) != CAIRO_STATUS_SUCCESS)
        result.problems.push_back(png.string() + ": could not be written");
    cairo_surface_destroy(surface);
    return result;
}

}  // namespace artsheet
