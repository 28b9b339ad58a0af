#pragma once
// The app's advertising service: the banner (shown on the game screen,
// hidden on the map), the full-screen advertisement between levels, the
// rewarded videos that give 10 extra shots or 15 coins, and the count-up of
// a coin reward. The first copy lives for the whole app (the app's services
// hold it); a later copy found in a newly loaded screen destroys itself.
//
// It works through the provider the app chose (AppServices::adKits), whose
// two kits it asks as the game always has: the mobile kit's interstitial
// first, the video-ads kit's "FullPlacement" on every second request while
// none is loaded; the video-ads kit's "rewardedVideo" first, the mobile
// kit's video otherwise. With no provider nothing is ever shown and no
// video is ever ready. Every event of the kits writes one log line.
//
// A video's end is handed to the shop of the screen on show
// (AppServices::videoReward), which grants to the popup that asked and
// closes it: the end of one video is handed over once.
#include <memory>
#include <string>
#include <vector>

#include "platform/Ads.hpp"
#include "platform/Component.hpp"
#include "platform/Task.hpp"

class CommonLib final : public hp::ComponentOf<CommonLib> {
public:
    static constexpr const char* kFullPlacement = "FullPlacement";
    static constexpr int kTargetFrameRate = 60;
    static constexpr float kCoinStepSeconds = 0.05f;  // the wallet counts up one coin a step

    // Configuration: the mobile kit's ad units, the video-ads kit's game
    // identifier (all empty by default), the app's package name (the store
    // link), the developer devices that get test advertisements (the
    // emulator always does).
    std::string bannerID, interstitialID, videoID, videoAdsGameId;
    std::string packageName = "com.hatchpop.game";
    std::string rewardedVideoPlacement = "rewardedVideo";
    std::vector<std::string> testDevices;

    // Full-screen advertisements asked for while the mobile kit had no
    // interstitial loaded.
    int countShowFull = 0;

    CommonLib() = default;
    // A copy takes the configuration only; it holds none of the kits' objects.
    CommonLib(const CommonLib& other);
    ~CommonLib() override;

    static CommonLib* GetInstance(hp::Engine& engine);

    void Awake() override;
    // The service starts: the frame rate, the requests, the video-ads kit.
    void Start() override;
    void OnDestroy() override;

    void ShowBanner();
    void HideBanner();
    bool bannerShown() const { return bannerShown_; }
    void ShowInterstitial();
    int interstitialRequests() const { return interstitialRequests_; }
    void ShowRewardBasedVideo();
    bool IsVideoAvailable() const;
    // Stores the coins at once, then counts every wallet of the current
    // shop up to them, one coin every kCoinStepSeconds.
    void AddCoin(int coin);
    void SendEvent(const std::string&) {}  // an analytics hook; no analytics here

    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    hp::AdRequest CreateAdRequest() const;

    // The end of a video, to the popup that asked.
    void CompleteWatchVideo();
    void OnVideoAdsDidFinish(const std::string& placementId, hp::ShowResult result);

    bool isPlayingVideo() const { return _isPlayingVideo; }
    bool hasReward() const { return _hasReward; }

private:
    hp::MobileAds* Mobile() const { return kits_.alive() ? kits_.mobile : nullptr; }
    hp::VideoAds* VideoAdsKit() const { return kits_.alive() ? kits_.videoAds : nullptr; }
    void AttachRewardBasedVideoHandlers();
    hp::Task CountCoins(int from, int coin);

    bool lasting_ = false;
    bool bannerShown_ = false;
    int interstitialRequests_ = 0;
    hp::AdKits kits_;
    std::unique_ptr<hp::BannerView> bannerView;
    std::unique_ptr<hp::InterstitialAd> interstitial;
    hp::RewardBasedVideoAd* rewardBasedVideo = nullptr;  // the kit's own
    // A mobile video has started and its end is not handled yet.
    bool _isPlayingVideo = false;
    // The current video has earned its reward.
    bool _hasReward = false;
};
