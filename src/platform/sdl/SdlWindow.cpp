#include "platform/sdl/SdlWindow.hpp"

#include <SDL.h>

#include "platform/Log.hpp"
#include "platform/sdl/PlayArea.hpp"
#include "platform/sdl/SdlInput.hpp"

namespace hp {

SdlWindow::~SdlWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::Open(const WindowSettings& s) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log(std::string("No video: ") + SDL_GetError());
        return false;
    }
    videoReady_ = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               s.width, s.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log(std::string("No window: ") + SDL_GetError());
        return false;
    }
    if (!s.software) {
        Uint32 flags = SDL_RENDERER_ACCELERATED | (s.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer_ = SDL_CreateRenderer(window_, -1, flags);
        vsync_ = renderer_ && s.vsync;
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Log(std::string("No renderer: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Resized(nullptr);
    return true;
}

std::string SdlWindow::rendererName() const {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
    return info.name;
}

void SdlWindow::Resized(SdlInput* input) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    playArea_ = PlayArea::Fit(static_cast<float>(w), static_cast<float>(h));
    if (input) input->SetWindowSize(w, h);
}

void SdlWindow::PumpEvents(SdlInput& input) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    input.SetWindowSize(w, h);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            Resized(&input);
        input.HandleEvent(e);
    }
}

}  // namespace hp
