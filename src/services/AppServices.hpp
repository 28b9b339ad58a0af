#pragma once
// What lives for the whole run of the app, across its screens: the level to
// play, the app's events, the sound and advertising services. One per engine, made on first
// use; the app gives it the player's store once.
//
//     AppServices& app = AppServices::Of(engine);
//     app.globalData.SetCurrentLevel(3);
//     AppServices::UseStore(engine, &store);   // engine.prefs, and `pref` events
//     MapState& map = app.Shared<MapState>();   // a screen's state kept across screens
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "leveldata/GlobalData.hpp"
#include "platform/Ads.hpp"
#include "platform/Engine.hpp"
#include "platform/Signal.hpp"
#include "services/AppEvents.hpp"

class AudioClipManager;
class CommonLib;
class VideoRewardReceiver;

class AppServices final : public hp::AppContext {
public:
    GlobalData globalData;
    AppEvents events;
    // The lasting sound service, once a screen has made one (it keeps its
    // object across screens); none means silence.
    AudioClipManager* audio = nullptr;
    // The lasting advertising service, likewise.
    CommonLib* ads = nullptr;
    // The advertising provider the app chose, which the advertising
    // service uses from its start on; none shows no advertisement at all.
    hp::AdKits adKits;
    // The shop of the screen on show, which takes the end of a rewarded
    // video; it sets itself while it lives.
    VideoRewardReceiver* videoReward = nullptr;

    AppServices() = default;
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;
    ~AppServices() override;

    // State a screen keeps for the whole run (the map's marker and queued
    // dialog, the loading screen's target), made on first use. The type is
    // the key: each screen names its own.
    template <class T>
    T& Shared() {
        auto& slot = shared_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *std::static_pointer_cast<T>(slot);
    }

    static AppServices& Of(hp::Engine& engine);
    // The player's store for the run: every write is told as a `pref` event.
    static void UseStore(hp::Engine& engine, hp::PreferenceStore* store);

private:
    hp::Connection sceneLoaded_;
    hp::PreferenceStore* store_ = nullptr;
    std::unordered_map<std::type_index, std::shared_ptr<void>> shared_;
};
