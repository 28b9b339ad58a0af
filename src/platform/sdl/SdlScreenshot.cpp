/*
 * Reads back the renderer's current output at its full size in pixels, rather than window units,
 * and writes it as a PNG; each failing step is logged and gives false.
 */
#include "platform/sdl/SdlScreenshot.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/Log.hpp"

namespace hp {

bool SdlScreenshot::Save(SDL_Renderer* renderer, const std::string& path) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        Log(std::string("Screenshot: no picture to save: ") + SDL_GetError());
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log(std::string("Screenshot: ") + SDL_GetError());
        return false;
    }
    // Surface and read share one pixel format, and the surface's own pitch is passed because rows
    // may be padded. A failed read skips the write but still reaches the free below.
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                   surface->pitch) == 0;
    if (!ok) Log(std::string("Screenshot: the frame could not be read: ") + SDL_GetError());
    if (ok && IMG_SavePNG(surface, path.c_str()) != 0) {
        Log("Screenshot: could not write " + path + ": " + IMG_GetError());
        ok = false;
    }
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace hp
