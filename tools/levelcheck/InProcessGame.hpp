#pragma once
// Plays levels inside the checker's own process: the game's headless runner
// with the bot, each game in an engine and level context of its own, so that
// many run at once on threads. Each data folder is read once and every game
// plays a copy of its levels (a folder whose reading draws random numbers is
// read by each game, as the game would). What the game logs while it plays
// is kept with the run (its last line says why a run failed), not printed.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "levelcheck/GameProcess.hpp"

struct ReadLevelList;

namespace levelcheck {

class InProcessGames final {
public:
    RunResult Play(const RunRequest& request);

private:
    std::shared_ptr<const ReadLevelList> LevelsOf(const std::filesystem::path& folder);

    std::mutex mutex_;
    std::map<std::filesystem::path, std::shared_ptr<const ReadLevelList>> read_;
};

}  // namespace levelcheck
