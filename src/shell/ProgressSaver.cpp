#include "shell/ProgressSaver.hpp"

#include <algorithm>
#include <string>

#include "leveldata/MapDataList.hpp"
#include "platform/Count.hpp"
#include "platform/Engine.hpp"
#include "platform/PreferenceStore.hpp"
#include "services/AppServices.hpp"
#include "services/ProgressKeys.hpp"
#include "shell/ShellState.hpp"

ProgressSaver::ProgressSaver(GameEvents& events, hp::Engine& engine) {
    hp::Engine* app = &engine;
    onWin_ = events.win.Connect([app](const GameEvents::Win& win) {
        if (app->prefs) KeepWin(*app->prefs, win);
        // Back on the map, the marker walks to the level the win opened.
        if (win.level + 1 <= MapDataList::LEVEL_COUNT) {
            MapState& map = AppServices::Of(*app).Shared<MapState>();
            map.NewUnlockedLevel = win.level + 1;
            map.needUpdateMoveSquirrelIcon = true;
        }
    });
}

void ProgressSaver::KeepWin(hp::PreferenceStore& prefs, const GameEvents::Win& win) {
    // One win is saved whole: stars, best score, the next level, the streak
    // and the bonus coins together, or none of them. Every value is read
    // inside the transaction, as the store holds it now: another copy of the
    // game may have won or bought something since this level began.
    hp::PreferenceStore::Transaction whole(prefs);
    const std::string starKey = ProgressKeys::LevelStar(win.level);
    const int storedStars = prefs.GetInt(starKey, 0);
    prefs.SetInt(ProgressKeys::LevelHighScore(win.level), win.highScore);
    prefs.SetInt(starKey, std::max(storedStars, win.stars));
    if (win.level + 1 <= MapDataList::LEVEL_COUNT)
        prefs.SetInt(ProgressKeys::LevelUnlocked(win.level + 1), 1);
    // The streak counts the wins of a game not yet rated (every 20th asks).
    if (prefs.GetInt("Rated", 0) == 0) prefs.Add("WinStreak", 1);
    prefs.Add("coin", win.bonusCoins);
    whole.Commit();
}
