#pragma once
// The game's screens on a fresh engine, driven as a finger would: the four
// screens registered over the frozen thirty levels of the recorded games, a
// store in memory, a device that remembers links and quits, and presses of
// buttons by name through the real input path.
//
//     ScreenKit k;
//     k.Open("HomeScene");
//     ASSERT_TRUE(k.Press("BtnPolicyAccept"));
//     EXPECT_EQ(k.engine.scenes.activeSceneName(), "HomeScene");
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/headless/RecordingDevice.hpp"
#include "run/ScriptCommands.hpp"
#include "services/AppServices.hpp"
#include "services/CommonLib.hpp"
#include "shell/ShellState.hpp"
#include "shell/Screens.hpp"

#ifndef HATCHPOP_TEST_DATA
#define HATCHPOP_TEST_DATA "tests/data"
#endif

class ScreenKit {
public:
    ScreenKit() : device(&engine) {
        engine.viewport = {0, 0, 480, 800};
        engine.device = &device;
        AppServices::UseStore(engine, &store);
        ScreensOptions screens;
        screens.dataFolder = std::string(HATCHPOP_TEST_DATA) + "/replays/data";
        RegisterScreens(engine, screens);
        scenes_ = AppServices::Of(engine).events.scene.Connect(
            [this](std::string_view name) { scenesSeen.emplace_back(name); });
        popups_ = AppServices::Of(engine).events.popup.Connect([this](std::string_view name, bool open) {
            if (open) popupsOpened.emplace_back(name);
        });
    }

    ~ScreenKit() { engine.device = nullptr; }
    ScreenKit(const ScreenKit&) = delete;
    ScreenKit& operator=(const ScreenKit&) = delete;

    AppServices& app() { return AppServices::Of(engine); }
    MapState& map() { return app().Shared<MapState>(); }
    const std::string& screen() const { return engine.scenes.activeSceneName(); }

    // Opens a screen at once, as the app's start does.
    void Open(const std::string& name) {
        engine.scenes.LoadScene(name);
        engine.scenes.EndOfTick(engine);
        Tick();
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Tick(finger.Next(engine));
    }
    void TickSeconds(double seconds) {
        const double until = engine.clock.time + seconds - 1e-9;
        while (engine.clock.time < until) Tick();
    }
    bool TickUntil(const std::function<bool()>& done, double maxSeconds = 10) {
        const double until = engine.clock.time + maxSeconds;
        while (!done()) {
            if (engine.clock.time > until) return false;
            Tick();
        }
        return true;
    }
    // Waits for the button to take presses, then taps its centre; false when
    // it never does.
    bool Press(const std::string& name, double maxSeconds = 5) {
        if (!TickUntil([&] { return GameReady::PressableButton(engine, name) != nullptr; },
                       maxSeconds))
            return false;
        finger.TapUi(engine, *GameReady::PressableButton(engine, name));
        Tick(2);
        return true;
    }
    void Back() {
        finger.Back();
        Tick();
    }
    bool Saw(const std::string& scene) const {
        for (const std::string& s : scenesSeen)
            if (s == scene) return true;
        return false;
    }
    int Opened(const std::string& popup) const {
        int n = 0;
        for (const std::string& p : popupsOpened) n += p == popup;
        return n;
    }
    int Interstitials() {
        CommonLib* ads = CommonLib::GetInstance(engine);
        return ads ? ads->interstitialRequests() : 0;
    }

    hp::PreferenceStore store = hp::PreferenceStore::OpenInMemory();
    hp::Engine engine{3};
    hp::RecordingDevice device;
    Finger finger;
    std::vector<std::string> scenesSeen;
    std::vector<std::string> popupsOpened;

private:
    hp::Connection scenes_, popups_;
};
