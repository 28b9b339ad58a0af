#pragma once
// How long a level may be: a few minutes of a person's play. The median win
// of the person takes at most this many shots (30 on levels 1-10, 50 on
// 11-50, 60 from 51 on) and at most five minutes of game time. The level
// generator redraws the boards whose playouts ask more; the level checker
// measures it in the real game.
namespace levelcheck {

constexpr int MostMedianShots(int level) {
    return level <= 10 ? 30 : level <= 50 ? 50 : 60;
}
constexpr int kMostMedianSeconds = 300;

}  // namespace levelcheck
