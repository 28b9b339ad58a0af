#pragma once
// Placeholder pictures of the game screen until the drawn art lands: the
// backdrop, the HUD strip and star bar, the banner, the aim dots, the
// lanterns and the mother dragon's parts, as (picture name, SVG document)
// pairs for the app to register in its picture catalogue. Each document is
// standalone and stretches to the size it is drawn at. Colour is never the
// only cue: each aim dot and lantern carries its colour's shape.
#include <string>
#include <utility>
#include <vector>

std::vector<std::pair<std::string, std::string>> ShellArtPictures();

// The aim-dot pictures by colour index, as the aim guide's colorPack wants
// them: 0-3 the colours, 4 an element or booster, 5 colour 70, 6 colour 69.
std::vector<std::string> AimDotPictures();

// The lantern pictures of a lantern colour (0 blue, 1 red, 2 yellow, 3 green).
std::string LanternFramePicture(int colour);
std::string LanternFillPicture(int colour);
