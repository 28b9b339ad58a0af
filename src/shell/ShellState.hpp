#pragma once
// What the screens around the level keep for the whole run of the app (in
// the app's services, one of each): the level map's marker, highlight and
// queued play dialog, which the game screen sets before it returns to the
// map; the loading screen's target; and what the loading screen found in
// the level files.
#include <string>

// The level map's state across screens.
struct MapState final {
    bool UseSuperAimBooster = false;  // the play dialog's picks
    bool UseSuperSwapBooster = false;
    bool FinishedSetup = false;       // the pages are laid out: level buttons take taps
    int QueuedLevel = 0;              // the level whose play dialog is to show
    int QueuedStar = 0;               // its best stars, read when it was queued
    bool needShowPlayDialog = false;  // show the dialog as soon as the map is ready
    int LastButtonID = -1;            // the marker walks from this level...
    int newButtonID = -1;             // ...to this one
    int NewUnlockedLevel = -1;        // the level the last win opened; -1 none
    bool needUpdateMoveSquirrelIcon = false;
    bool needPlayFadeIn = false;
    int LastVisit = -1;  // the level last chosen or played this run; -1 none
    int CurrentID = -1;  // the level shown as current
};

// Where the loading screen leads, and whether it shows its picture.
struct LoadingTarget final {
    std::string NextSceneName = "HomeScene";
    bool NeedGraphic = true;
};

// The level files as the loading screen found them at the start of the app.
struct LevelShelf final {
    bool checked = false;
    int levelsLoaded = 0;  // levels 1..levelsLoaded can be played
    std::string problem;   // why the rest cannot (the file and the key), if any
};
