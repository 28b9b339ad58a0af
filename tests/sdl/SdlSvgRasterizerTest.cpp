// The window's and the browser's one SVG rasterizer (SDL_image's nanosvg):
// what it gives for a document, what it refuses, and that every picture of
// the art folder keeps to what it draws as librsvg does, so a new picture
// cannot break the browser build's art unnoticed.
#include "platform/sdl/SdlSvgRasterizer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using hp::SdlSvgRasterizer;

std::string Svg(const std::string& root, const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + root + ">" + body + "</svg>";
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SdlSvgRasterizerTest, TheDocumentsOwnSizeComesFromItsRootAsTheLoaderTakesIt) {
    struct Case {
        const char* root;
        double width, height;  // 0: no size
    } cases[] = {
        {R"svg(viewBox="0 0 480 800")svg", 480, 800},
        {R"svg(width="64" height="32" viewBox="0 0 100 100")svg", 64, 32},
        {R"svg(width="64px" height="32px")svg", 64, 32},
        {R"svg(width="50%" viewBox="0,0,120,16")svg", 120, 16},  // a size not in pixels: the box's
        {R"svg(width="64")svg", 0, 0},
        {R"svg(viewBox="0 0 0 10")svg", 0, 0},
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        const auto size = SdlSvgRasterizer::IntrinsicSize(Svg(c.root, "<rect width=\"1\"/>"));
        if (c.width == 0) {
            EXPECT_FALSE(size);
            continue;
        }
        ASSERT_TRUE(size);
        EXPECT_DOUBLE_EQ(size->width, c.width);
        EXPECT_DOUBLE_EQ(size->height, c.height);
    }
    EXPECT_FALSE(SdlSvgRasterizer::IntrinsicSize("not a picture at all"));
}

TEST(SdlSvgRasterizerTest, PixelsAreStraightAlphaAndFillExactlyTheSizeAskedFor) {
    // Half-transparent red on the left half, nothing on the right, in a tall
    // document asked for at a size its aspect does not fill exactly (480 x
    // 800 at 38 x 64 would be 38.4 x 64).
    struct Case {
        const char* root;
        int width, height;
    } cases[] = {
        {R"svg(viewBox="0 0 480 800")svg", 38, 64},
        {R"svg(viewBox="0 0 480 800" preserveAspectRatio="xMidYMid")svg", 39, 64},
        {R"svg(width="480" height="800")svg", 38, 64},  // no box: its own size is the box
        {R"svg(width="9" height="9" viewBox="0 0 480 800")svg", 38, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        const std::string svg = Svg(
            c.root, R"svg(<rect width="240" height="800" fill="#ff0000" fill-opacity="0.5"/>)svg");
        std::vector<uint32_t> px;
        std::string error;
        ASSERT_TRUE(SdlSvgRasterizer::Rasterize(svg, c.width, c.height, px, error)) << error;
        ASSERT_EQ(px.size(), static_cast<size_t>(c.width) * c.height);
        const uint32_t left = px[10 * c.width + 5], right = px[10 * c.width + c.width - 5];
        EXPECT_NEAR(static_cast<int>(left >> 24), 128, 2);
        // Straight alpha: full red at half cover, not the premultiplied 0x80.
        EXPECT_EQ((left >> 16) & 0xff, 0xffu);
        EXPECT_EQ(left & 0xffff, 0u);
        EXPECT_EQ(right, 0u);
        // The picture reaches the last row: no part-covered seam.
        const uint32_t bottom = px[static_cast<size_t>(c.height - 1) * c.width + 5];
        EXPECT_NEAR(static_cast<int>(bottom >> 24), 128, 2);
    }
    // A clear pixel is 0 all through, though nanosvg bleeds the colour of
    // its neighbours into it.
    std::vector<uint32_t> px;
    std::string error;
    ASSERT_TRUE(
        SdlSvgRasterizer::Rasterize(Svg(R"svg(viewBox="0 0 10 10")svg",
                                        R"svg(<rect width="5" height="10" fill="#00ff00"/>)svg"),
                                    10, 10, px, error));
    EXPECT_EQ(px[5], 0u);
}

TEST(SdlSvgRasterizerTest, WhatCannotBeDrawnIsAnErrorNotAPicture) {
    std::vector<uint32_t> px{1, 2, 3};
    std::string error;
    EXPECT_FALSE(SdlSvgRasterizer::Rasterize("<svg xmlns=\"http://www.w3.org/2000/svg\"/>", 16, 16,
                                             px, error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(
        SdlSvgRasterizer::Rasterize(Svg(R"svg(viewBox="0 0 10 10")svg", ""), 0, 16, px, error));
    EXPECT_FALSE(error.empty());
}

TEST(SdlSvgRasterizerTest, NamesWhatNanosvgDrawsOtherwiseThanLibrsvg) {
    struct Case {
        const char* what;
        std::string body;
        const char* found;  // a part of a description expected; "" for nothing found
    } cases[] = {
        {"plain shapes", R"svg(<circle cx="5" cy="5" r="4" fill="#123456" opacity="0.5"/>)svg", ""},
        {"bounding-box gradient in percentages",
         R"svg(<defs><radialGradient id="s" cx="40%" cy="35%" r="70%"/></defs>)svg"
         R"svg(<circle cx="5" cy="5" r="4" fill="url(#s)"/>)svg",
         ""},
        {"user-space gradient in plain numbers",
         R"svg(<defs><linearGradient id="s" gradientUnits="userSpaceOnUse" x1="0" x2="10"/></defs>)svg"
         R"svg(<g transform="rotate(30)"><rect width="9" height="3" fill="url(#s)"/></g>)svg",
         ""},
        {"bounding-box gradient in plain numbers",
         R"svg(<defs><linearGradient id="s" x1="0" y1="0" x2="0" y2="1"/></defs>)svg",
         "gradient 's' x1=\"0\" is not a percentage"},
        {"clip", R"svg(<clipPath id="c"><rect width="5" height="5"/></clipPath>)svg", "clipPath"},
        {"clipped group", R"svg(<g clip-path="url(#c)"/>)svg", "clip-path attribute"},
        {"pattern", R"svg(<pattern id="p" width="4" height="4"/>)svg", "pattern"},
        {"filter", R"svg(<filter id="f"/>)svg", "filter"},
        {"mask", R"svg(<mask id="m"/>)svg", "mask"},
        {"text", R"svg(<text x="1" y="5">Hi</text>)svg", "text"},
        {"dashes", R"svg(<circle cx="5" cy="5" r="4" stroke="#000" stroke-dasharray="2 1"/>)svg",
         "stroke-dasharray attribute"},
        {"faded group", R"svg(<g opacity="0.5"><circle cx="5" cy="5" r="4"/></g>)svg",
         "opacity on a group"},
        {"gradient on a turned shape",
         R"svg(<defs><linearGradient id="s" x1="0%" x2="100%"/></defs>)svg"
         R"svg(<g transform="translate(1 1)"><g transform="rotate(-120 5 5)">)svg"
         R"svg(<rect width="9" height="3" fill="none" stroke="url(#s)"/></g></g>)svg",
         "gradient 's' in box units on a turned rect"},
        {"gradient beside a turned group",
         R"svg(<defs><linearGradient id="s" x1="0%" x2="100%"/></defs>)svg"
         R"svg(<g transform="rotate(10)"/><g transform="rotate(10)"></g>)svg"
         R"svg(<rect width="9" height="3" fill="url(#s)"/>)svg",
         ""},
        {"round gradient on an ellipse",
         R"svg(<defs><radialGradient id="glow" cx="45%" cy="45%" r="60%"/></defs>)svg"
         R"svg(<ellipse cx="50" cy="70" rx="41" ry="50" fill="url(#glow)"/>)svg",
         "radial gradient 'glow' in box units on a ellipse that is not square"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> found =
            SdlSvgRasterizer::UnsupportedFeatures(Svg(R"svg(viewBox="0 0 10 10")svg", c.body));
        if (std::string(c.found).empty()) {
            EXPECT_TRUE(found.empty()) << found.front();
        } else {
            EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&c](const std::string& f) {
                return f.find(c.found) != std::string::npos;
            })) << (found.empty() ? "nothing found" : found.front());
        }
    }
}

// Every picture draws something at the sizes the game draws it, with
// nothing in it that the browser build's rasterizer draws otherwise.
TEST(SdlSvgRasterizerTest, EveryPictureOfTheArtFolderDrawsAndUsesOnlyWhatItCanDraw) {
    const fs::path art = HATCHPOP_SOURCE_ASSETS "/art";
    int pictures = 0;
    std::vector<uint32_t> px;
    for (const auto& entry : fs::recursive_directory_iterator(art)) {
        if (entry.path().extension() != ".svg") continue;
        ++pictures;
        const std::string name = fs::relative(entry.path(), art).string();
        SCOPED_TRACE(name);
        const std::string svg = Read(entry.path());
        for (const std::string& feature : SdlSvgRasterizer::UnsupportedFeatures(svg))
            ADD_FAILURE() << "uses what nanosvg cannot draw as librsvg does: " << feature;
        const auto size = SdlSvgRasterizer::IntrinsicSize(svg);
        ASSERT_TRUE(size) << "has no size";
        for (const int longer : {64, 512}) {
            // The raster size the window picks: the longer side, the other at the
            // picture's aspect.
            const double aspect = size->width / size->height;
            const int w =
                aspect >= 1 ? longer : std::max(1, static_cast<int>(longer * aspect + 0.5));
            const int h =
                aspect >= 1 ? std::max(1, static_cast<int>(longer / aspect + 0.5)) : longer;
            std::string error;
            ASSERT_TRUE(SdlSvgRasterizer::Rasterize(svg, w, h, px, error)) << error;
            EXPECT_TRUE(std::any_of(px.begin(), px.end(), [](uint32_t p) { return p >> 24; }))
                << "draws nothing at " << w << "x" << h;
        }
    }
    EXPECT_GT(pictures, 200);
}

}  // namespace
