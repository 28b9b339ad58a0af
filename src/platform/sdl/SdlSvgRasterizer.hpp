#pragma once
// SVG text to pixels with SDL_image's own SVG loader (nanosvg inside it), the
// one rasterizer the window and the browser build share: librsvg and cairo do
// not build for WebAssembly, SDL_image does.
//
// nanosvg draws less of SVG than librsvg: no clipPath, mask, pattern, filter,
// marker or text; opacity on a group is applied to each shape in it; gradient
// coordinates in bounding-box units must be percentages ("38%"), a plain
// number is taken as user units and the gradient comes out flat; a gradient
// in bounding-box units takes the box after the shape's turn, and a radial
// one is round where librsvg stretches it to the box (write those in user
// space, the box as their gradientTransform); a dashed stroke whose last dash
// reaches the end of its path draws garbage at random (dashes are drawn as
// plain strokes). UnsupportedFeatures names what a document uses of these
// (a path's box is not measured: a radial gradient on a path is not checked),
// so the art keeps to what draws the same in both.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hp {

class SdlSvgRasterizer final {
public:
    struct Size {
        double width = 0, height = 0;
    };
    // The document's own size in user units, as nanosvg takes it: the root's
    // width and height (plain or px), else its viewBox. nullopt when it has
    // neither.
    static std::optional<Size> IntrinsicSize(std::string_view svg);

    // Draws the whole document stretched to fill width x height pixels (as a
    // raster is stretched to its place on the screen; asked for at the
    // picture's own aspect, the stretch is under a pixel). `out` gets
    // straight-alpha ARGB8888 pixels row after row, width x height, with
    // every fully transparent pixel 0. False with `error` set when it cannot
    // be drawn.
    static bool Rasterize(std::string_view svg, int width, int height, std::vector<uint32_t>& out,
                          std::string& error);

    // What the document uses that nanosvg cannot draw as librsvg does, one
    // short description each ("clipPath", "gradient 'shade' x1=\"0\" is not a
    // percentage"); empty when it draws everything.
    static std::vector<std::string> UnsupportedFeatures(std::string_view svg);
};

}  // namespace hp
