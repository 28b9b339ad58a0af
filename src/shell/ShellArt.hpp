#pragma once
// Names of the game screen's pictures that are chosen by a colour; the
// pictures themselves are files under assets/art (see its README.md).
#include <string>
#include <vector>

// The aim-dot pictures by colour index, as the aim guide's colorPack wants
// them: 0-3 the colours, 4 an element or booster, 5 colour 70, 6 colour 69.
inline std::vector<std::string> AimDotPictures() {
    return {"shell/aim_dot_blue",  "shell/aim_dot_red",   "shell/aim_dot_yellow",
            "shell/aim_dot_green", "shell/aim_dot_white", "shell/aim_dot_gray",
            "shell/aim_dot_pink"};
}

// The lantern pictures of a lantern colour (0 blue, 1 red, 2 yellow, 3 green).
inline std::string LanternColourName(int colour) {
    static const char* const kNames[4] = {"blue", "red", "yellow", "green"};
    return kNames[colour & 3];
}
inline std::string LanternFramePicture(int colour) {
    return "shell/lantern_" + LanternColourName(colour);
}
inline std::string LanternFillPicture(int colour) {
    return "shell/lantern_fill_" + LanternColourName(colour);
}
