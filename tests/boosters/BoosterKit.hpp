#pragma once
// A level on the whole game screen with the player's store, its booster bar
// and its shop, driven as a finger would.
//
//     BarLevel l(BarLevel::Board(), 1, {{"rainbow", 2}});
//     l.Ready();                       // pan, bar in, "Ready...Go", a bubble loaded
//     l.Tap(RAINBOW);                  // a press and release on the bar button
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "boosters/BoosterManager.hpp"
#include "boosters/CartController.hpp"
#include "boosters/CoinManager.hpp"
#include "common/TestScreen.hpp"
#include "platform/PreferenceStore.hpp"

using Keys = std::vector<std::pair<std::string, int>>;

class BarLevel {
public:
    // Every booster flag of the bar.
    static inline const std::vector<int> kAllFlags = {2, 3, 5, 48, 45, 46, 47};

    // A top row of the four colours in turn, blue loaded first.
    static MapData Board(std::vector<int> flags = kAllFlags) {
        MapData level =
            TestScreen::Level(TestScreen::TopRow(3, {Const::Normal_Blue, Const::Normal_Red,
                                                     Const::Normal_Yellow, Const::Normal_Green}),
                              20, Const::Normal_Blue, Const::Normal_Red);
        level.suiTypes = std::move(flags);
        return level;
    }

    explicit BarLevel(const MapData& level, int number = 1, const Keys& keys = {}) {
        for (const auto& [key, value] : keys) store.SetInt(key, value);
        s = std::make_unique<TestScreen>(level, number, 7, &store);
        bar = s->level().booster;
        shop = s->level().cart;
        gc = s->controller;
        pops = AppServices::Of(s->engine).events.popup.Connect(
            [this](std::string_view name, bool open) {
                if (open) opened.emplace_back(name);
            });
    }

    void Ready() { s->PlayUntilReady(); }
    hp::GameObject* Button(int type) const { return bar->buttons[static_cast<size_t>(type)].obj; }
    // A press and release on a bar button, as a finger gives it.
    void Tap(int type) {
        const hp::Vec3 at = Button(type)->transform.position();
        s->Press(at);
        s->Release(at);
    }
    int Stock(int type) const { return CoinManager::Stock(store, type); }
    bool Opened(const std::string& popup) const {
        for (const std::string& p : opened)
            if (p == popup) return true;
        return false;
    }

    // The store outlives the screen that writes to it.
    hp::PreferenceStore store = hp::PreferenceStore::OpenInMemory();
    std::unique_ptr<TestScreen> s;
    BoosterManager* bar = nullptr;
    CartController* shop = nullptr;
    GameplayController* gc = nullptr;
    std::vector<std::string> opened;  // popups, in the order they opened

private:
    hp::Connection pops;
};
