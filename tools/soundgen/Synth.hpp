#pragma once
// Renders a recipe to mono samples: every layer's voices summed, a little
// room added, the quiet tail trimmed and both ends faded so the clip starts
// and stops without a click. Levelling is the caller's (Effects.hpp).
#include "Pcm.hpp"
#include "Recipe.hpp"

namespace soundgen {

Pcm RenderRecipe(const Recipe& recipe, int rate);

}  // namespace soundgen
