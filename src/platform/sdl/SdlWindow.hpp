#pragma once
// The game's window: resizable, portrait by default, high-DPI aware, with
// its renderer. It keeps the play area (in window pixels) up to date as the
// window changes size and hands the other events to the input.
//
// The renderer is the GPU's where there is one. Where there is none (no
// GPU device, or the GL driver rasterizes on the CPU, as Mesa's llvmpipe
// does), the software renderer draws straight into the window's own pixels:
// a GL context on the CPU costs more (its threads, its memory) than it
// saves. The software renderer never shows its pixels through GL.
#include <string>

#include "platform/Camera.hpp"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace hp {

class SdlInput;

struct WindowSettings {
    std::string title = "Hatchpop";
    int width = 450, height = 800;
    bool software = false;  // the software renderer (byte-exact pictures) instead of the GPU
    bool gpu = false;       // the GPU renderer even where it rasterizes on the CPU
    bool vsync = true;
};

class SdlWindow final {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False, with the reason logged, when no window could be made.
    bool Open(const WindowSettings& settings);
    // How the game's renderers scale and show pictures (linear filtering;
    // software pixels straight to the window). Open sets them; a test or
    // benchmark making its own renderer sets them first to draw the same.
    static void SetRenderHints();
    void PumpEvents(SdlInput& input);
    // Waits up to `milliseconds` for an event, then takes every event there
    // is; returns at once when one is already waiting.
    void WaitEvents(SdlInput& input, int milliseconds);
    // Whether the window's pixels were lost (uncovered, resized) since the
    // last call: the next frame must be drawn whole.
    bool TakeExposed();
    // Minimized, hidden or out of focus (a window starts in focus: where no
    // window manager tells, it stays so).
    bool away() const { return minimized_ || !focused_; }

    const Viewport& playArea() const { return playArea_; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    std::string rendererName() const;
    bool vsync() const { return vsync_; }

private:
    void Resized(SdlInput* input);
    void Handle(const SDL_Event& e, SdlInput& input);

    bool videoReady_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    Viewport playArea_;
    bool vsync_ = false;
    bool exposed_ = false;
    bool focused_ = true, minimized_ = false;
};

}  // namespace hp
