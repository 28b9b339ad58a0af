#pragma once
// The game's window: resizable, portrait by default, high-DPI aware, with
// its renderer. It keeps the play area (in window pixels) up to date as the
// window changes size and hands the other events to the input.
#include <string>

#include "platform/Camera.hpp"

struct SDL_Window;
struct SDL_Renderer;

namespace hp {

class SdlInput;

struct WindowSettings {
    std::string title = "Hatchpop";
    int width = 450, height = 800;
    bool software = false;  // the software renderer (byte-exact pictures) instead of the GPU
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
    void PumpEvents(SdlInput& input);

    const Viewport& playArea() const { return playArea_; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    std::string rendererName() const;
    bool vsync() const { return vsync_; }

private:
    void Resized(SdlInput* input);

    bool videoReady_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    Viewport playArea_;
    bool vsync_ = false;
};

}  // namespace hp
