#pragma once
// What the game asks of an advertising provider, in the shape of the two
// kits it is written for: a mobile kit (a banner, interstitials and one
// rewarded video) and a video-ads kit (placements asked by name whether
// they are ready, shown, and reported back through a listener).
//
// Every callback comes on the main loop, from the provider's own frame
// work, never from inside the call that caused it; the loaded and ready
// queries answer at once. A provider may offer either kit or both; a
// missing kit (null) simply has nothing to show.
//
//     auto banner = kits.mobile->CreateBanner(unit, hp::AdSize::Banner(), hp::AdPosition::Bottom);
//     banner->events.onAdLoaded = [] { ... };
//     banner->LoadAd(request);
//     banner->Show();
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.hpp"

namespace hp {

// What a load asks for, built anew for every load.
struct AdRequest {
    // The emulator's name among the test devices.
    static constexpr const char* kTestDeviceEmulator = "EMULATOR";
    enum class Gender { Unknown, Male, Female };
    struct Date {
        int year = 0, month = 0, day = 0;
    };

    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    Gender gender = Gender::Unknown;
    Date birthday;  // year 0: not given
    bool tagForChildDirectedTreatment = false;
    std::map<std::string, std::string> extras;
};

enum class AdPosition { Top, Bottom };

// A banner's size in density-independent pixels.
struct AdSize {
    int width = 320, height = 50;
    static constexpr AdSize Banner() { return {320, 50}; }
};

// The handlers of a banner and of an interstitial.
struct AdEvents {
    std::function<void()> onAdLoaded;
    std::function<void(const std::string& message)> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void()> onAdClosed;
    std::function<void()> onAdLeavingApplication;
};

class BannerView {
public:
    virtual ~BannerView() = default;
    AdEvents events;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetPosition(AdPosition position) = 0;
    virtual void Destroy() = 0;
};

// A full-screen advertisement: load it, ask whether it is loaded, show it
// once; it closes by the player's hand.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    AdEvents events;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

struct RewardedVideoEvents {
    std::function<void()> onAdLoaded;
    std::function<void(const std::string& message)> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void()> onAdStarted;
    std::function<void(const AdReward& reward)> onAdRewarded;  // watched far enough
    std::function<void()> onAdClosed;
    std::function<void()> onAdLeavingApplication;
};

// The mobile kit's single rewarded video: started, then rewarded when it
// has been watched to its end, then closed.
class RewardBasedVideoAd {
public:
    virtual ~RewardBasedVideoAd() = default;
    RewardedVideoEvents events;
    virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class MobileAds {
public:
    virtual ~MobileAds() = default;
    virtual std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                                     AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
    // The kit's one rewarded-video object, owned by the kit.
    virtual RewardBasedVideoAd& RewardBasedVideo() = 0;
};

enum class ShowResult { Failed, Skipped, Finished };

// The video-ads kit's listener; any handler may be left empty.
struct VideoAdsListener {
    std::function<void(const std::string& placementId)> onReady;
    std::function<void(const std::string& message)> onError;
    std::function<void(const std::string& placementId)> onStart;
    std::function<void(const std::string& placementId, ShowResult result)> onFinish;
};

class VideoAds {
public:
    virtual ~VideoAds() = default;
    // Starts loading the game's placements.
    virtual void Initialize(const std::string& gameId) = 0;
    virtual void SetListener(VideoAdsListener listener) = 0;
    virtual bool IsReady(const std::string& placementId) const = 0;
    // Shows a placement with the default options; its end comes through
    // the listener's onFinish (failed at once when it was not ready).
    virtual void Show(const std::string& placementId) = 0;
};

// The kits a provider offers, held by its component (a provider lives on
// an object kept across screens): once that is gone, so are they. No
// provider at all is the empty set.
struct AdKits {
    MobileAds* mobile = nullptr;
    VideoAds* videoAds = nullptr;
    Ref<Component> owner;

    bool alive() const { return owner.get() != nullptr; }
};

}  // namespace hp
