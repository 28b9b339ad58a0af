#pragma once
// One running game: the clock, the scheduler of timed sequences, tweens, the
// random source, physics, input, the current scene and the backends. The
// window app, the headless runner and the tests all drive it through the
// same Tick().
//
// Order inside a tick: input, fixed physics steps at 50 Hz (each followed by
// its waiters), starts and updates, sequences due (seconds, next frame,
// predicates), late updates, drawing (window only), end-of-frame waiters,
// tweens, the destroy queue, a pending scene switch.
#include <functional>
#include <memory>
#include <string>

#include "platform/Audio.hpp"
#include "platform/Camera.hpp"
#include "platform/Clock.hpp"
#include "platform/Input.hpp"
#include "platform/Physics.hpp"
#include "platform/Random.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Scheduler.hpp"
#include "platform/Tween.hpp"

namespace hp {

class PreferenceStore;
class Engine;

// What a game keeps for the whole run of the app, across its screens (its
// sound, its advertising, the level to play). The engine only holds it.
class AppContext {
public:
    virtual ~AppContext() = default;
};

// Draws the current frame; the window backend paints, the headless one
// records what would be drawn.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Present(Engine& engine) = 0;
};

// Platform services a game may ask for; a desktop implementation opens the
// browser through SDL, tests record the calls.
class DeviceServices {
public:
    virtual ~DeviceServices() = default;
    virtual bool OpenURL(const std::string& url) = 0;
    virtual bool IsNetworkReachable() const = 0;
    virtual void Quit() = 0;
};

class Engine final {
public:
    explicit Engine(uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Clock clock;
    Scheduler scheduler{clock};
    Tweens tweens;
    Random random;  // every draw of the rules
    // The scatter of particle sparks: looks only, from a stream of its own so
    // that what is shown (a star bar lighting earlier or later) never shifts
    // the rules' draws. Seeded from the same seed.
    Random looksRandom;
    Physics2D physics;
    SceneManager scenes;
    InputSnapshot input;
    Viewport viewport;  // the play area in window pixels
    // The share (0 to 0.5) of the play area's height kept free at its
    // bottom for an advertising banner: cameras draw the world above it,
    // shrunk to the play area's shape and centred; canvases still span the
    // whole play area.
    float bottomReserve = 0;
    // A layer over every screen that takes the keys while it shows (a
    // full-screen advertisement): a back key press goes to it and never to
    // the screen, and scrolling is dropped. Empty when there is none.
    std::function<void()> overlayBack;
    Camera* mainCamera = nullptr;
    PreferenceStore* prefs = nullptr;  // the player's store; set by the app
    AudioBackend* audio = &silentAudio_;
    RenderBackend* renderer = nullptr;
    DeviceServices* device = nullptr;
    bool quitRequested = false;
    // Made by the game on first use; goes after the scene, so the screen's
    // last hooks can still reach it.
    std::unique_ptr<AppContext> appContext;

    Scene& scene() { return *scene_; }
    // Replaces the current scene at once (outside a tick): used at start-up
    // and by the scene manager's switch.
    void SetScene(std::unique_ptr<Scene> next);
    void Tick(const InputSnapshot& in);
    void Tick() { Tick(InputSnapshot{}); }

private:
    SilentAudio silentAudio_;
    std::unique_ptr<Scene> scene_;
};

}  // namespace hp
