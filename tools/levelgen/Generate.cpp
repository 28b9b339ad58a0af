#include "Generate.hpp"

#include <array>
#include <set>

#include "LevelBuild.hpp"
#include "Preview.hpp"
#include "Tutorials.hpp"
#include "Writer.hpp"

namespace levelgen {

namespace {

constexpr int kLevelsPerKind = 8;

std::string ReportLine(const LevelPlan& plan, const BuiltLevel& built) {
    std::string kinds;
    for (Kind k : built.kinds) kinds += (kinds.empty() ? "" : ", ") + std::string(InfoOf(k).name);
    const char* tooth = plan.tooth == Tooth::Hard   ? " hard"
                        : plan.tooth == Tooth::Easy ? " easy"
                                                    : "";
    return "level " + std::to_string(plan.level) + tooth + ": " + FamilyName(built.family) +
           ", rows 0-" + std::to_string(plan.mapSizeY) + ", " +
           std::to_string(built.file.bubbles.size()) + " bubbles, " +
           std::to_string(plan.palette.size()) + " colours, " + std::to_string(plan.babies) +
           " babies, " + std::to_string(plan.lanterns.size()) + " lanterns, shots " +
           std::to_string(built.file.moves) + "+10, effort " + std::to_string(built.effort.cost) +
           "/" + std::to_string(built.effort.narrowest) + (kinds.empty() ? "" : "; " + kinds);
}

}  // namespace

bool GenerateAll(uint64_t seed, Generation& out, std::string& error) {
    std::set<std::string> taken;
    std::array<int, kKindCount> uses{};
    std::vector<LevelFile> levels;
    for (const LevelPlan& plan : PlanLevels(seed)) {
        std::string why;
        const std::optional<BuiltLevel> built = BuildLevel(plan, seed, taken, why);
        if (!built) {
            error = "level " + std::to_string(plan.level) + " (" + FamilyName(plan.family) +
                    "): " + why;
            return false;
        }
        taken.insert(Signature(built->file));
        for (Kind k : built->kinds) ++uses[static_cast<int>(k)];
        out.files.push_back({LevelFilePath(plan.level), LevelJson(built->file)});
        out.report.push_back(ReportLine(plan, *built));
        out.previews.push_back(Preview(built->file));
        levels.push_back(built->file);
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
