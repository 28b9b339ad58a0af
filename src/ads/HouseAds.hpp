#pragma once
// Our own advertisements, played on this machine: the provider the app
// uses unless it is asked for another. It offers both kits:
//
// - the mobile kit: the banner (HouseBanner, a strip of our art at the
//   bottom of the play area that the world is kept out of), interstitials
//   (HouseCard: our promotional cards in turn) and the rewarded video
//   (HouseVideo), which rewards one "coins" once watched to its end;
// - the video-ads kit: the placements "rewardedVideo" (the video) and
//   "FullPlacement" (a card); any other placement is never ready.
//
// Loading takes a short while, so "not ready" is a real answer: a banner
// kBannerLoadSeconds, an interstitial kInterstitialLoadSeconds, the video
// kVideoLoadSeconds, the placements kPlacementLoadSeconds from Initialize
// and kPlacementReloadSeconds after each show. Time is the engine's
// unscaled game time (whole ticks), so runs and replays stay exact. Every
// event of the kits comes in the provider's frame work after what caused it.
//
// One card shows at a time: a show while one is up is refused (a placement
// then finishes as failed). The provider lives on an object of its own
// kept across screens, with a canvas over every screen's (kCanvasOrder): a
// card stays up while the screen under it changes, and while it is up the
// back key is the card's (Engine::overlayBack). The app hears the cards as
// the popups "AdInterstitial" and "AdVideo".
//
//     HouseAds* house = HouseAds::Install(engine.scene());
//     AppServices::Of(engine).adKits = house->Kits();
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ads.hpp"
#include "platform/Component.hpp"

namespace hp {
class Scene;
}

class HouseBanner;
class HouseCard;
class HouseVideo;

class HouseAds final : public hp::ComponentOf<HouseAds>, public hp::MobileAds, public hp::VideoAds {
public:
    static constexpr int kCanvasOrder = 1000;
    static constexpr float kBannerLoadSeconds = 0.5f;
    static constexpr float kInterstitialLoadSeconds = 1.5f;
    static constexpr float kVideoLoadSeconds = 2;
    static constexpr float kPlacementLoadSeconds = 3;
    static constexpr float kPlacementReloadSeconds = 30;  // the second network refills slowly
    static constexpr const char* kRewardedPlacement = "rewardedVideo";
    static constexpr const char* kFullPlacement = "FullPlacement";

    HouseBanner* banner = nullptr;
    HouseCard* card = nullptr;
    HouseVideo* video = nullptr;

    HouseAds();
    HouseAds(const HouseAds& other);
    ~HouseAds() override;

    // The provider on a new object of `scene`, kept across screens.
    static HouseAds* Install(hp::Scene& scene);
    hp::AdKits Kits();
    // A full-screen card (interstitial or video) is up.
    bool cardOpen() const;

    std::unique_ptr<hp::BannerView> CreateBanner(const std::string& adUnitId, hp::AdSize size,
                                                 hp::AdPosition position) override;
    std::unique_ptr<hp::InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    hp::RewardBasedVideoAd& RewardBasedVideo() override;

    void Initialize(const std::string& gameId) override;
    void SetListener(hp::VideoAdsListener listener) override { listener_ = std::move(listener); }
    bool IsReady(const std::string& placementId) const override;
    void Show(const std::string& placementId) override;

    void Update() override;
    void OnDestroy() override;
    void OnCloned(const hp::CloneMap& map) override;

private:
    class Banner;
    class Interstitial;
    class Video;
    friend class Banner;
    friend class Interstitial;
    friend class Video;

    // Something that takes a while to arrive.
    struct Load {
        bool loading = false;
        bool loaded = false;
        double readyAt = 0;
        void Start(double now, float seconds);
        // True once, in the frame it arrives.
        bool Arrived(double now);
    };

    double Now() const;
    void Post(std::function<void()> event) { posted_.push_back(std::move(event)); }
    void ShowBannerOf(Banner* view, bool shown);
    void RefreshBanner();
    // Opens a card or the video, telling the app, taking the back key;
    // `onClosed` when the player has closed it.
    // `which` card, or the next in turn when 0.
    void OpenCard(std::function<void()> onClosed, int which = 0);
    int TakeCard();
    void OpenVideo(std::function<void()> onFinished, std::function<void(bool)> onClosed);
    void Opened(const char* popup);
    void Closed(const char* popup);
    void Back();
    void ArriveLoads();

    std::vector<Banner*> banners_;  // alive
    Banner* shownBanner_ = nullptr;
    std::vector<Interstitial*> interstitials_;
    std::unique_ptr<Video> video_;
    std::map<std::string, Load> placements_;  // once initialised
    hp::VideoAdsListener listener_;
    std::vector<std::function<void()>> posted_;
    int nextCard_ = 0;  // 0 until the first card of the run is picked
};
