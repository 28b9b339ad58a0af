#pragma once
// The game in a window. Wall time is gathered and spent in whole engine
// ticks of 1/60 s, at most four per display frame (a slow frame drops the
// rest rather than spiralling), and the screen is drawn once per display
// frame, by the frame's last tick, and only where it changed. Between ticks
// the app sleeps until the next one is due or an event comes. With quitAfter the app stops after that
// many seconds of game time, exactly at that tick, so a screenshot of the
// last frame is the same on every run.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/AppOptions.hpp"
#include "app/FrameStats.hpp"
#include "platform/PictureCatalog.hpp"
#include "platform/ScriptedInput.hpp"
#include "platform/sdl/SdlInput.hpp"
#include "platform/sdl/SdlWindow.hpp"

namespace hp {

class Engine;
class SdlRenderer;
class SdlAudio;
class SdlDevice;

class WindowApp final {
public:
    static constexpr int kMaxTicksPerFrame = 4;

    explicit WindowApp(AppOptions options);
    ~WindowApp();
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    // 0 when it ran and stopped normally; 1 when no window could be made or
    // the screenshot could not be saved; 2 when there is no start, else what
    // the start returned.
    int Run();

    // Set before Run. Pictures and sounds to add once the window is open;
    // the start, which opens the first screen (0 to go on, else the exit
    // code); and each tick's input as it is given, for a tape.
    std::function<void(PictureCatalog&)> addPictures;
    std::function<void(SdlAudio&)> addSounds;
    std::function<int(Engine&)> start;
    std::function<void(const InputSnapshot&)> onInput;
    // Who plays instead of the player (a script, the bot): each tick's
    // input from the player's (whose window close and back key it keeps).
    std::function<InputSnapshot(Engine&, const InputSnapshot&)> drive;

private:
    bool Open();
    void Attach(Engine& engine);
    void Loop(Engine& engine);
    // One pass of the loop: events, the ticks that are due, a frame drawn
    // where something changed. False once the game has quit.
    bool Frame(Engine& engine);
    InputSnapshot NextInput(Engine& engine);
    InputSnapshot PlayerInput(Engine& engine);

    AppOptions options_;
    PictureCatalog pictures_;
    SdlWindow window_;
    SdlInput input_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<SdlDevice> device_;
    ScriptedInput script_;
    size_t nextTap_ = 0;
    // The loop's clock: wall time owed to ticks, the last pass and frame.
    FrameStats stats_;
    std::chrono::steady_clock::time_point last_, lastFrame_;
    double owed_ = 0;
    uint64_t quitTick_ = 0;
    bool waited_ = false;  // the events were just taken by the wait
};

}  // namespace hp
