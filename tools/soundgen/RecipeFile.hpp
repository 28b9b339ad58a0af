#pragma once
// Reads the effect recipes (a JSON object: clip name -> recipe). Unknown
// keys are errors, so a misspelt one never goes silently unheard.
#include <string>
#include <vector>

#include "Recipe.hpp"

namespace soundgen {

bool ParseRecipes(const std::string& text, std::vector<Recipe>& out, std::string& error);

}  // namespace soundgen
