#pragma once
// An advertising provider with nothing to show, whose loads, readiness and
// results are set by whoever drives it: a test, or a run that asks for the
// "test" provider. It offers both kits. Loads succeed unless given an error
// text; the video-ads kit has every placement ready once initialised,
// except those named unready. Events come in the next frame, as a real
// kit's do; the Send... calls below send theirs at once, as the main loop
// would.
//
//     ScriptedAds* ads = ScriptedAds::Install(engine.scene());
//     ads->autoPlay = false;
//     ads->unreadyPlacements = {"rewardedVideo"};
//     app.adKits = ads->Kits();
//     ...                                  // the game shows the mobile video
//     ads->SendVideoStarted();
//     ads->SendVideoClosed();              // left before its end: no reward
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Ads.hpp"
#include "platform/Component.hpp"

namespace hp {

class Scene;

class ScriptedAds final : public ComponentOf<ScriptedAds>, public MobileAds, public VideoAds {
public:
    // Empty loads; any other text fails the load with it as the message.
    std::string bannerLoadError, interstitialLoadError, videoLoadError;
    std::set<std::string> unreadyPlacements;
    // A shown advertisement plays out by itself in the next frame: the
    // interstitial closes, the mobile video is watched to its end (and
    // rewards when `videoRewards`), a placement finishes with
    // `placementResult`. Off, it waits for the Send... calls.
    bool autoPlay = true;
    bool videoRewards = true;
    ShowResult placementResult = ShowResult::Finished;

    // What the game asked of it.
    struct Counts {
        int bannerLoads = 0;
        int interstitialsMade = 0, interstitialLoads = 0, interstitialShows = 0;
        int videoLoads = 0, videoShows = 0;
        std::map<std::string, int> placementShows;
    };
    Counts counts;
    AdRequest lastRequest;
    std::string gameId;  // given to Initialize
    bool bannerShown() const { return bannerShown_; }
    bool initialized() const { return initialized_; }

    ScriptedAds() = default;
    ScriptedAds(const ScriptedAds& other);
    ~ScriptedAds() override;

    // A provider on a new object of `scene`, kept across screens.
    static ScriptedAds* Install(Scene& scene);
    AdKits Kits();

    // The mobile video's events and the end of a placement, at once.
    void SendVideoStarted();
    void SendVideoRewarded();
    void SendVideoClosed();
    // Closes the interstitial on show, if any.
    void CloseInterstitial();
    void FinishPlacement(const std::string& placementId, ShowResult result);

    std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                             AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    RewardBasedVideoAd& RewardBasedVideo() override;

    void Initialize(const std::string& id) override;
    void SetListener(VideoAdsListener listener) override { listener_ = std::move(listener); }
    bool IsReady(const std::string& placementId) const override;
    void Show(const std::string& placementId) override;

    void Update() override;

private:
    class Banner;
    class Interstitial;
    class Video;
    friend class Banner;
    friend class Interstitial;
    friend class Video;

    void Post(std::function<void()> event) { posted_.push_back(std::move(event)); }

    std::unique_ptr<Video> video_;
    std::vector<Interstitial*> interstitials_;  // alive, in order of making
    std::vector<std::function<void()>> posted_;
    VideoAdsListener listener_;
    bool bannerShown_ = false;
    bool initialized_ = false;
};

}  // namespace hp
