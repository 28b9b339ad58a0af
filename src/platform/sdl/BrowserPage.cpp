#include "platform/sdl/BrowserPage.hpp"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>

namespace hp::browser_page {

void CanvasPixels(int& width, int& height) {
    width = EM_ASM_INT({ return Module.hatchpopCanvas.pixels().width; });
    height = EM_ASM_INT({ return Module.hatchpopCanvas.pixels().height; });
}

void WindowReady() {
    EM_ASM({ Module.hatchpopCanvas.follow(); });
}

}  // namespace hp::browser_page

// The page calls these.
extern "C" {

// The screen changed size: the window takes the canvas's new pixel size.
EMSCRIPTEN_KEEPALIVE void HatchpopPageResized(int width, int height) {
    if (SDL_Window* window = SDL_GetWindowFromID(1)) SDL_SetWindowSize(window, width, height);
}

// The browser's back button: the page keeps one step of history of its own
// and, when the player goes back, gives the game the phone's back key
// instead of leaving.
EMSCRIPTEN_KEEPALIVE void HatchpopBrowserBack() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    e.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

}  // extern "C"
#else
namespace hp::browser_page {
void CanvasPixels(int& width, int& height) { width = height = 0; }
void WindowReady() {}
}  // namespace hp::browser_page
#endif
