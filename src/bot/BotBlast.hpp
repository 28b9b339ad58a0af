#pragma once
// Where an element goes off, as the bot reckons it: the cells of the bot's
// model that a fire ring, a water row, a growing vine or a sun burst reaches,
// and the element bubbles caught in it going off in turn.
#include <vector>

#include "bot/PlaytestBot.hpp"

// Adds to `cells` (model indices, each once) what an element with `effect`
// going off at model cell `origin` reaches, chained elements included. `mark`
// must have one entry per model cell, all different from `stamp`.
void AddBlast(const BotBoard& board, int origin, int effect, std::vector<int>& cells,
              std::vector<uint32_t>& mark, uint32_t stamp);
