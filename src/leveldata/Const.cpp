#include "leveldata/Const.hpp"

#include "leveldata/BubbleKinds.hpp"

namespace {
// Distance in grid units from (c, row) to (column, row), truncated toward zero,
// as the game measures it with its 2D vector distance.
int StepsTo(int c, int positionX, int positionY) {
    hp::Vec2 from(static_cast<float>(c), static_cast<float>(positionY));
    hp::Vec2 to(static_cast<float>(positionX), static_cast<float>(positionY));
    return static_cast<int>((to - from).length());
}
}  // namespace

float Const::delayTimeFireExplosionCombine3(int positionX, int positionY) {
    return static_cast<float>(StepsTo(0, positionX, positionY)) * delay_to_next_fire_explosion;
}

float Const::delayTimeWaterTrail(int positionX, int positionY) {
    return static_cast<float>(StepsTo(11, positionX, positionY)) * delay_to_next_water_trail;
}

float Const::delayTimeCombine4(int positionX, int positionY) {
    return static_cast<float>(StepsTo(5, positionX, positionY)) * delay_to_next_green_explosion +
           delay_to_complete_first_effect_combine4;
}

bool Const::CanRemovable(int id) {
    return leveldata::KindOf(id).elementsTake;
}
