/*
 * Turns a seed into the finished set of level files, with a report line and a preview for each,
 * the tutorial list and a summary. Levels are built strictly in plan order, because each one
 * depends on what the earlier ones became: the signatures already taken and the board families
 * really drawn. A level may leave its planned family for a fallback, so the limits on repeats and
 * on a family's share are worked out from drawn families behind and planned ones ahead. The first
 * level or check that fails ends the run.
 */
#include "Generate.hpp"

#include <algorithm>
#include <array>
#include <set>

#include "LevelBuild.hpp"
#include "Preview.hpp"
#include "Tutorials.hpp"
#include "Writer.hpp"

namespace levelgen {

namespace {

// The fewest levels each kind must appear in; GenerateAll can check it only once all levels are
// built.
constexpr int kLevelsPerKind = 8;

std::string ReportLine(const LevelPlan& plan, const BuiltLevel& built) {
    std::string kinds;
    for (Kind k : built.kinds) kinds += (kinds.empty() ? "" : ", ") + std::string(InfoOf(k).name);
    const char* tooth = plan.tooth == Tooth::Hard   ? " hard"
                        : plan.tooth == Tooth::Easy ? " easy"
                                                    : "";
    // Starts at 0, so a level without bubbles reads "rows 0-0".
    int top = 0;
    for (const BubbleEntry& b : built.file.bubbles) top = std::max(top, b.y);
    // Left out when no playouts were run. With 7 wins in 10 playouts and a median of 32 it reads
    // ", person 7/10 in 32".
    const std::string person =
        built.person.playouts == 0
            ? std::string()
            : ", person " + std::to_string(built.person.wins) + "/" +
                  std::to_string(built.person.playouts) + " in " +
                  std::to_string(built.person.medianShots);
    // Palette and babies are read from the plan inside the built level, while level number, tooth
    // and lanterns come from the plan passed in.
    return "level " + std::to_string(plan.level) + tooth + ": " + FamilyName(built.family) +
           ", rows 0-" + std::to_string(top) + ", " + std::to_string(built.file.bubbles.size()) +
           " bubbles, " + std::to_string(built.plan.palette.size()) + " colours, " +
           std::to_string(built.plan.babies) + " babies, " + std::to_string(plan.lanterns.size()) +
           " lanterns, shots " + std::to_string(built.file.moves) + "+10, effort " +
           std::to_string(built.effort.cost) + "/" + std::to_string(built.effort.narrowest) +
           person + (kinds.empty() ? "" : "; " + kinds);
}

// The window reaches this far both back over drawn levels and ahead over planned ones. The error
// text in GenerateAll spells the number out as "three", so change them together.
constexpr int kRecentFamilies = 3;

bool RepeatsRecent(const std::vector<Family>& built, Family family) {
    const size_t n = built.size();
    // Stopping at n keeps the unsigned n - k from wrapping while fewer than three levels are
    // drawn.
    for (size_t k = 1; k <= kRecentFamilies && k <= n; ++k)
        if (built[n - k] == family) return true;
    return false;
}

// Levels a family shapes: those drawn in it so far and those planned in it
// after level `index`.
int FamilyShare(const std::vector<LevelPlan>& plans, const std::vector<Family>& built,
                size_t index, Family family) {
    // Level `index` counts only once its family is in `built`. With A, B, C drawn, and one A
    // planned after level 3, A's share is 2 before level 3 is added and 3 if it is drawn in A.
    int n = static_cast<int>(std::count(built.begin(), built.end(), family));
    for (size_t k = index + 1; k < plans.size(); ++k) n += plans[k].family == family;
    return n;
}

// The families a level may fall back to, the least used first: those that fit
// it, that neither the three levels before it were drawn in nor the three
// after it are planned in, whose walls or islands its kinds allow, and that
// with it would still shape no more than kMostLevelsPerFamily levels.
std::vector<Family> FallbacksFor(const std::vector<LevelPlan>& plans,
                                 const std::vector<Family>& built, size_t index) {
    const LevelPlan& plan = plans[index];
    std::vector<std::pair<int, Family>> candidates;
    for (int f = 0; f < kFamilyCount; ++f) {
        const Family family = static_cast<Family>(f);
        if (family == plan.family || !FamilyFits(plan, family) || RepeatsRecent(built, family))
            continue;
        if (family == Family::MetalWall && !plan.Uses(Kind::Metal)) continue;
        if (family == Family::CloudIslands && !plan.Uses(Kind::Cloud)) continue;
        // GenerateAll tests for repeats only on a level that left its plan, so a clash with a
        // planned family still to come has to be ruled out here.
        bool planned = false;
        for (size_t k = index + 1; k <= index + kRecentFamilies && k < plans.size(); ++k)
            planned = planned || plans[k].family == family;
        const int share = FamilyShare(plans, built, index, family);
        // The share does not include this level yet, hence strictly less: taking the family adds
        // one and may just reach the limit.
        if (!planned && share < kMostLevelsPerFamily) candidates.push_back({share, family});
    }
    // Stable, so families with equal shares stay in enum order and the list is the same for the
    // same input.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Family> fallbacks;
    for (const auto& c : candidates) fallbacks.push_back(c.second);
    return fallbacks;
}

}  // namespace

// Results are appended to `out` as levels succeed, so after a false return it still holds the
// levels finished before the failure; `error` then says what stopped the run.
bool GenerateAll(uint64_t seed, Generation& out, std::string& error) {
    std::set<std::string> taken;
    std::array<int, kKindCount> uses{};
    std::vector<LevelFile> levels;
    const std::vector<LevelPlan> plans = PlanLevels(seed);
    std::vector<Family> built;  // the families the boards were drawn in
    for (size_t i = 0; i < plans.size(); ++i) {
        const LevelPlan& plan = plans[i];
        std::string why;
        // `built` must hold exactly the levels before this one here, as FallbacksFor reads its
        // last entries as the nearest neighbours.
        const std::optional<BuiltLevel> level =
            BuildLevel(plan, seed, taken, FallbacksFor(plans, built, i), why);
        if (!level) {
            error = "level " + std::to_string(plan.level) + " (" + FamilyName(plan.family) +
                    "): " + why;
            return false;
        }
        // Planned families never repeat one of the three before (but for the
        // lessons whose family is pinned); nor may a fallback.
        if (level->family != plan.family && RepeatsRecent(built, level->family)) {
            error = "level " + std::to_string(plan.level) + " repeats a family of the three before";
            return false;
        }
        built.push_back(level->family);
        // Runs after the push, so this level is counted and reaching the limit exactly is still
        // allowed.
        if (FamilyShare(plans, built, i, level->family) > kMostLevelsPerFamily) {
            error = std::string(FamilyName(level->family)) + " shapes more than " +
                    std::to_string(kMostLevelsPerFamily) + " levels";
            return false;
        }
        taken.insert(Signature(level->file));
        for (Kind k : level->kinds) ++uses[static_cast<int>(k)];
        out.files.push_back({LevelFilePath(plan.level), LevelJson(level->file)});
        out.report.push_back(ReportLine(plan, *level));
        out.previews.push_back(Preview(level->file));
        levels.push_back(level->file);
    }
    std::string counts;
    for (const KindInfo& info : AllKinds()) {
        const int n = uses[static_cast<int>(info.kind)];
        if (n < kLevelsPerKind) {
            error = std::string(info.name) + " is in only " + std::to_string(n) + " levels";
            return false;
        }
        counts += (counts.empty() ? "" : ", ") + std::string(info.name) + " " + std::to_string(n);
    }
    const std::vector<Lesson> lessons = Lessons(levels);
    out.files.push_back({kTutorialFilePath, TutorialListJson(lessons)});
    out.summary = std::to_string(kLevelCount) + " levels and " + std::to_string(lessons.size()) +
                  " lessons; levels per kind: " + counts;
    return true;
}

}  // namespace levelgen
