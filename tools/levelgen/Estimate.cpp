#include "Estimate.hpp"

#include <algorithm>
#include <map>

#include "BoardCheck.hpp"
#include "Colouring.hpp"
#include "Pieces.hpp"
#include "leveldata/BubbleKinds.hpp"
#include "leveldata/Const.hpp"

namespace levelgen {

namespace {

// Extra shots a piece tends to cost (or save).
double ShotCost(const Piece& p) {
    double cost = 0;
    cost += leveldata::KindOf(p.type).extraShots;
    cost += leveldata::FigureOf(p.sub).extraShots;
    return cost;
}

int RoundTo100(double v) {
    return static_cast<int>(v / 100 + 0.5) * 100;
}

}  // namespace

ShotEstimate EstimateShots(const Board& board, const LevelPlan& plan) {
    const std::vector<Cell> cells = board.Occupied();
    double costs = 0;
    for (Cell c : cells) costs += ShotCost(board.At(c));
    const double groups = static_cast<double>(ColourGroups(board).size());
    // About half the groups need a shot of their own; the rest fall with them.
    const double needed =
        0.45 * groups + static_cast<double>(plan.palette.size()) + costs + 0.4 * plan.babies + 2;
    const double slack = 1.55 - 0.45 * plan.hardness;

    ShotEstimate e;
    e.moves = std::max(8, static_cast<int>(needed * slack + 0.5) - 10);
    e.totalShots = e.moves + 10;

    // Pops score 30 and up, falls 60 plus 100 a step of the drop streak,
    // babies 510 and up, and every shot left at the end 500.
    const double n = static_cast<double>(cells.size());
    const double score = 0.4 * n * 50 + 0.6 * n * 170 + 600.0 * plan.babies;
    const double spare = std::max(0.0, e.totalShots - needed);
    e.stars[0] = RoundTo100(0.5 * score);
    e.stars[1] = std::max(e.stars[0] + 200, RoundTo100(0.8 * score + 150 * spare));
    e.stars[2] = std::max(e.stars[1] + 300, RoundTo100(1.05 * score + 300 * spare));
    return e;
}

int LanternFillStep(const LevelPlan& plan, int totalShots) {
    if (plan.lanterns.empty()) return 0;
    // A shot feeds a lantern when it pops or drops that colour (a drop often
    // holds several colours): more often with fewer colours. A step of s
    // fills the lantern by s + 0.05; aim at three fills.
    const double share = std::min(0.9, 2.0 / static_cast<double>(plan.palette.size()));
    const double shotsPerFill = totalShots * share / 3.0;
    const double step = 1.0 / shotsPerFill - 0.05;
    const int hundredths = static_cast<int>(step * 20 + 0.5) * 5;
    return std::clamp(hundredths, 10, 35);
}

std::pair<int, int> ForcedColours(const Board& board, const LevelPlan& plan, int pinned) {
    const CellSet open = OpenRegion(board);
    std::map<int, double> weight;
    for (int c : plan.palette) weight[c] = 0;
    for (Cell c : board.Occupied()) {
        const Piece& p = board.At(c);
        if (!Const::isNormal(p.type)) continue;
        const bool exposed = IsExposed(open, c);
        if (c.y <= 2) weight[p.type] += exposed ? 2 : 1;
        if (exposed) weight[p.type] += 0.5;
    }
    auto best = [&](int except) {
        int pick = -1;
        double most = -1;
        for (int c : plan.palette)
            if (c != except && weight[c] > most) {
                most = weight[c];
                pick = c;
            }
        return pick;
    };
    const int first = pinned >= 0 ? pinned : best(-1);
    int second = best(first);
    if (second < 0) second = first;
    return {first, second};
}

std::string GiftTable(const LevelPlan& plan) {
    auto entry = [](int first, int second) {
        return std::to_string(first) + "|" + std::to_string(second) + "|1";
    };
    auto join = [](const std::vector<std::string>& parts) {
        std::string s;
        for (const std::string& p : parts) s += (s.empty() ? "" : ",") + p;
        return s;
    };
    std::vector<std::string> elements, colours, plus, fills;
    for (int e = Const::FireBall; e <= Const::SunBall; ++e) elements.push_back(entry(e, -1));
    for (int c : plan.palette) colours.push_back(entry(c, -1));
    for (size_t i = 0; i < plan.palette.size() && i < 2; ++i)
        plus.push_back(entry(Const::Plus, plan.palette[i]));
    for (int c : plan.lanterns) fills.push_back(entry(Const::LanternFill, c));
    if (fills.empty()) fills = colours;
    return join(elements) + ":" + join(colours) + ":" + join(plus) + ":" + join(fills);
}

}  // namespace levelgen
