#include "platform/sdl/SdlWindow.hpp"

#include <SDL.h>

#include <algorithm>
#include <filesystem>

#include "platform/Log.hpp"
#include "platform/sdl/BrowserPage.hpp"
#include "platform/sdl/PlayArea.hpp"
#include "platform/sdl/SdlInput.hpp"

namespace hp {
namespace {

// Whether this machine has a GPU a GL or Vulkan driver could use. Only
// Linux is asked; elsewhere the GPU renderer is tried and trusted. A page
// draws in software: its pixels are then the window's own, and one copy to
// the canvas a changed frame costs less than WebGL where the browser
// rasterizes on the CPU.
bool GpuDevicePresent() {
#if defined(__EMSCRIPTEN__)
    return false;
#elif defined(__linux__)
    std::error_code ec;
    for (const char* node : {"/dev/dri", "/dev/nvidia0"})
        if (std::filesystem::exists(node, ec)) return true;
    return false;
#else
    return true;
#endif
}

// The name of the CPU rasterizer behind a GL renderer; empty for a GPU.
std::string CpuRasterizer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // The search from position 0 is a prefix test, so it accepts SDL's "opengl" and "opengles2"
    // alike. Other backends give an empty name and are kept as GPU renderers.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0)
        return {};
    using GetString = const unsigned char* (*)(unsigned);
    // Looked up at run time, so the program needs no link to a GL library. The renderer just
    // created has left its GL context current, which glGetString needs.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return {};
    const std::string text(reinterpret_cast<const char*>(name));
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (text.find(cpu) != std::string::npos) return text;
    return {};
}
}  // namespace

SdlWindow::~SdlWindow() {
    // Reverse order of creation: the renderer draws into the window, and the window needs the
    // video subsystem. The checks let an Open that stopped halfway be cleaned up too.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::SetRenderHints() {
    // SDL reads this hint when a texture is created, so textures made earlier would keep their old
    // scaling.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The software renderer's pixels go to the window as they are, not
    // through a GL texture (which would start a GL driver for nothing).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

bool SdlWindow::Open(const WindowSettings& s) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log(std::string("No video: ") + SDL_GetError());
        return false;
    }
    videoReady_ = true;
    SetRenderHints();
    int width = s.width, height = s.height;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (kInPage) {
        // A page's window is its canvas, in the screen's own pixels.
        browser_page::CanvasPixels(width, height);
        flags = SDL_WINDOW_RESIZABLE;
    }
    window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               width, height, flags);
    if (!window_) {
        Log(std::string("No window: ") + SDL_GetError());
        return false;
    }
    if (kInPage) browser_page::WindowReady();
    if (!s.software && (s.gpu || GpuDevicePresent())) {
        Uint32 flags = SDL_RENDERER_ACCELERATED | (s.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer_ = SDL_CreateRenderer(window_, -1, flags);
        vsync_ = renderer_ && s.vsync;
        if (renderer_ && !s.gpu) {
            if (const std::string cpu = CpuRasterizer(renderer_); !cpu.empty()) {
                Log("The GPU renderer draws on the CPU (" + cpu + "): software drawing instead");
                SDL_DestroyRenderer(renderer_);
                renderer_ = nullptr;
                vsync_ = false;
            }
        }
    } else if (!s.software) {
        Log("No GPU found: software drawing");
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
    // Window units, which on a high-DPI screen can be fewer than the renderer's output pixels. SDL
    // reports mouse positions in the same units.
    SDL_GetWindowSize(window_, &w, &h);
    playArea_ = PlayArea::Fit(static_cast<float>(w), static_cast<float>(h));
    if (input) input->SetWindowSize(w, h);
}

void SdlWindow::Handle(const SDL_Event& e, SdlInput& input) {
    if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            Resized(&input);
            exposed_ = true;
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                   e.window.event == SDL_WINDOWEVENT_RESTORED ||
                   e.window.event == SDL_WINDOWEVENT_SHOWN) {
            exposed_ = true;
        }
        // Apart from the exposure check above because restoring or showing does both: it asks for
        // a whole redraw and ends the minimized state.
        switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN: minimized_ = true; break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN: minimized_ = false; break;
            default: break;
        }
    }
    // Window events are passed on as well. After a resize the input already knows the new size
    // when it sees the event.
    input.HandleEvent(e);
}

void SdlWindow::PumpEvents(SdlInput& input) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    input.SetWindowSize(w, h);
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, input);
}

void SdlWindow::WaitEvents(SdlInput& input, int milliseconds) {
    SDL_Event e;
    // A negative timeout could make SDL wait without end, so it is raised to 0, which only checks
    // for an event.
    if (SDL_WaitEventTimeout(&e, std::max(0, milliseconds))) Handle(e, input);
    // The wait has just gathered what there is: take it without asking the
    // system again (every SDL_PollEvent would).
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
        Handle(e, input);
}

bool SdlWindow::TakeExposed() {
    // Reading clears the flag, so several exposures between two calls cost one whole redraw, and a
    // second caller would miss it.
    const bool was = exposed_;
    exposed_ = false;
    return was;
}

}  // namespace hp
