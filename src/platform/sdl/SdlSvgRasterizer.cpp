/*
 * Reads SVG text with a small tag scanner, then uses those tags to find a document's size, to draw
 * it through SDL_image and to list features that would draw differently. The three public methods
 * each start from the scanner, whose tags hold views into the caller's text instead of copies.
 * Drawing edits the text first: the root tag is rewritten with the wanted size, the result goes to
 * the loader, and the loaded surface is repacked into the caller's pixel vector. No state is kept
 * between calls.
 */
#include "platform/sdl/SdlSvgRasterizer.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <utility>

#include "platform/NumberText.hpp"

namespace hp {
namespace {

// The views and offsets refer to the scanned text, so they are good only while that text lives.
// The value leaves out its quotes but the range takes them in: width="40" starting at offset 5 has
// begin 5 and end 15, which lets Rasterize copy an attribute across unchanged.
struct Attribute {
    std::string_view name, value;
    size_t begin = 0, end = 0;  // where name="value" stands in the text
};
struct Tag {
    std::string_view name;
    std::vector<Attribute> attributes;
    bool closing = false;       // </name>
    bool selfClosing = false;   // <name ... />
    size_t begin = 0, end = 0;  // from its '<' to past its '>'

    // The first match wins when a name is repeated. A missing attribute gives nullopt, while one
    // written as "" gives an empty view, so callers can tell the two apart.
    std::optional<std::string_view> Get(std::string_view key) const {
        for (const Attribute& a : attributes)
            if (a.name == key) return a.value;
        return std::nullopt;
    }
};

bool Space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The tags of a document in order, enough of XML to read the art: comments
// and declarations are skipped, entities are not decoded (the art's
// attribute values hold none).
std::vector<Tag> Tags(std::string_view text) {
    std::vector<Tag> tags;
    size_t i = 0;
    while ((i = text.find('<', i)) != std::string_view::npos) {
        if (text.substr(i, 4) == "<!--") {
            const size_t end = text.find("-->", i + 4);
            // An unclosed comment hides the rest of the text, so scanning stops with the tags
            // found so far.
            if (end == std::string_view::npos) break;
            i = end + 3;
            continue;
        }
        ++i;
        // The position is already past this '<', so the search above resumes at the next one.
        if (i >= text.size() || text[i] == '?' || text[i] == '!') continue;
        const bool closing = text[i] == '/';
        if (closing) ++i;
        const size_t nameEnd = text.find_first_of(" \t\r\n/>", i);
        if (nameEnd == std::string_view::npos) break;
        Tag tag{text.substr(i, nameEnd - i), {}, closing};
        // The position has moved past '<' and perhaps a '/', so the search goes backwards to find
        // where the tag began.
        tag.begin = text.rfind('<', i);
        i = nameEnd;
        while (i < text.size() && text[i] != '>') {
            // Quoted values are jumped over whole below, so a '/' in a value such as a path never
            // reaches this test, nor does a '>' in one end the tag.
            if (text[i] == '/') tag.selfClosing = true;
            if (Space(text[i]) || text[i] == '/') {
                ++i;
                continue;
            }
            const size_t eq = text.find('=', i);
            if (eq == std::string_view::npos) return tags;
            std::string_view name = text.substr(i, eq - i);
            while (!name.empty() && Space(name.back())) name.remove_suffix(1);
            size_t open = eq + 1;
            while (open < text.size() && Space(text[open])) ++open;
            // A value without quotes ends the scan: the tags before this one are returned, the
            // unfinished one is dropped.
            if (open >= text.size() || (text[open] != '"' && text[open] != '\'')) return tags;
            // The closing quote must be the same character as the opening one, so a value in
            // double quotes may hold single ones.
            const size_t close = text.find(text[open], open + 1);
            if (close == std::string_view::npos) return tags;
            tag.attributes.push_back({name, text.substr(open + 1, close - open - 1), i, close + 1});
            i = close + 1;
        }
        // When the text runs out before '>', one past the position would lie beyond the text, and
        // the substr from tag.end in Rasterize would throw.
        tag.end = std::min(i + 1, text.size());
        tags.push_back(std::move(tag));
    }
    return tags;
}

// A length of the root in pixels: a plain number or one in px; nullopt for
// anything else (nanosvg then falls back to the viewBox as well).
std::optional<double> PixelLength(std::string_view v) {
    while (!v.empty() && Space(v.front())) v.remove_prefix(1);
    while (!v.empty() && Space(v.back())) v.remove_suffix(1);
    if (v.size() > 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
    const std::optional<double> value = DoubleFromText(v);
    // Zero and negative lengths count as not given, so IntrinsicSize can take that side from the
    // viewBox.
    if (!value || *value <= 0) return std::nullopt;
    return value;
}

// Reads a list parted by spaces or commas: "0 0 40,30" gives 0, 0, 40 and 30. It stops at the
// first piece that does not parse and returns what came before it, so callers check the count.
std::vector<double> Numbers(std::string_view v) {
    std::vector<double> numbers;
    size_t i = 0;
    while (i < v.size()) {
        if (Space(v[i]) || v[i] == ',') {
            ++i;
            continue;
        }
        // A number: a sign, then digits, a point, an exponent (with its own
        // sign); "10-5" is two numbers.
        size_t end = i;
        if (end < v.size() && (v[end] == '-' || v[end] == '+')) ++end;
        while (end < v.size()) {
            const char c = v[end];
            // A leading sign was stepped over above, so a sign met here has a character of the
            // same number before it and end - 1 stays in range. "1e-3" is thus read as one number.
            const bool exponentSign =
                (c == '-' || c == '+') && (v[end - 1] == 'e' || v[end - 1] == 'E');
            // isdigit is undefined for negative values, which a plain char can hold for non-ASCII
            // bytes, hence the cast.
            if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'e' ||
                  c == 'E' || exponentSign))
                break;
            ++end;
        }
        const std::optional<double> value = DoubleFromText(v.substr(i, end - i));
        if (!value) break;
        numbers.push_back(*value);
        i = end;
    }
    return numbers;
}

bool OneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// The first opening svg tag decides, and nested ones are not looked at. Each side falls back on
// its own: width="64px" with no height and viewBox="0 0 40 30" gives 64 by 30. A viewBox counts
// only with four numbers and a positive width and height.
std::optional<SdlSvgRasterizer::Size> SdlSvgRasterizer::IntrinsicSize(std::string_view svg) {
    for (const Tag& tag : Tags(svg)) {
        if (tag.closing || tag.name != "svg") continue;
        std::optional<double> w, h;
        if (auto v = tag.Get("width")) w = PixelLength(*v);
        if (auto v = tag.Get("height")) h = PixelLength(*v);
        if (auto box = tag.Get("viewBox")) {
            const std::vector<double> n = Numbers(*box);
            if (n.size() == 4 && n[2] > 0 && n[3] > 0) {
                if (!w) w = n[2];
                if (!h) h = n[3];
            }
        }
        if (w && h) return Size{*w, *h};
        return std::nullopt;
    }
    return std::nullopt;
}

bool SdlSvgRasterizer::Rasterize(std::string_view svg, int width, int height,
                                 std::vector<uint32_t>& out, std::string& error) {
    if (width < 1 || height < 1) {
        error = "asked for no pixels";
        return false;
    }
    // The loader keeps the picture's aspect and leaves the side that does
    // not fit exactly part-covered (a faint seam along a backdrop's edge).
    // The document is given the very size asked for, stretched to it as the
    // raster is stretched to its place on the screen: it fills every pixel.
    std::string sized;
    for (const Tag& tag : Tags(svg)) {
        if (tag.closing || tag.name != "svg") continue;
        // What stands before the root, such as an XML declaration, is carried over unchanged.
        sized.append(svg.substr(0, tag.begin)).append("<svg");
        // These three are written anew below; copying the old ones too would give the root the
        // same attribute twice.
        for (const Attribute& a : tag.attributes)
            if (!OneOf(a.name, {"width", "height", "preserveAspectRatio"}))
                sized.append(" ").append(svg.substr(a.begin, a.end - a.begin));
        if (!tag.Get("viewBox")) {
            // Its own size in user units becomes the box that is stretched.
            const auto own = IntrinsicSize(svg);
            if (!own) break;
            char box[96];
            // A root of width="40" height="30" asked for at 80 by 60 becomes viewBox="0 0 40 30"
            // width="80" height="60", so its contents are drawn at twice the size.
            std::snprintf(box, sizeof box, " viewBox=\"0 0 %.9g %.9g\"", own->width, own->height);
            sized.append(box);
        }
        sized.append(" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
                     "\" preserveAspectRatio=\"none\"");
        // A self-closing root must stay so, as no closing tag follows it. The break after this
        // leaves nested svg elements as they were.
        sized.append(tag.selfClosing ? "/>" : ">").append(svg.substr(tag.end));
        break;
    }
    if (sized.empty()) {
        error = "no <svg> element with a size";
        return false;
    }
    // The stream reads from the string's own memory without copying it, so the string must stay
    // alive and unchanged until the stream is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    // The loader leaves the stream open, so it is closed here, ahead of the check, for success and
    // failure alike.
    SDL_RWclose(rw);
    if (!surface) {
        error = IMG_GetError();
        return false;
    }
    // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any byte order, which the
    // indexing of src below relies on.
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        // The old surface is freed before the result is checked, so a failed conversion does not
        // leak it.
        SDL_FreeSurface(surface);
        if (!converted) {
            error = SDL_GetError();
            return false;
        }
        surface = converted;
    }
    // Should the loader still round a side up, that sliver is cut; a
    // missing one is left clear.
    out.assign(static_cast<size_t>(width) * height, 0);
    const int rows = std::min(height, surface->h), cols = std::min(width, surface->w);
    for (int y = 0; y < rows; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad its rows; the output has
        // no padding and steps by width.
        const auto* src =
            static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        uint32_t* dst = out.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < cols; ++x, src += 4) {
            // Straight alpha already; a clear pixel's colour (nanosvg bleeds
            // its neighbours' into it) is dropped, so one that is clear all
            // over reads as one colour.
            const uint32_t a = src[3];
            // Packs the bytes as ARGB: red 255, green 128, blue 0, alpha 255 becomes 0xFFFF8000.
            dst[x] = a == 0
                         ? 0
                         : (a << 24) | (uint32_t{src[0]} << 16) | (uint32_t{src[1]} << 8) | src[2];
        }
    }
    SDL_FreeSurface(surface);
    return true;
}

// Works in two passes, gradients first, because a shape may refer to a gradient that is defined
// after it. Findings keep the order they were met in, and a repeated one is listed once.
std::vector<std::string> SdlSvgRasterizer::UnsupportedFeatures(std::string_view svg) {
    std::vector<std::string> found;
    auto add = [&found](std::string what) {
        if (std::find(found.begin(), found.end(), what) == found.end())
            found.push_back(std::move(what));
    };
    // The map below points into this vector, so it has to outlive the map and must not grow.
    const std::vector<Tag> tags = Tags(svg);
    // Gradients in bounding-box units, by id.
    std::unordered_map<std::string_view, const Tag*> boxGradients;
    for (const Tag& tag : tags) {
        if (tag.closing || (tag.name != "linearGradient" && tag.name != "radialGradient")) continue;
        const auto units = tag.Get("gradientUnits");
        // A gradient without gradientUnits uses bounding-box units by SVG's default, so it is
        // checked too.
        if (units && *units == "userSpaceOnUse") continue;
        const std::string_view id = tag.Get("id").value_or("");
        boxGradients[id] = &tag;
        if (tag.Get("href") || tag.Get("xlink:href"))
            add("gradient '" + std::string(id) + "' takes its stops from another");
        for (const char* key : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}) {
            const auto v = tag.Get(key);
            // A missing coordinate passes; an empty one or a plain "0" is reported, "38%" is not.
            if (v && (v->empty() || v->back() != '%'))
                add("gradient '" + std::string(id) + "' " + key + "=\"" + std::string(*v) +
                    "\" is not a percentage");
        }
    }
    // Whether each open group turns what it holds.
    std::vector<bool> turnedGroups;
    // Moving and scaling do not count as turning: just these three words are looked for in the
    // transform.
    auto turns = [](const Tag& tag) {
        const std::string_view t = tag.Get("transform").value_or("");
        return t.find("rotate") != t.npos || t.find("matrix") != t.npos || t.find("skew") != t.npos;
    };
    for (const Tag& tag : tags) {
        if (tag.closing) {
            // The check for empty keeps a stray closing tag from popping nothing.
            if (tag.name == "g" && !turnedGroups.empty()) turnedGroups.pop_back();
            continue;
        }
        if (OneOf(tag.name, {"clipPath", "mask", "pattern", "filter", "marker", "text", "image",
                             "use", "symbol", "foreignObject", "style", "switch"}))
            add(std::string(tag.name));
        for (const Attribute& a : tag.attributes) {
            if (OneOf(a.name, {"clip-path", "mask", "filter", "marker-start", "marker-mid",
                               "marker-end", "class", "stroke-dasharray"}))
                add(std::string(a.name) + " attribute");
        }
        if (tag.name == "g" && tag.Get("opacity")) add("opacity on a group");
        const bool turned = turns(tag) || std::find(turnedGroups.begin(), turnedGroups.end(),
                                                    true) != turnedGroups.end();
        // A self-closing group has no closing tag to pop its entry, so pushing one would put the
        // stack out of step with the groups around it.
        if (tag.name == "g" && !tag.selfClosing) {
            // Just the group's own turn is stored; a shape inside finds turns further out by
            // searching the whole stack.
            turnedGroups.push_back(turns(tag));
            continue;
        }
        for (const char* paint : {"fill", "stroke"}) {
            const std::string_view v = tag.Get(paint).value_or("");
            if (v.substr(0, 5) != "url(#" || v.back() != ')') continue;
            // Cuts off the five characters of "url(#" and the final ")": "url(#shade)" has 11
            // characters, so 5 are taken from offset 5, "shade".
            const std::string_view id = v.substr(5, v.size() - 6);
            const auto g = boxGradients.find(id);
            if (g == boxGradients.end()) continue;
            if (turned)
                add("gradient '" + std::string(id) + "' in box units on a turned " +
                    std::string(tag.name));
            // Round in nanosvg, an ellipse in librsvg.
            if (g->second->name != "radialGradient") continue;
            // Both stay 0 for other shapes, so the test below passes them over.
            double w = 0, h = 0;
            auto number = [&tag](const char* key) {
                const std::vector<double> n = Numbers(tag.Get(key).value_or(""));
                return n.empty() ? 0.0 : n.front();
            };
            if (tag.name == "ellipse") {
                w = number("rx");
                h = number("ry");
            } else if (tag.name == "rect") {
                w = number("width");
                h = number("height");
            }
            // Up to two percent off square is let through: 100 by 101 differs by about 0.01 and
            // passes, 100 by 90 by about 0.11 and is reported. An ellipse's radii have the same
            // ratio as its box.
            if (w > 0 && h > 0 && std::abs(w / h - 1) > 0.02)
                add("radial gradient '" + std::string(id) + "' in box units on a " +
                    std::string(tag.name) + " that is not square");
        }
    }
    return found;
}

}  // namespace hp
