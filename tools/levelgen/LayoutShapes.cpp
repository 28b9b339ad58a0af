// The shape families. Each draws with |u| (columns from the middle) and the
// depth below the top row, so every shape is its own mirror image.
#include <algorithm>
#include <vector>

#include "Layout.hpp"

namespace levelgen::layout_detail {

namespace {

constexpr double W = kHalfWidth;

// Flat at the top, bottom corners cut by `cut` rows.
bool InRectangle(double au, double depth, double D, double cut) {
    // With `cut` at 2 the limit is 3.6 in the bottom row, 4.6 one row up and the full 5.6 above
    // that.
    return au <= W - std::max(0.0, cut - (D - depth));
}

void Rows(Layout& layout, double D, Rng& rng) {
    const int thickness = rng.Between(2, 3);
    const int period = thickness + 1;
    // Depth D must not fall in the gap that ends each period: with D = 8 and two-row bands, 8 % 3
    // is 2, the gap, so phase becomes 1 and 9 % 3 is 0.
    int phase = 0;  // so that the bottom row is a full band
    while ((static_cast<int>(D) + phase) % period >= thickness) ++phase;
    // The spine crosses the gap rows and ties each band to the one above; without it or the sides,
    // the lower bands would hang from nothing and MakeLayout would drop them.
    const double spine = rng.Chance(0.5) ? 0.6 : 1.2;
    const bool sides = rng.Chance(0.5);
    Fill(layout.cells, [&](double au, double depth) {
        const bool band = (static_cast<int>(depth) + phase) % period < thickness;
        return band || au < spine || (sides && au > 4.4);
    });
    if (rng.Chance(0.6)) {
        layout.style.blocks = true;
        layout.style.blockWidth = rng.Between(2.0, 3.0);
        layout.style.blockHeight = period;
        layout.style.phase = phase;
    }
}

void Pyramid(Layout& layout, double D, Rng& rng) {
    const double apex = rng.Between(1.3, 2.6);
    Fill(layout.cells,
         [&](double au, double depth) { return au <= apex + (W - apex) * depth / D; });
}

void Funnel(Layout& layout, double D, Rng& rng) {
    // At least 0.6, because the bottom row is an even one whose nearest cells lie 0.5 from the
    // middle; a tip under 0.5 would leave it empty.
    const double tip = rng.Between(0.6, 1.8);
    Fill(layout.cells, [&](double au, double depth) { return au <= W - (W - tip) * depth / D; });
}

void Diamond(Layout& layout, double D, Rng& rng) {
    const double middle = D * rng.Between(0.4, 0.6);
    const double tip = rng.Between(0.7, 1.5);
    const double wide = rng.Between(4.6, W);
    Fill(layout.cells, [&](double au, double depth) {
        const double t = depth <= middle ? depth / middle : (D - depth) / (D - middle);
        return au <= tip + (wide - tip) * t;
    });
}

void Heart(Layout& layout, double D, Rng& rng) {
    const double r = std::clamp(1.6 + 0.2 * D, 2.4, 3.2);
    const double cx = rng.Between(2.2, 2.7);
    const double cy = r * 0.5 / kRowPitch;
    const bool notch = D >= 8;
    Fill(layout.cells, [&](double au, double depth) {
        if (notch && depth < 1 && au < 0.9) return false;  // the dip between the lobes
        const double dx = au - cx, dy = (depth - cy) * kRowPitch;
        const bool lobe = dx * dx + dy * dy <= r * r;
        // The edge narrows from cx + r + 0.6 at the lobe centres to 0.6 in the bottom row, which
        // still takes in the two cells at 0.5.
        const bool point = depth >= cy && au <= (cx + r) * (D - depth) / (D - cy) + 0.6;
        return lobe || point;
    });
}

// Pillars hanging from a ceiling; `lengths` in rows, the longest reaching the bottom.
void Pillars(Layout& layout, const std::vector<double>& centres, const std::vector<double>& lengths,
             double width, double ceiling) {
    Fill(layout.cells, [&](double au, double depth) {
        if (depth < ceiling) return true;
        // `width` is half a pillar's width. At 0.8, a pillar centred on 3.0 takes the cells at 2.5
        // and 3.5 in even rows and the one at 3 in odd rows, so it has no break.
        for (size_t i = 0; i < centres.size(); ++i)
            if (std::abs(au - centres[i]) < width && depth <= lengths[i]) return true;
        return false;
    });
}

// Distances from the middle, so a centre other than 0 stands for a pair: {0, 3.0} draws three
// pillars and {1.5, 4.5} draws four.
std::vector<double> PillarCentres(Rng& rng) {
    static const std::vector<std::vector<double>> patterns = {
        {0, 3.0}, {1.5, 4.5}, {0, 2.5, 5.0}, {1.0, 4.0}, {0, 3.0, 5.5}, {2.0, 5.0}};
    return rng.Pick(patterns);
}

void Columns(Layout& layout, double D, Rng& rng) {
    const std::vector<double> centres = PillarCentres(rng);
    std::vector<double> lengths;
    for (size_t i = 0; i < centres.size(); ++i) lengths.push_back(D * rng.Between(0.55, 1.0));
    // One random pillar gets the full depth, since the others may all stop short and MakeLayout
    // rejects a shape that misses the bottom row.
    lengths[rng.Below(static_cast<int>(lengths.size()))] = D;
    Pillars(layout, centres, lengths, rng.Chance(0.5) ? 0.8 : 1.3, rng.Between(1, 2));
}

void Comb(Layout& layout, double D, Rng& rng) {
    const std::vector<double> centres = PillarCentres(rng);
    const int profile = rng.Below(3);  // longer outside, longer inside, alternating
    std::vector<double> lengths;
    double longest = 0;
    for (size_t i = 0; i < centres.size(); ++i) {
        const double t = centres[i] / W;
        const double l = profile == 0   ? 0.5 + 0.5 * t
                         : profile == 1 ? 1 - 0.5 * t
                                        : (i % 2 ? 0.6 : 1);
        lengths.push_back(l);
        longest = std::max(longest, l);
    }
    // Scales the shares so that the greatest stands for the full depth: centres 0 and 3.0 with
    // profile 0 give 0.5 and about 0.77, hence about 0.65 D and D.
    for (double& l : lengths) l = D * l / longest;
    Pillars(layout, centres, lengths, rng.Chance(0.5) ? 0.8 : 1.3, rng.Between(2, 3));
}

// The top part of the board; the islands hang in the rows below it, one
// empty row apart.
void CloudIslands(Layout& layout, double D, Rng& rng, int& cloudDepth) {
    // A depth set by pinned islands is kept; otherwise the choice goes back to the caller, which
    // hangs its islands there. With D = 10 the clouds lie at depth 8, with two rows left for
    // hanging bubbles; the body ends at depth 6 and depth 7 stays empty.
    if (cloudDepth < 0) cloudDepth = static_cast<int>(D) - (D >= 8 ? 2 : 1);
    const double bottom = cloudDepth - 2;
    const bool scallop = rng.Chance(0.5);
    Fill(layout.cells,
         [&](double au, double depth) { return depth <= bottom - (scallop && au > 4.4 ? 1 : 0); });
}

void MetalWall(Layout& layout, double D, Rng& rng) {
    const double cut = rng.Between(0, 2);
    Fill(layout.cells, [&](double au, double depth) { return InRectangle(au, depth, D, cut); });
    const int walls = D >= 14 ? 2 : 1;
    const int gaps = rng.Below(3);  // in the middle, at the sides, or both
    const Geometry& g = layout.cells.geometry();
    // Walls split the depth evenly, rounded to the nearest row: one wall with D = 8 lies at depth
    // 4, two with D = 14 at depths 5 and 9.
    for (int k = 1; k <= walls; ++k) {
        const int depth =
            std::clamp(static_cast<int>(D * k / (walls + 1) + 0.5), 2, static_cast<int>(D) - 1);
        for (Cell c : g.Cells()) {
            if (g.Depth(c) != depth || !layout.cells.Has(c)) continue;
            const double au = std::abs(Geometry::U(c));
            const bool middleGap = au < 1.2 && gaps != 1;
            const bool sideGap = au >= 3.4 && au <= 5.1 && gaps != 0;
            if (!middleGap && !sideGap) layout.wall.push_back(c);
        }
    }
}

double RingDistance(double au, double depth, double cx, double cy) {
    const double dx = au - cx, dy = (depth - cy) * kRowPitch;
    return std::sqrt(dx * dx + dy * dy);
}

void Rings(Layout& layout, double D, Rng& rng) {
    // Thick enough that a ring holds work around its babies.
    const double t = rng.Between(1.9, 2.6);
    if (D <= 10 && rng.Chance(0.5)) {
        // Two rings side by side, meeting in the middle, with drips below.
        const double r = rng.Between(2.5, 2.9);
        // Each outer circle comes within 0.1 columns of the middle, so the ring meets its mirror
        // image; its top edge lies 0.3 rows above the top row, which therefore cuts the ring and
        // holds it.
        const double cx = r - 0.1, cy = r / kRowPitch - 0.3;
        const double bottom = cy + (r - t) / kRowPitch;
        Fill(layout.cells, [&](double au, double depth) {
            if (std::abs(RingDistance(au, depth, cx, cy) - (r - t / 2)) <= t / 2) return true;
            return std::abs(au - cx) < 0.8 && depth >= bottom;
        });
        return;
    }
    // A chain of rings down the middle.
    const double r = D <= 12 ? std::min(5.4, D * kRowPitch / 2 + 0.5) : rng.Between(3.8, 5.0);
    // Rings follow while their top edge is still on the board, each overlapping the last by 0.8 of
    // the thickness to stay joined. The first one always qualifies, so centres.back() is valid.
    std::vector<double> centres;
    for (double cy = r / kRowPitch - 0.3; cy - r / kRowPitch <= D;
         cy += (2 * r - t * 0.8) / kRowPitch)
        centres.push_back(cy);
    // The drip starts at the last ring's inner edge, so it overlaps the ring and carries the shape
    // to the bottom row when that ring ends above it.
    const double dripFrom = centres.back() + (r - t) / kRowPitch;
    Fill(layout.cells, [&](double au, double depth) {
        for (double cy : centres)
            if (std::abs(RingDistance(au, depth, 0, cy) - (r - t / 2)) <= t / 2) return true;
        return au < 0.8 && depth >= dripFrom;
    });
}

void Zigzag(Layout& layout, double D, Rng& rng) {
    (void)D;
    const double slope = rng.Between(0.5, 0.9);
    const int period = rng.Between(3, 4);
    const double phase = rng.Between(0.0, static_cast<double>(period));
    Fill(layout.cells, [&](double au, double depth) {
        const double line = depth - slope * au + phase;
        // The remainder taken with floor is not negative even where `line` is, as it can be near
        // the top at the sides: -2.5 with period 3 gives 0.5, a gap.
        const bool gap = line - period * std::floor(line / period) < 1.0;
        return !gap || au < 0.8 || au > 4.9;
    });
    layout.style.blocks = true;
    layout.style.blockWidth = rng.Between(2.0, 3.0);
    layout.style.blockHeight = period;
    // Gaps sink by `slope` rows per column outwards, while slant counts a rise, hence the minus
    // sign.
    layout.style.slant = -slope;
    layout.style.phase = phase;
}

void Checkerboard(Layout& layout, double D, Rng& rng) {
    const double cut = rng.Between(0, 2);
    Fill(layout.cells, [&](double au, double depth) { return InRectangle(au, depth, D, cut); });
    static const std::vector<double> widths = {1.5, 2.0, 3.0};
    layout.style.blocks = true;
    layout.style.blockWidth = rng.Pick(widths);
    layout.style.blockHeight = rng.Between(1, 2);
}

void Hourglass(Layout& layout, double D, Rng& rng) {
    const double waist = D * rng.Between(0.4, 0.6);
    const double narrow = rng.Between(0.9, 1.7);
    // Dividing by the longer side lets the end farther from the waist reach W: with D = 10, waist
    // 4 and narrow 1.1, the limit is 5.6 at the bottom and 4.1 at the top.
    const double span = std::max(waist, D - waist);
    Fill(layout.cells, [&](double au, double depth) {
        return au <= narrow + (W - narrow) * std::abs(depth - waist) / span;
    });
}

void Wave(Layout& layout, double D, Rng& rng) {
    const double amplitude = rng.Between(1.5, std::min(4.0, D * 0.45));
    const double frequency = rng.Between(0.12, 0.22);
    // At 0.0 the lower edge hangs lowest in the middle, at 0.5 it is highest there.
    const double phase = rng.Chance(0.5) ? 0.0 : 0.5;
    Fill(layout.cells, [&](double au, double depth) {
        // Half a row of slack so the lowest point of the wave reaches the bottom row.
        return depth <= D - amplitude * Bump(au * frequency + phase) + 0.5;
    });
}

void Arch(Layout& layout, double D, Rng& rng) {
    const double band = rng.Between(2, 4);
    const double rx = rng.Between(2.6, 4.2);
    // Puts the top of the opening half a row below the band, as the ellipse is centred one row
    // under the board: with D = 10 and band 3, ry is 7.5 and the opening starts at depth 3.5.
    const double ry = D + 0.5 - band;
    Fill(layout.cells, [&](double au, double depth) {
        const double dx = au / rx, dy = (D + 1 - depth) / ry;
        return depth <= band || dx * dx + dy * dy >= 1;
    });
}

void Butterfly(Layout& layout, double D, Rng& rng) {
    const double upperX = rng.Between(2.8, 3.2), lowerX = rng.Between(2.2, 2.6);
    Fill(layout.cells, [&](double au, double depth) {
        if (depth < 1 || (au < 0.8 && depth <= D * 0.85)) return true;
        const double ux = (au - upperX) / 2.6, uy = (depth - D * 0.35) / (D * 0.33);
        // The lower wing extends to 1.02 D, so it meets the bottom row although the body stops at
        // 0.85 D; it starts at 0.54 D, overlapping the upper wing, which ends at 0.68 D.
        const double lx = (au - lowerX) / 2.1, ly = (depth - D * 0.78) / (D * 0.24);
        return ux * ux + uy * uy <= 1 || lx * lx + ly * ly <= 1;
    });
}

}  // namespace

// `islandCloudDepth` is read and set only for the cloud islands. A board too low for its family is
// turned down before anything is drawn, leaving the layout unchanged.
bool BuildShape(Family family, Layout& layout, Rng& rng, int& islandCloudDepth) {
    const double D = layout.cells.geometry().MapSizeY();
    switch (family) {
        case Family::Rows:
            Rows(layout, D, rng);
            break;
        case Family::Pyramid:
            Pyramid(layout, D, rng);
            break;
        case Family::Funnel:
            Funnel(layout, D, rng);
            break;
        case Family::Diamond:
            Diamond(layout, D, rng);
            break;
        case Family::Heart:
            Heart(layout, D, rng);
            break;
        case Family::Columns:
            Columns(layout, D, rng);
            break;
        case Family::CloudIslands:
            if (D < 6) return false;
            CloudIslands(layout, D, rng, islandCloudDepth);
            break;
        case Family::MetalWall:
            MetalWall(layout, D, rng);
            break;
        case Family::Rings:
            Rings(layout, D, rng);
            break;
        case Family::Zigzag:
            Zigzag(layout, D, rng);
            break;
        case Family::Letter:
            if (D < 8) return false;
            BuildLetter(layout, rng);
            break;
        case Family::Checkerboard:
            Checkerboard(layout, D, rng);
            break;
        case Family::Hourglass:
            Hourglass(layout, D, rng);
            break;
        case Family::Wave:
            Wave(layout, D, rng);
            break;
        case Family::Comb:
            Comb(layout, D, rng);
            break;
        case Family::Arch:
            Arch(layout, D, rng);
            break;
        case Family::Butterfly:
            Butterfly(layout, D, rng);
            break;
    }
    return true;
}

}  // namespace levelgen::layout_detail
