// artcompare: librsvg against nanosvg (SDL_image's SVG loader, which the
// window and the browser build draw with) on every picture of the art folder.
// Differences are taken on premultiplied channels (what a picture adds to
// what is behind it), per picture and size: the mean and the largest channel
// difference, and the share of pixels off by more than 8 in any channel.
#include <SDL.h>
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <sys/resource.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>

#include "artsheet/ArtFolder.hpp"
#include "platform/sdl/SdlSvgRasterizer.hpp"

namespace fs = std::filesystem;

namespace {

using Pixels = std::vector<uint32_t>;  // ARGB, straight alpha

// Filled by ReadArt. The size keeps its 1 x 1 default when the document states none, so RasterSize
// divides by a non-zero height and such a picture is drawn square.
struct Source {
    std::string name, svg;
    double width = 1, height = 1;
};

// The raster size the game picks: the longer side `bucket`, the other at the
// picture's own aspect.
std::pair<int, int> RasterSize(const Source& s, int bucket) {
    const double aspect = s.width / s.height;
    // A 100 x 50 picture at bucket 64 has aspect 2 and becomes 64 x 32. The floor of 1 matters for
    // very thin art: 1000 x 1 at 64 would round to a height of 0.
    if (aspect >= 1) return {bucket, std::max(1, static_cast<int>(std::lround(bucket / aspect)))};
    return {std::max(1, static_cast<int>(std::lround(bucket * aspect))), bucket};
}

// Scales each colour by alpha with rounding: 200 at alpha 128 gives (25600 + 127) / 255 = 100. A
// pixel with alpha 0 becomes 0 altogether, so colours hidden under full transparency never count
// as a difference.
uint32_t Premultiply(uint32_t p) {
    const uint32_t a = p >> 24;
    auto c = [a](uint32_t v) { return (v * a + 127) / 255; };
    return (a << 24) | (c((p >> 16) & 255) << 16) | (c((p >> 8) & 255) << 8) | c(p & 255);
}

// Inverse of Premultiply, up to rounding: 100 at alpha 128 gives (25500 + 64) / 128 = 199, which
// Premultiply turns back into 100. Alpha 0 returns early because it would divide by zero, and the
// clamp stops a channel larger than its alpha from spilling into the neighbouring one.
uint32_t Unpremultiply(uint32_t p) {
    const uint32_t a = p >> 24;
    if (a == 0) return 0;
    auto c = [a](uint32_t v) { return std::min<uint32_t>(255, (v * 255 + a / 2) / a); };
    return (a << 24) | (c((p >> 16) & 255) << 16) | (c((p >> 8) & 255) << 8) | c(p & 255);
}

// As the game drew before: the document into a w x h viewport, un-premultiplied.
struct Rsvg {
    RsvgHandle* handle = nullptr;
    explicit Rsvg(const std::string& svg) {
        // A document that does not parse leaves the handle null; the reason is dropped, and Draw
        // reports the failure by returning false.
        handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(),
                                           nullptr);
    }
    ~Rsvg() {
        if (handle) g_object_unref(handle);
    }
    // The destructor releases the handle, so a copy would release the same reference twice.
    Rsvg(const Rsvg&) = delete;
    Rsvg& operator=(const Rsvg&) = delete;
    // Returns false without touching `out` when there is no handle. When rendering itself fails,
    // `out` is still filled with whatever reached the surface, so callers must go by the result
    // and not by the pixels.
    bool Draw(int w, int h, Pixels& out) const {
        if (!handle) return false;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(surface);
        const RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
        const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, nullptr);
        cairo_destroy(cr);
        // Cairo may hold back drawing; the flush has to come before the pixel memory is read
        // directly.
        cairo_surface_flush(surface);
        out.resize(static_cast<size_t>(w) * h);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        // Rows are stepped by cairo's stride in bytes, which may be larger than w * 4. Each pixel
        // is a native-endian 32-bit ARGB word, so reading it as uint32_t needs no byte swapping.
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out[static_cast<size_t>(y) * w + x] =
                    Unpremultiply(reinterpret_cast<const uint32_t*>(data + y * stride)[x]);
        cairo_surface_destroy(surface);
        return drawn;
    }
};

struct Difference {
    double mean = 0;  // over every channel of every pixel
    int max = 0;
    double offShare = 0;  // pixels with a channel off by more than 8
};

// Walks `a` and indexes `b` alongside, so both must come from the same w x h. Alpha counts as a
// fourth channel. With four pixels, one of them off by 16 in a single channel, the mean is 16 / 16
// = 1, the max 16 and the off share 0.25.
Difference Compare(const Pixels& a, const Pixels& b) {
    Difference d;
    long sum = 0, off = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const uint32_t p = Premultiply(a[i]), q = Premultiply(b[i]);
        int worst = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const int diff = std::abs(static_cast<int>((p >> shift) & 255) -
                                      static_cast<int>((q >> shift) & 255));
            sum += diff;
            worst = std::max(worst, diff);
        }
        d.max = std::max(d.max, worst);
        // Counts the pixel once however many channels are off; a difference of exactly 8 still
        // passes.
        off += worst > 8;
    }
    if (!a.empty()) {
        d.mean = static_cast<double>(sum) / (4.0 * a.size());
        d.offShare = static_cast<double>(off) / a.size();
    }
    return d;
}

// Keeps the order of ListPictures. A file that cannot be opened is not skipped: it stays in the
// list with an empty text.
std::vector<Source> ReadArt(const fs::path& art) {
    std::vector<Source> sources;
    for (const std::string& name : artsheet::ListPictures(art)) {
        std::ifstream in(artsheet::PicturePath(art, name), std::ios::binary);
        Source s{name, std::string(std::istreambuf_iterator<char>(in), {}), 1, 1};
        if (auto size = hp::SdlSvgRasterizer::IntrinsicSize(s.svg)) {
            s.width = size->width;
            s.height = size->height;
        }
        sources.push_back(std::move(s));
    }
    return sources;
}

// The high-water mark of the whole process so far, including memory used before the measured work
// began. Linux gives ru_maxrss in kilobytes.
long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The second number in statm is the resident set in pages, so with 4096-byte pages 1000 pages
// become 4000 KB. It stays 0 if the file cannot be read.
long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Rasterizes every picture once at each size with one rasterizer, keeping
// what the window keeps (librsvg: every parsed document and every raster;
// nanosvg: the rasters), and prints time and memory.
int Memory(const std::vector<Source>& sources, const std::vector<int>& sizes,
           const std::string& which) {
    // Taken after the art was read, so the SVG texts themselves are not part of the reported
    // growth.
    const long before = ResidentKilobytes();
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::unique_ptr<Rsvg>> handles;
    std::vector<Pixels> kept;
    std::string error;
    int failed = 0;
    for (const Source& s : sources) {
        // Parsed once per picture and kept until the function ends, so the documents count in the
        // memory and their parsing in the time.
        if (which == "rsvg") handles.push_back(std::make_unique<Rsvg>(s.svg));
        for (int bucket : sizes) {
            const auto [w, h] = RasterSize(s, bucket);
            Pixels px;
            const bool ok = which == "rsvg"
                                ? handles.back()->Draw(w, h, px)
                                : hp::SdlSvgRasterizer::Rasterize(s.svg, w, h, px, error);
            failed += !ok;
            kept.push_back(std::move(px));
        }
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    size_t rasterBytes = 0;
    for (const Pixels& p : kept) rasterBytes += p.size() * 4;
    // The resident size is read here while `handles` and `kept` are still alive; releasing either
    // earlier would hide the very memory being measured.
    std::printf(
        "%s: %zu pictures x %zu sizes in %.1f ms; resident +%.1f MB (rasters %.1f MB), "
        "peak %.1f MB, %d failed\n",
        which.c_str(), sources.size(), sizes.size(), ms, (ResidentKilobytes() - before) / 1024.0,
        rasterBytes / 1048576.0, PeakKilobytes() / 1024.0, failed);
    return failed ? 1 : 0;
}

// A side-by-side sheet of pictures: librsvg, nanosvg and the difference
// (magnified eight times, red) per picture, on a checkerboard, labelled.
class Sheet final {
public:
    // Rows are rounded up: 9 pictures need (9 + 3) / 4 = 3. With a cell of 128 the surface is then
    // 4 * 396 = 1584 wide and 3 * 144 = 432 high. It cannot grow, so `count` must cover all later
    // calls to Add.
    Sheet(int count, int cell) : cell_(cell) {
        rows_ = (count + kPerRow - 1) / kPerRow;
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                              std::min(count, kPerRow) * (3 * cell + kGap),
                                              rows_ * (cell + kLabel));
        cr_ = cairo_create(surface_);
        cairo_set_source_rgb(cr_, 1, 1, 1);
        cairo_paint(cr_);
    }
    ~Sheet() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    // Places the next picture from left to right, then down: with a cell of 128 the sixth one (at_
    // = 5) starts at x 396, y 144. Both rasters must be w x h, and neither side may exceed the
    // cell, or it would run into its neighbours.
    void Add(const std::string& label, const Pixels& a, const Pixels& b, int w, int h) {
        const int x0 = (at_ % kPerRow) * (3 * cell_ + kGap),
                  y0 = (at_ / kPerRow) * (cell_ + kLabel);
        ++at_;
        Pixels diff(a.size());
        for (size_t i = 0; i < a.size(); ++i) {
            const uint32_t p = Premultiply(a[i]), q = Premultiply(b[i]);
            int worst = 0;
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(static_cast<int>((p >> shift) & 255) -
                                                 static_cast<int>((q >> shift) & 255)));
            // A difference of 8 shows as red 64, and from 32 on it is full red. The pixel is
            // opaque, so equal areas are black instead of showing the checkerboard.
            diff[i] = 0xff000000u | (static_cast<uint32_t>(std::min(255, worst * 8)) << 16);
        }
        const Pixels* three[] = {&a, &b, &diff};
        for (int k = 0; k < 3; ++k) {
            const int x = x0 + k * cell_, y = y0 + kLabel;
            Checker(x, y);
            // Centres the raster in its square: a 128 x 64 picture in a cell of 128 sits 32 pixels
            // down.
            Blit(*three[k], w, h, x + (cell_ - w) / 2, y + (cell_ - h) / 2);
        }
        cairo_set_source_rgb(cr_, 0, 0, 0);
        cairo_select_font_face(cr_, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr_, 11);
        // The text baseline lies 12 pixels into the 16-pixel label strip, which keeps the label
        // above the panels.
        cairo_move_to(cr_, x0 + 2, y0 + 12);
        cairo_show_text(cr_, label.c_str());
    }
    bool Write(const fs::path& png) {
        return cairo_surface_write_to_png(surface_, png.c_str()) == CAIRO_STATUS_SUCCESS;
    }

private:
    static constexpr int kPerRow = 4, kGap = 12, kLabel = 16;
    void Checker(int x, int y) {
        for (int cy = 0; cy < cell_; cy += 8)
            for (int cx = 0; cx < cell_; cx += 8) {
                const double v = ((cx / 8 + cy / 8) % 2) ? 0.8 : 0.95;
                cairo_set_source_rgb(cr_, v, v, v);
                // The last squares are trimmed to the cell: at a cell of 100 the final column
                // starts at 96 and is 4 wide.
                cairo_rectangle(cr_, x + cx, y + cy, std::min(8, cell_ - cx),
                                std::min(8, cell_ - cy));
                cairo_fill(cr_);
            }
    }
    // Cairo's ARGB32 holds premultiplied colour, so the straight pixels are converted on the way
    // in. The transparent parts then let the checkerboard through when painted.
    void Blit(const Pixels& px, int w, int h, int x, int y) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_surface_flush(s);
        unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c)
                reinterpret_cast<uint32_t*>(data + r * stride)[c] =
                    Premultiply(px[static_cast<size_t>(r) * w + c]);
        // Tells cairo that the memory was changed behind its back; needed before the surface is
        // used as a source.
        cairo_surface_mark_dirty(s);
        cairo_set_source_surface(cr_, s, x, y);
        cairo_paint(cr_);
        cairo_surface_destroy(s);
    }
    int cell_, rows_ = 0, at_ = 0;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace

int main(int argc, char** argv) {
    fs::path art = fs::path(HATCHPOP_SOURCE_DIR) / "assets/art";
    std::vector<int> sizes{64, 128, 512};
    fs::path sheets;
    int sheetSize = 128;
    int worst = 20;
    std::string memory, only;
    fs::path against;

    CLI::App app{"Compares librsvg and nanosvg on every picture of the art folder"};
    app.add_option("--art", art, "The art folder")->check(CLI::ExistingDirectory);
    app.add_option("--sizes", sizes, "Raster sizes (the longer side, pixels)")->delimiter(',');
    app.add_option("--only", only, "Only the pictures whose names start with this");
    app.add_option("--sheets", sheets, "Write side-by-side sheets (one a top folder) here");
    app.add_option("--sheet-size", sheetSize, "The size the sheets draw at")
        ->check(CLI::Range(16, 512));
    app.add_option("--worst", worst, "List this many pictures that differ most");
    app.add_option("--against", against,
                   "Compare librsvg on this art with librsvg on another art folder instead")
        ->check(CLI::ExistingDirectory);
    app.add_option("--memory", memory, "Only time and memory of one rasterizer")
        ->check(CLI::IsMember({"rsvg", "nanosvg"}));
    // Returns from main by itself after --help or a bad option, so the code below sees only
    // options that passed their checks.
    CLI11_PARSE(app, argc, argv);

    std::vector<Source> sources = ReadArt(art);
    // A prefix test: rfind from position 0 can match only at the start. An empty `only` matches
    // every name and removes nothing.
    std::erase_if(sources, [&only](const Source& s) { return s.name.rfind(only, 0) != 0; });
    if (sources.empty()) {
        std::fprintf(stderr, "artcompare: no pictures in %s\n", art.c_str());
        return 1;
    }
    if (!memory.empty()) return Memory(sources, sizes, memory);
    std::map<std::string, std::string> other;
    if (!against.empty())
        for (const Source& s : ReadArt(against)) other[s.name] = s.svg;

    int failures = 0;
    struct Row {
        std::string name;
        int size;
        Difference d;
    };
    std::vector<Row> rows;
    std::map<std::string, std::unique_ptr<Sheet>> sheetOf;
    if (!sheets.empty()) {
        fs::create_directories(sheets);
        std::map<std::string, int> counts;
        // "bubble/0" counts towards "bubble". A name without a slash is taken whole and gets a
        // sheet of its own. The counts come first because a Sheet is sized when it is made.
        for (const Source& s : sources) ++counts[s.name.substr(0, s.name.find('/'))];
        for (const auto& [folder, n] : counts)
            sheetOf[folder] = std::make_unique<Sheet>(n, sheetSize);
    }
    // The sheet size is drawn even when it is not among the requested sizes; the test before
    // `rows.push_back` then keeps it out of the table.
    std::vector<int> all = sizes;
    if (!sheets.empty() && std::find(all.begin(), all.end(), sheetSize) == all.end())
        all.push_back(sheetSize);
    for (const Source& s : sources) {
        const Rsvg rsvg(s.svg);
        for (int bucket : all) {
            // The size comes from this folder's picture even with --against, so both rasters have
            // equal dimensions, as Compare needs.
            const auto [w, h] = RasterSize(s, bucket);
            Pixels a, b;
            std::string error;
            if (!rsvg.Draw(w, h, a)) {
                std::fprintf(stderr, "artcompare: %s: librsvg cannot draw it\n", s.name.c_str());
                ++failures;
                // Gives up on the picture's remaining sizes, so it adds one failure at most. Rows
                // already gathered at earlier sizes stay in the results.
                break;
            }
            if (!against.empty()) {
                const auto it = other.find(s.name);
                if (it == other.end() || !Rsvg(it->second).Draw(w, h, b)) {
                    std::fprintf(stderr, "artcompare: %s: not in %s\n", s.name.c_str(),
                                 against.c_str());
                    ++failures;
                    break;
                }
            } else if (!hp::SdlSvgRasterizer::Rasterize(s.svg, w, h, b, error)) {
                std::fprintf(stderr, "artcompare: %s: nanosvg: %s\n", s.name.c_str(),
                             error.c_str());
                ++failures;
                break;
            }
            if (std::find(sizes.begin(), sizes.end(), bucket) != sizes.end())
                rows.push_back({s.name, bucket, Compare(a, b)});
            if (bucket == sheetSize && !sheets.empty())
                sheetOf[s.name.substr(0, s.name.find('/'))]->Add(s.name, a, b, w, h);
        }
    }

    if (against.empty())
        std::printf("%zu pictures, librsvg against nanosvg (premultiplied channels)\n",
                    sources.size());
    else
        std::printf("%zu pictures, librsvg against librsvg on %s (premultiplied channels)\n",
                    sources.size(), against.c_str());
    std::printf("%6s %10s %10s %8s %12s %14s\n", "size", "mean diff", "worst mean", "max",
                "off>8 share", "pictures >1%");
    for (int bucket : sizes) {
        double mean = 0, worstMean = 0, off = 0;
        int max = 0, over = 0, n = 0;
        for (const Row& r : rows) {
            if (r.size != bucket) continue;
            ++n;
            mean += r.d.mean;
            worstMean = std::max(worstMean, r.d.mean);
            max = std::max(max, r.d.max);
            off += r.d.offShare;
            over += r.d.offShare > 0.01;
        }
        // No line is printed for a size at which nothing could be drawn, which also avoids
        // dividing by zero.
        if (n)
            std::printf("%6d %10.3f %10.3f %8d %11.2f%% %14d\n", bucket, mean / n, worstMean, max,
                        100 * off / n, over);
    }
    // Sorts across all sizes together, so one picture can appear in the list several times, once
    // per size.
    std::sort(rows.begin(), rows.end(),
              [](const Row& a, const Row& b) { return a.d.offShare > b.d.offShare; });
    std::printf("\nmost different (share of pixels off by more than 8):\n");
    for (int i = 0; i < std::min<int>(worst, static_cast<int>(rows.size())); ++i)
        std::printf("  %-28s %4d px  off %6.2f%%  mean %6.3f  max %3d\n", rows[i].name.c_str(),
                    rows[i].size, 100 * rows[i].d.offShare, rows[i].d.mean, rows[i].d.max);
    for (auto& [folder, sheet] : sheetOf) {
        const fs::path png = sheets / (folder + ".png");
        if (!sheet->Write(png)) {
            std::fprintf(stderr, "artcompare: %s could not be written\n", png.c_str());
            ++failures;
        }
    }
    if (!sheets.empty()) std::printf("\nsheets in %s\n", sheets.c_str());
    // Failures do not stop the run: the tables and sheets still come out, and only the exit code
    // tells.
    return failures ? 1 : 0;
}
