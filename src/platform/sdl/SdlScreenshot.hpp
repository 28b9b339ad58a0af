#pragma once
// Saves what a renderer has drawn (its back buffer) as a PNG file.
#include <string>

struct SDL_Renderer;

namespace hp {

class SdlScreenshot final {
public:
    SdlScreenshot() = delete;
    // False, with the reason logged, when the pixels could not be read or written.
    static bool Save(SDL_Renderer* renderer, const std::string& path);
};

}  // namespace hp
