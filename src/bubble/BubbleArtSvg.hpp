#pragma once
// Small helpers shared by the placeholder picture sources (BubbleArt*.cpp).
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace bubble_art {

using Pictures = std::vector<std::pair<std::string, std::string>>;

inline std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

inline std::string Doc(const std::string& body, const std::string& defs = {}) {
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">";
    if (!defs.empty()) s += "<defs>" + defs + "</defs>";
    return s + body + "</svg>";
}

// Points of a star centred on (cx, cy), first point straight up.
inline std::string StarPoints(double cx, double cy, int points, double outer, double inner,
                              double turnDegrees = 0) {
    std::string s;
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double a = (turnDegrees - 90 + 180.0 * i / points) * 3.14159265358979 / 180;
        if (!s.empty()) s += ' ';
        s += Num(cx + r * std::cos(a)) + "," + Num(cy + r * std::sin(a));
    }
    return s;
}

// A shaded disc (the "shade" gradient) with a highlight, the body of most bubbles.
inline std::string Disc(const std::string& dark, double opacity = 1) {
    return "<circle cx=\"50\" cy=\"50\" r=\"46\" fill=\"url(#shade)\" fill-opacity=\"" +
           Num(opacity) + "\" stroke=\"" + dark +
           "\" stroke-width=\"3\"/>"
           "<ellipse cx=\"35\" cy=\"29\" rx=\"13\" ry=\"7\" fill=\"#ffffff\" fill-opacity=\"0.55\" "
           "transform=\"rotate(-35 35 29)\"/>";
}

inline std::string Shade(const std::string& light, const std::string& base,
                         const std::string& dark) {
    return "<radialGradient id=\"shade\" cx=\"0.38\" cy=\"0.32\" r=\"0.72\">"
           "<stop offset=\"0\" stop-color=\"" +
           light +
           "\"/>"
           "<stop offset=\"0.65\" stop-color=\"" +
           base +
           "\"/>"
           "<stop offset=\"1\" stop-color=\"" +
           dark + "\"/></radialGradient>";
}

// A whole bubble document: shaded disc plus a mark drawn over it.
inline std::string BubbleDoc(const std::string& light, const std::string& base,
                             const std::string& dark, const std::string& mark, double opacity = 1) {
    return Doc(Disc(dark, opacity) + mark, Shade(light, base, dark));
}

// A line drawn twice, dark under light, so it reads on any colour.
inline std::string OutlinedPath(const std::string& d, const std::string& fg, const std::string& bg,
                                double width) {
    return "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + bg + "\" stroke-width=\"" +
           Num(width + 4) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>" +
           "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + fg + "\" stroke-width=\"" +
           Num(width) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
}

// Puffs of a cloud: outlines first, fills over them, so only the outer edge shows.
inline std::string Puffs(const std::vector<std::vector<double>>& circles, const std::string& fill,
                         const std::string& edge, double opacity = 1) {
    std::string under = "<g fill=\"" + edge + "\" fill-opacity=\"" + Num(opacity) + "\">";
    std::string over = "<g fill=\"" + fill + "\" fill-opacity=\"" + Num(opacity) + "\">";
    for (const auto& c : circles) {
        under += "<circle cx=\"" + Num(c[0]) + "\" cy=\"" + Num(c[1]) + "\" r=\"" + Num(c[2] + 3) +
                 "\"/>";
        over +=
            "<circle cx=\"" + Num(c[0]) + "\" cy=\"" + Num(c[1]) + "\" r=\"" + Num(c[2]) + "\"/>";
    }
    return under + "</g>" + over + "</g>";
}

void AddBubblePictures(Pictures& out);
void AddSpecialPictures(Pictures& out);
void AddEffectPictures(Pictures& out);

}  // namespace bubble_art
