#pragma once
// What the advertising tests share: a shop that records what a video's end
// gave it, and the advertising service on a bare engine over the scripted
// provider, which the test drives by hand.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "leveldata/LogCapture.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/ScriptedAds.hpp"
#include "services/AppServices.hpp"
#include "services/CommonLib.hpp"
#include "services/VideoRewardReceiver.hpp"

// The shop of a screen with at most one of its video popups open: the end
// of a video goes to it once, and closes it.
class FakeShop final : public VideoRewardReceiver {
public:
    std::string open;  // "extra", "notEnough", "freeCoin" or "" for none
    std::vector<std::pair<std::string, bool>> ends;  // the popup, rewarded
    std::vector<int> wallet;                         // every number shown

    bool FinishExtraShotsVideo(bool rewarded) override { return Take("extra", rewarded); }
    bool FinishNotEnoughVideo(bool rewarded) override { return Take("notEnough", rewarded); }
    bool FinishFreeCoinVideo(bool rewarded) override { return Take("freeCoin", rewarded); }
    void ShowWallet(int coins) override { wallet.push_back(coins); }

    int rewards() const {
        int n = 0;
        for (const auto& e : ends) n += e.second;
        return n;
    }

private:
    bool Take(const std::string& popup, bool rewarded) {
        if (open != popup) return false;
        ends.emplace_back(popup, rewarded);
        open.clear();
        return true;
    }
};

// The service started over the scripted provider, set up by `configure`
// before the service starts; its first events have come.
struct ScriptedService {
    FakeShop shop;
    LogCapture log;
    hp::PreferenceStore store = hp::PreferenceStore::OpenInMemory();
    hp::Engine engine{1};
    hp::ScriptedAds* ads = nullptr;
    CommonLib* lib = nullptr;

    explicit ScriptedService(const std::function<void(hp::ScriptedAds&)>& configure = {},
                             bool withProvider = true) {
        AppServices& app = AppServices::Of(engine);
        AppServices::UseStore(engine, &store);
        if (withProvider) {
            ads = hp::ScriptedAds::Install(engine.scene());
            ads->autoPlay = false;
            if (configure) configure(*ads);
            app.adKits = ads->Kits();
        }
        app.videoReward = &shop;
        lib = engine.scene().CreateObject("CommonLib")->AddComponent<CommonLib>();
        Tick(2);  // the service starts; its loads report
    }
    ~ScriptedService() { AppServices::Of(engine).videoReward = nullptr; }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Tick();
    }
    void TickSeconds(double seconds) {
        const double until = engine.clock.time + seconds - 1e-9;
        while (engine.clock.time < until) engine.Tick();
    }
    bool Logged(const std::string& line) const {
        for (const std::string& l : log.lines)
            if (l == line) return true;
        return false;
    }
};
