/*
 * Reads an SVG through librsvg and draws it stretched to a rectangle. Load settles the document's
 * size and refuses one that is not above zero, which Draw relies on when it divides by that size.
 * PaintedPixels goes through Draw onto a transparent surface and counts what was touched.
 */
#include "artsheet/SvgPicture.hpp"

#include <cairo.h>
#include <librsvg/rsvg.h>

namespace artsheet {

void SvgPicture::Release::operator()(RsvgHandle* handle) const {
    if (handle) g_object_unref(handle);
}

std::optional<SvgPicture> SvgPicture::Load(const std::filesystem::path& file, std::string& error) {
    GError* gerror = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &gerror);
    if (!handle) {
        error = gerror ? gerror->message : "not a readable SVG";
        if (gerror) g_error_free(gerror);
        return std::nullopt;
    }
    SvgPicture picture;
    // From here the picture owns the handle, so the early return below frees it too.
    picture.handle_.reset(handle);
    gdouble w = 0, h = 0;
    // Fails when width and height do not give a pixel size by themselves; the viewBox then serves.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
        gboolean hasW, hasH, hasBox;
        RsvgLength lw, lh;
        RsvgRectangle box;
        rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasBox, &box);
        if (hasBox) {
            w = box.width;
            h = box.height;
        }
    }
    if (w <= 0 || h <= 0) {
        error = "has no size (no width and height, no viewBox)";
        return std::nullopt;
    }
    picture.width_ = w;
    picture.height_ = h;
    return picture;
}

bool SvgPicture::Draw(cairo_t* cr, double x, double y, double w, double h) const {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The scale does all the stretching, as the viewport stays the document's own size: 24x24
    // drawn at 48x96 is scaled by 2 and 4.
    cairo_scale(cr, w / width_, h / height_);
    const RsvgRectangle viewport{0, 0, width_, height_};
    GError* error = nullptr;
    const bool drawn = rsvg_handle_render_document(handle_.get(), cr, &viewport, &error);
    if (error) g_error_free(error);
    cairo_restore(cr);
    return drawn;
}

long SvgPicture::PaintedPixels(int w, int h) const {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    const bool drawn = Draw(cr, 0, 0, w, h);
    cairo_destroy(cr);
    // Cairo asks for a flush before its pixel memory is read directly.
    cairo_surface_flush(surface);
    long painted = -1;
    if (drawn) {
        painted = 0;
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int row = 0; row < h; ++row) {
            // Rows are stride bytes apart, which may be more than w * 4.
            const auto* pixels = reinterpret_cast<const uint32_t*>(data + row * stride);
            // Alpha is the top byte of an ARGB32 pixel, so each pixel that is not fully
            // transparent adds one.
            for (int col = 0; col < w; ++col) painted += (pixels[col] >> 24) != 0;
        }
    }
    cairo_surface_destroy(surface);
    return painted;
}

}  // namespace artsheet
