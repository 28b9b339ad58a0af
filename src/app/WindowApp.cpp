/*
 * Runs the game in a window: it opens the window, creates the drawing, sound and device backends,
 * lends them to an engine and drives that engine in fixed ticks. Each pass of the loop turns the
 * real time gone by into whole ticks and keeps the remainder for later. Input for a tick starts
 * from the window, may be overridden by scripted taps, and then passes through the drive hook if
 * one is set. The hooks for pictures and sounds run while the backends are made, and start runs
 * once the engine has them.
 */
#include "app/WindowApp.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/sdl/BrowserPage.hpp"
#include "platform/sdl/FrameLoop.hpp"
#include "platform/sdl/SdlAudio.hpp"
#include "platform/sdl/SdlDevice.hpp"
#include "platform/sdl/SdlRenderer.hpp"

namespace hp {

WindowApp::WindowApp(AppOptions options)
    : options_(std::move(options)), script_(ScriptedInput::Source::Finger) {
    // PlayerInput walks the taps with a single index, so they must be in time order. The stable
    // sort keeps taps of equal time in the order they were given.
    std::stable_sort(
        options_.taps.begin(), options_.taps.end(),
        [](const ScriptedTap& a, const ScriptedTap& b) { return a.seconds < b.seconds; });
}

WindowApp::~WindowApp() = default;

// The window comes first because the renderer is built on its handles. On failure no backend has
// been made, and Run gives up before creating an engine.
bool WindowApp::Open() {
    WindowSettings settings;
    settings.width = options_.width;
    settings.height = options_.height;
    settings.software = options_.software;
    settings.gpu = options_.gpu;
    if (!window_.Open(settings)) return false;
    Log("Window " + std::to_string(options_.width) + "x" + std::to_string(options_.height) +
        ", renderer " + window_.rendererName());
    const std::filesystem::path assets = options_.assets;
    pictures_.SetArtFolder(assets / "art");
    if (addPictures) addPictures(pictures_);
    renderer_ = std::make_unique<SdlRenderer>(window_.window(), window_.renderer(), pictures_);
    audio_ = std::make_unique<SdlAudio>(assets / "audio");
    if (addSounds) addSounds(*audio_);
    return true;
}

// The engine gets plain pointers while this object keeps ownership, so the backends must outlive
// the engine.
void WindowApp::Attach(Engine& engine) {
    device_ = std::make_unique<SdlDevice>(engine);
    engine.renderer = renderer_.get();
    engine.audio = audio_.get();
    engine.device = device_.get();
    engine.viewport = window_.playArea();
}

// Returns 1 when the window can't open or the screenshot wasn't saved, 2 when no start hook is
// set, and otherwise whatever non-zero code start gives, or 0.
int WindowApp::Run() {
    if (!Open()) return 1;
    // Made after the backends and gone before them: its scene may still
    // play a sound as it is torn down.
    Engine engine(options_.seed);
    Attach(engine);
    if (!start) return 2;
    if (const int rc = start(engine); rc != 0) return rc;
    Loop(engine);
    // Only the renderer is taken away; the audio stays attached for the scene's teardown.
    engine.renderer = nullptr;
    if (!options_.screenshot.empty()) {
        if (!renderer_->captureSaved()) {
            Log("The screenshot was not saved: " + options_.screenshot);
            return 1;
        }
        Log("Screenshot saved: " + options_.screenshot);
    }
    return 0;
}

InputSnapshot WindowApp::NextInput(Engine& engine) {
    const InputSnapshot in = PlayerInput(engine);
    return drive ? drive(engine, in) : in;
}

InputSnapshot WindowApp::PlayerInput(Engine& engine) {
    InputSnapshot in = input_.NextTick();
    // A tap is queued for the tick during which its time falls, so one at 0 seconds goes to the
    // first tick. Taps that are due together are queued in order.
    const double tickEnd = engine.clock.time + Clock::kTickSeconds;
    while (nextTap_ < options_.taps.size() &&
           options_.taps[nextTap_].seconds <= tickEnd + Clock::kEpsilon)
        script_.Tap(ScriptedInput::Point::Screen(options_.taps[nextTap_++].at));
    if (script_.done()) return in;
    // A scripted tap has the pointer for its ticks; the window still closes.
    InputSnapshot scripted = script_.Next(engine.mainCamera);
    scripted.quitRequested = scripted.quitRequested || in.quitRequested;
    scripted.backPressed = scripted.backPressed || in.backPressed;
    return scripted;
}

void WindowApp::Loop(Engine& engine) {
    // The time limit in whole ticks, rounded up, with 0 for no limit. The small subtraction keeps
    // a quotient such as 120.0000001 at 120 instead of 121.
    quitTick_ = options_.quitAfter > 0
                    ? static_cast<uint64_t>(std::ceil(options_.quitAfter / Clock::kTickSeconds - 1e-6))
                    : 0;
    if (!options_.frameStats.empty()) stats_.Open(options_.frameStats);
    last_ = std::chrono::steady_clock::now();
    // Set a second back so that the first frame counts as due at once.
    lastFrame_ = last_ - std::chrono::seconds(1);
    owed_ = Clock::kTickSeconds;  // the first frame runs a tick at once
    RunFrames([this, &engine] { return Frame(engine); });
}

bool WindowApp::Frame(Engine& engine) {
    using Seconds = std::chrono::duration<double>;
    if (engine.quitRequested) return false;
    // A wait at the end of the last pass has already put its events into input_, so the pump is
    // skipped once.
    if (!waited_) window_.PumpEvents(input_);
    waited_ = false;
    // Music rests while the player is away from the window.
    audio_->SetAway(window_.away());
    const auto began = std::chrono::steady_clock::now();
    // At most a quarter of a second is credited per pass, so a long stall doesn't come back as a
    // burst of ticks.
    owed_ += std::min(0.25, Seconds(began - last_).count());
    last_ = began;
    int due = static_cast<int>((owed_ + Clock::kEpsilon) / Clock::kTickSeconds);
    if (due == 0) {
        // In the browser the next animation frame comes by itself.
        if (hp::kInPage) return true;
        // Asleep until the next tick is due or an event comes: no polling.
        const double wait = Clock::kTickSeconds - owed_;
        // Rounded up to a whole millisecond, so that the sleep does not end just short of the tick
        // and cause an extra pass.
        window_.WaitEvents(input_, static_cast<int>(std::ceil(wait * 1000)));
        waited_ = true;
        return true;
    }
    owed_ -= due * Clock::kTickSeconds;
    // Ticks beyond the limit are dropped along with the remainder: after a slow frame the game
    // falls behind real time instead of piling up more work.
    if (due > kMaxTicksPerFrame) {
        due = kMaxTicksPerFrame;
        owed_ = 0;
    }
    // Never runs past the last tick: with the limit at 100 and 98 ticks done, 5 due become 2. The
    // subtraction is unsigned and relies on the loop stopping once the limit is reached.
    if (quitTick_)
        due = static_cast<int>(std::min<uint64_t>(due, quitTick_ - engine.clock.frameCount));
    engine.viewport = window_.playArea();
    if (window_.TakeExposed()) renderer_->Invalidate();
    // A frame is drawn once per display frame, and no more often than
    // the target frame rate asks (the last frame always, for its picture).
    const int target = engine.clock.targetFrameRate;
    // The extra millisecond forgives timer jitter: at a target of 60, a pass 15.7 ms after the
    // last frame still draws. A target of 0 or less draws on every pass that ticks.
    const bool frameDue = target <= 0 || Seconds(began - lastFrame_).count() + 1e-3 >= 1.0 / target;
    for (int i = 0; i < due; ++i) {
        const bool finalTick = quitTick_ && engine.clock.frameCount + 1 >= quitTick_;
        // Asked for before the tick runs, because that tick draws the frame to be saved.
        if (finalTick && !options_.screenshot.empty())
            renderer_->CaptureNextFrame(options_.screenshot);
        // Only the last tick of a pass may draw; the others run with no renderer, so catching up
        // costs no drawing.
        const bool draw = i == due - 1 && (frameDue || finalTick);
        if (draw) lastFrame_ = began;
        engine.renderer = draw ? renderer_.get() : nullptr;
        const InputSnapshot in = NextInput(engine);
        // Called after scripted taps and drive have had their say, so the hook sees exactly the
        // input the tick receives.
        if (onInput) onInput(in);
        engine.Tick(in);
        // Noticed at the start of the next pass, which lets this one still record its figures.
        if (finalTick) engine.quitRequested = true;
    }
    stats_.Frame(began, due, renderer_->lastFrameDrawn());
    return true;
}

}  // namespace hp
