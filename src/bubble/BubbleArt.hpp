#pragma once
// Placeholder pictures for every picture name the bubble and effect
// templates use, until the drawn art lands: (picture name, SVG document)
// pairs for the app to register in its picture catalogue. Each document is
// standalone with viewBox 0 0 100 100. Colour is never the only cue: every
// colour carries its own white shape, every special kind its own mark.
#include <string>
#include <utility>
#include <vector>

std::vector<std::pair<std::string, std::string>> BubbleArtPictures();
