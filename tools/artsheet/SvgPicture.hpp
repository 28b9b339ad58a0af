#pragma once
// One SVG picture read with librsvg, drawn the way the game draws a sprite:
// the whole document stretched to the rectangle it is given.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

typedef struct _cairo cairo_t;
typedef struct _RsvgHandle RsvgHandle;

namespace artsheet {

class SvgPicture final {
public:
    // nullopt with `error` set when the file cannot be read or parsed.
    static std::optional<SvgPicture> Load(const std::filesystem::path& file, std::string& error);

    // The document's own size in user units (its width and height, else its viewBox).
    double width() const { return width_; }
    double height() const { return height_; }

    // Draws into (x, y, w, h) of `cr`; false when librsvg could not draw it.
    bool Draw(cairo_t* cr, double x, double y, double w, double h) const;

    // Pixels with any opacity when drawn at w x h; -1 when it could not be drawn.
    long PaintedPixels(int w, int h) const;

private:
    struct Release {
        void operator()(RsvgHandle* handle) const;
    };
    std::unique_ptr<RsvgHandle, Release> handle_;
    double width_ = 1, height_ = 1;
};

}  // namespace artsheet
