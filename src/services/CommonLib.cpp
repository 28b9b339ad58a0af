/*
 * Loads and shows a banner, full-screen advertisements and rewarded videos through two kits, and
 * pays out coin rewards. Awake lets one copy register itself in AppServices, and Start, which runs
 * for that copy alone, takes the kits and sends the first requests. Kit events come back through
 * callbacks that hold a weak reference to the service. For rewarded videos they set two flags: a
 * video is playing, and it has earned its reward. When a video ends, CompleteWatchVideo offers the
 * result to the shop of the current screen, and the reward flag is then cleared for the next
 * video.
 */
#include "services/CommonLib.hpp"

#include <cmath>

#include "platform/Count.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/Scene.hpp"
#include "services/AppServices.hpp"
#include "services/VideoRewardReceiver.hpp"

namespace {

void Received(const std::string& event) {
    hp::Log(event + " event received");
}

void ReceivedWithMessage(const std::string& event, const std::string& message) {
    hp::Log(event + " event received with message: " + message);
}

// Whole amounts print without decimals: 10.0 gives "10", while 2.5 goes through std::to_string and
// gives "2.500000".
std::string Amount(double amount) {
    if (amount == std::floor(amount)) return std::to_string(static_cast<long long>(amount));
    return std::to_string(amount);
}

}  // namespace

// Members not listed here fall back to their defaults, so a copy starts with lasting_ false, its
// counters at 0 and no banner or interstitial. The unique_ptr members could not be copied in any
// case.
CommonLib::CommonLib(const CommonLib& other)
    : hp::ComponentOf<CommonLib>(other),
      bannerID(other.bannerID),
      interstitialID(other.interstitialID),
      videoID(other.videoID),
      videoAdsGameId(other.videoAdsGameId),
      packageName(other.packageName),
      rewardedVideoPlacement(other.rewardedVideoPlacement),
      testDevices(other.testDevices) {}

CommonLib::~CommonLib() = default;

CommonLib* CommonLib::GetInstance(hp::Engine& engine) {
    return AppServices::Of(engine).ads;
}

// Decides which copy is the service. Start and OnDestroy both test lasting_, so a duplicate on its
// way out neither requests advertisements nor clears the registered pointer.
void CommonLib::Awake() {
    AppServices& app = AppServices::Of(engine());
    if (app.ads && app.ads != this) {
        scene().Destroy(gameObject());  // the lasting service already runs
        return;
    }
    app.ads = this;
    lasting_ = true;
    scene().DontDestroyOnLoad(gameObject());
}

void CommonLib::Start() {
    if (!lasting_) return;
    engine().clock.targetFrameRate = kTargetFrameRate;
    // Must come before the requests below, because they reach the kits through Mobile() and
    // VideoAdsKit(), which read kits_.
    kits_ = AppServices::Of(engine()).adKits;
    RequestBanner();
    RequestRewardBasedVideo();
    RequestInterstitial();
    if (hp::VideoAds* videoAds = VideoAdsKit()) {
        videoAds->Initialize(videoAdsGameId);
        // A kit may report after this component is gone, so its callbacks keep a Ref and test
        // get() instead of capturing a bare this.
        hp::Ref<CommonLib> self(this);
        hp::VideoAdsListener listener;
        // Ready, error and start need nothing of the game.
        listener.onFinish = [self](const std::string& placementId, hp::ShowResult result) {
            if (CommonLib* lib = self.get()) lib->OnVideoAdsDidFinish(placementId, result);
        };
        videoAds->SetListener(std::move(listener));
    }
}

void CommonLib::OnDestroy() {
    if (!lasting_) return;
    AppServices& app = AppServices::Of(engine());
    // Cleared so that GetInstance returns null from here on and not a pointer to a destroyed
    // component.
    if (app.ads == this) app.ads = nullptr;
}

// Built anew for each load and shared by the banner, the interstitial and the rewarded video. With
// testDevices empty, the emulator is the one test device.
hp::AdRequest CommonLib::CreateAdRequest() const {
    hp::AdRequest request;
    request.testDevices.push_back(hp::AdRequest::kTestDeviceEmulator);
    request.testDevices.insert(request.testDevices.end(), testDevices.begin(), testDevices.end());
    request.keywords.push_back("game");
    request.gender = hp::AdRequest::Gender::Female;
    request.birthday = {2005, 1, 1};
    request.tagForChildDirectedTreatment = false;
    request.extras["color_bg"] = "9B30FF";
    return request;
}

// ------------------------------------------------------------------ banner

void CommonLib::RequestBanner() {
    hp::MobileAds* mobile = Mobile();
    // An existing banner is kept, so calling this again neither creates a second one nor reloads
    // the first.
    if (!mobile || bannerView) return;
    bannerView = mobile->CreateBanner(bannerID, hp::AdSize::Banner(), hp::AdPosition::Bottom);
    if (!bannerView) return;
    hp::AdEvents& events = bannerView->events;
    hp::Ref<CommonLib> self(this);
    // Run on both loading and opening to put the banner back at the bottom. It tests bannerView as
    // well as the service, since either may be gone by then.
    auto toBottom = [self] {
        if (CommonLib* lib = self.get(); lib && lib->bannerView)
            lib->bannerView->SetPosition(hp::AdPosition::Bottom);
    };
    events.onAdLoaded = [toBottom] {
        toBottom();
        Received("HandleAdLoaded");
    };
    events.onAdFailedToLoad = [](const std::string& message) {
        ReceivedWithMessage("HandleFailedToReceiveAd", message);
    };
    events.onAdOpening = [toBottom] {
        toBottom();
        Received("HandleAdOpened");
    };
    events.onAdClosed = [] { Received("HandleAdClosed"); };
    events.onAdLeavingApplication = [] { Received("HandleAdLeftApplication"); };
    // Loading starts after the handlers are attached, so an early answer from the kit is not
    // missed.
    bannerView->LoadAd(CreateAdRequest());
    // Asked for before the banner was made (a screen that started first).
    if (bannerShown_) bannerView->Show();
}

void CommonLib::ShowBanner() {
    // Recorded even when there is no banner yet: RequestBanner reads it after creating one and
    // shows it then. HideBanner withdraws the wish in the same way.
    bannerShown_ = true;
    if (bannerView && Mobile()) bannerView->Show();
}

void CommonLib::HideBanner() {
    bannerShown_ = false;
    if (bannerView && Mobile()) bannerView->Hide();
}

// ------------------------------------------------------------------ interstitial

void CommonLib::RequestInterstitial() {
    hp::MobileAds* mobile = Mobile();
    if (!mobile) return;
    if (interstitial) interstitial->Destroy();
    interstitial = mobile->CreateInterstitial(interstitialID);
    if (!interstitial) return;
    hp::AdEvents& events = interstitial->events;
    hp::Ref<CommonLib> self(this);
    events.onAdLoaded = [] { Received("HandleInterstitialLoaded"); };
    // Not retried: the video-ads kit's full-screen placement stands in.
    events.onAdFailedToLoad = [](const std::string& message) {
        ReceivedWithMessage("HandleInterstitialFailedToLoad", message);
    };
    events.onAdOpening = [] { Received("HandleInterstitialOpened"); };
    events.onAdClosed = [self] {
        Received("HandleInterstitialClosed");
        // The next one loads while the player plays.
        if (CommonLib* lib = self.get()) lib->RequestInterstitial();
    };
    events.onAdLeavingApplication = [] { Received("HandleInterstitialLeftApplication"); };
    interstitial->LoadAd(CreateAdRequest());
}

void CommonLib::ShowInterstitial() {
    // Counts calls, whether or not an advertisement appears; countShowFull below moves on only
    // when the mobile kit has nothing loaded.
    ++interstitialRequests_;
    if (interstitial && Mobile() && interstitial->IsLoaded()) {
        interstitial->Show();
        return;
    }
    // Every second request while none is loaded goes to the other kit.
    const int asked = countShowFull++;
    hp::VideoAds* videoAds = VideoAdsKit();
    // `asked` is the count before the increment, so it runs 0, 1, 2, 3 and the second and fourth
    // such requests try this kit. If the placement is not ready, that turn is used up and the next
    // request shows nothing from here.
    if (asked % 2 == 1 && videoAds && videoAds->IsReady(kFullPlacement))
        videoAds->Show(kFullPlacement);
}

// ------------------------------------------------------------------ rewarded video

void CommonLib::AttachRewardBasedVideoHandlers() {
    hp::RewardedVideoEvents& events = rewardBasedVideo->events;
    hp::Ref<CommonLib> self(this);
    events.onAdLoaded = [] { Received("HandleRewardBasedVideoLoaded"); };
    events.onAdFailedToLoad = [](const std::string& message) {
        ReceivedWithMessage("HandleRewardBasedVideoFailedToLoad", message);
    };
    events.onAdOpening = [] { Received("HandleRewardBasedVideoOpened"); };
    events.onAdStarted = [self] {
        Received("HandleRewardBasedVideoStarted");
        if (CommonLib* lib = self.get()) lib->_isPlayingVideo = true;
    };
    events.onAdRewarded = [self](const hp::AdReward& reward) {
        hp::Log("HandleRewardBasedVideoRewarded event received for " + Amount(reward.amount) + " " +
                reward.type);
        // Earning the reward only sets the flag. The coins or shots are granted when the video
        // closes, through CompleteWatchVideo.
        if (CommonLib* lib = self.get()) lib->_hasReward = true;
    };
    events.onAdClosed = [self] {
        Received("HandleRewardBasedVideoClosed");
        CommonLib* lib = self.get();
        if (!lib) return;
        // One end per video, however often the kit reports it.
        if (lib->_isPlayingVideo) {
            lib->_isPlayingVideo = false;
            lib->CompleteWatchVideo();
        }
        // Cleared after the hand-over, which reads it, so a reward earned by this video cannot
        // count for the next one.
        lib->_hasReward = false;
        lib->RequestRewardBasedVideo();
    };
    events.onAdLeavingApplication = [] { Received("HandleRewardBasedVideoLeftApplication"); };
}

void CommonLib::RequestRewardBasedVideo() {
    hp::MobileAds* mobile = Mobile();
    if (!mobile) return;
    // The video object belongs to the kit and is reused, so the pointer also marks that the
    // handlers are attached. Later calls, such as the one after each close, skip this and just
    // load the next video.
    if (!rewardBasedVideo) {
        rewardBasedVideo = &mobile->RewardBasedVideo();
        AttachRewardBasedVideoHandlers();
    }
    rewardBasedVideo->LoadAd(CreateAdRequest(), videoID);
}

// Tests the two kits under the same conditions as ShowRewardBasedVideo, so keep them in step:
// otherwise a video could be offered that cannot be shown.
bool CommonLib::IsVideoAvailable() const {
    if (hp::VideoAds* videoAds = VideoAdsKit();
        videoAds && videoAds->IsReady(rewardedVideoPlacement))
        return true;
    return rewardBasedVideo && Mobile() && rewardBasedVideo->IsLoaded();
}

// When neither kit is ready this only logs. No end is handed to the shop, so a popup waiting for
// one stays as it is; ask IsVideoAvailable first.
void CommonLib::ShowRewardBasedVideo() {
    if (hp::VideoAds* videoAds = VideoAdsKit();
        videoAds && videoAds->IsReady(rewardedVideoPlacement)) {
        videoAds->Show(rewardedVideoPlacement);
        return;
    }
    if (rewardBasedVideo && Mobile() && rewardBasedVideo->IsLoaded()) {
        rewardBasedVideo->Show();
        return;
    }
    hp::Log("Reward based video ad is not ready yet");
}

void CommonLib::OnVideoAdsDidFinish(const std::string& placementId, hp::ShowResult result) {
    // The listener hears of other placements too. The full-screen one also ends here, and without
    // this test it would be taken for the end of a rewarded video.
    if (placementId != rewardedVideoPlacement) return;
    switch (result) {
        case hp::ShowResult::Failed:
            hp::Log("I swear this has never happened to me before");
            break;
        case hp::ShowResult::Skipped:
            hp::Log("Ad skipped. Son, I am dissapointed in you");
            break;
        case hp::ShowResult::Finished:
            _hasReward = true;
            break;
    }
    // Failed and skipped videos are handed over as well, without setting the reward flag, so the
    // popup that asked still learns that its video has ended.
    CompleteWatchVideo();
    _hasReward = false;
}

void CommonLib::CompleteWatchVideo() {
    // With no shop registered the end is dropped: the callers clear _hasReward afterwards, so the
    // reward is not kept for a later screen.
    VideoRewardReceiver* shop = AppServices::Of(engine()).videoReward;
    if (!shop) return;
    // The popup that asked: the extra-shots offer, else the not-enough-coins
    // popup, else the free-coin popup.
    if (shop->FinishExtraShotsVideo(_hasReward)) return;
    if (shop->FinishNotEnoughVideo(_hasReward)) return;
    shop->FinishFreeCoinVideo(_hasReward);
}

// ------------------------------------------------------------------ coins

void CommonLib::AddCoin(int coin) {
    hp::PreferenceStore* prefs = engine().prefs;
    // Added to what the store holds now, held at the largest count; the
    // wallet counts up the coins that made it in.
    const int total = prefs ? prefs->Add("coin", coin) : hp::AddCount(0, coin);
    // Works back from the new total: adding 15 to 100 gives total 115 and old 100, so the wallet
    // counts 15 steps from 100. Widening to 64 bits before negating keeps the smallest int from
    // overflowing. A zero or negative coin leaves total no greater than old, and no count-up
    // starts.
    const int old = hp::AddCount(total, -static_cast<int64_t>(coin));
    if (total > old) StartSequence(CountCoins(old, total - old));
}

// Display only, as the store already holds the total, so a count cut short loses no coins. From
// 100 with 15 coins it shows 101 to 115, with 14 waits of 0.05 s, or 0.7 s, between the first and
// the last number.
hp::Task CommonLib::CountCoins(int from, int coin) {
    int shown = from;
    for (int i = 0; i < coin; ++i) {
        ++shown;
        // The shop on show at each step: a screen may change meanwhile.
        if (VideoRewardReceiver* shop = AppServices::Of(engine()).videoReward)
            shop->ShowWallet(shown);
        co_await hp::WaitSeconds{kCoinStepSeconds};
    }
}
