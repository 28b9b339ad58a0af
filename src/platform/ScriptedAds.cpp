/*
 * Plays the part of both ad kits by counting what is asked of it and queueing the events that
 * answer. LoadAd and Show update their flags and counters at once, then hand a closure to Post;
 * Update runs the queued closures on its next call. Closures hold a Ref and look their target up
 * when they run, because the ad or the provider may be gone by then. The Send, Close and Finish
 * calls skip the queue and fire handlers immediately, and the autoPlay paths end in these same
 * calls.
 */
#include "platform/ScriptedAds.hpp"

#include <algorithm>

#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"

namespace hp {

namespace {
// A handler may destroy the object that holds it (a closed interstitial
// is replaced by its own handler): call a copy.
template <class F, class... Args>
void Fire(const F& handler, const Args&... args) {
    // The copy itself is tested, so a handler nobody has set is skipped.
    if (F copy = handler) copy(args...);
}
}  // namespace

// Banners share one bannerShown_ flag on the provider, so the latest Show, Hide, Destroy or
// destructor of any banner decides its value.
class ScriptedAds::Banner final : public BannerView, public Trackable {
public:
    explicit Banner(ScriptedAds* ads) : ads_(ads) {}
    ~Banner() override { Hide(); }
    void LoadAd(const AdRequest& request) override {
        ScriptedAds* ads = ads_.get();
        if (!ads) return;
        ++ads->counts.bannerLoads;
        ads->lastRequest = request;
        const std::string error = ads->bannerLoadError;
        // The error text is taken when the load is asked for; changing bannerLoadError afterwards
        // affects only later loads.
        ads->Post([self = Ref<Banner>(this), error] {
            Banner* me = self.get();
            if (!me) return;
            if (error.empty())
                Fire(me->events.onAdLoaded);
            else
                Fire(me->events.onAdFailedToLoad, error);
        });
    }
    void Show() override {
        if (ScriptedAds* ads = ads_.get()) ads->bannerShown_ = true;
    }
    void Hide() override {
        if (ScriptedAds* ads = ads_.get()) ads->bannerShown_ = false;
    }
    void SetPosition(AdPosition) override {}
    void Destroy() override { Hide(); }

private:
    Ref<ScriptedAds> ads_;
};

// Moves from loaded to showing to closed. Show uses up the load, so another Show needs a fresh
// LoadAd first. Each instance lists itself with the provider while it lives, which is how
// CloseInterstitial finds the one on show; the destructor must take it out again, since the list
// holds plain pointers.
class ScriptedAds::Interstitial final : public InterstitialAd, public Trackable {
public:
    explicit Interstitial(ScriptedAds* ads) : ads_(ads) { ads->interstitials_.push_back(this); }
    ~Interstitial() override {
        if (ScriptedAds* ads = ads_.get()) std::erase(ads->interstitials_, this);
    }
    void LoadAd(const AdRequest& request) override {
        ScriptedAds* ads = ads_.get();
        if (!ads) return;
        ++ads->counts.interstitialLoads;
        ads->lastRequest = request;
        const std::string error = ads->interstitialLoadError;
        // Readiness changes at once, a frame before the handler hears of it. A failing load also
        // discards an ad loaded earlier.
        loaded_ = error.empty();
        Ref<Interstitial> self(this);
        ads->Post([self, error] {
            Interstitial* me = self.get();
            if (!me) return;
            if (error.empty())
                Fire(me->events.onAdLoaded);
            else
                Fire(me->events.onAdFailedToLoad, error);
        });
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        ScriptedAds* ads = ads_.get();
        // A refused Show is silent: no count and no event.
        if (!ads || !loaded_ || showing_) return;
        loaded_ = false;
        showing_ = true;
        ++ads->counts.interstitialShows;
        Ref<Interstitial> self(this);
        const bool autoPlay = ads->autoPlay;
        ads->Post([self, autoPlay] {
            Interstitial* me = self.get();
            if (!me) return;
            Fire(me->events.onAdOpening);
            // The opening handler may have destroyed this ad, so it is looked up again. If the
            // handler closed it instead, Close sees showing_ false and does not report a second
            // time.
            if (autoPlay && (me = self.get())) me->Close();
        });
    }
    // Drops the state without firing onAdClosed; a queued automatic close then does nothing.
    void Destroy() override { loaded_ = showing_ = false; }

    bool showing() const { return showing_; }
    void Close() {
        if (!showing_) return;
        // Cleared before the handler runs, so a handler that calls back into Close or
        // CloseInterstitial does not close this ad twice. The handler may also delete this object,
        // so no member may be touched after Fire.
        showing_ = false;
        Fire(events.onAdClosed);
    }

private:
    Ref<ScriptedAds> ads_;
    bool loaded_ = false;
    bool showing_ = false;
};

// The provider owns the single instance in video_, so the queued closures hold a Ref to the
// provider and reach the video through it.
class ScriptedAds::Video final : public RewardBasedVideoAd {
public:
    explicit Video(ScriptedAds* ads) : ads_(ads) {}
    void LoadAd(const AdRequest& request, const std::string&) override {
        ScriptedAds* ads = ads_.get();
        if (!ads) return;
        ++ads->counts.videoLoads;
        ads->lastRequest = request;
        const std::string error = ads->videoLoadError;
        loaded_ = error.empty();
        Ref<ScriptedAds> owner = ads_;
        ads->Post([owner, error] {
            ScriptedAds* a = owner.get();
            if (!a || !a->video_) return;
            if (error.empty())
                Fire(a->video_->events.onAdLoaded);
            else
                Fire(a->video_->events.onAdFailedToLoad, error);
        });
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        ScriptedAds* ads = ads_.get();
        if (!ads || !loaded_) return;
        loaded_ = false;
        ++ads->counts.videoShows;
        Ref<ScriptedAds> owner = ads_;
        const bool autoPlay = ads->autoPlay;
        ads->Post([owner, autoPlay] {
            ScriptedAds* a = owner.get();
            if (!a || !a->video_) return;
            Fire(a->video_->events.onAdOpening);
            if (!autoPlay) return;
            a->SendVideoStarted();
            // Unlike autoPlay, which was captured by Show, videoRewards is read here, so a change
            // made since Show still counts. The reward comes before the close.
            if (a->videoRewards) a->SendVideoRewarded();
            a->SendVideoClosed();
        });
    }

private:
    Ref<ScriptedAds> ads_;
    bool loaded_ = false;
};

// Copies the settings only. Counters, queued events, the listener and the initialised state start
// afresh, and the interstitials stay with the original, which their own Refs point to.
ScriptedAds::ScriptedAds(const ScriptedAds& other)
    : ComponentOf<ScriptedAds>(other),
      bannerLoadError(other.bannerLoadError),
      interstitialLoadError(other.interstitialLoadError),
      videoLoadError(other.videoLoadError),
      unreadyPlacements(other.unreadyPlacements),
      autoPlay(other.autoPlay),
      videoRewards(other.videoRewards),
      placementResult(other.placementResult) {}

// Defined here because unique_ptr needs the complete Video type to delete it.
ScriptedAds::~ScriptedAds() = default;

ScriptedAds* ScriptedAds::Install(Scene& scene) {
    GameObject* obj = scene.CreateObject("ScriptedAds");
    scene.DontDestroyOnLoad(obj);
    return obj->AddComponent<ScriptedAds>();
}

AdKits ScriptedAds::Kits() {
    AdKits kits;
    kits.mobile = this;
    kits.videoAds = this;
    kits.owner = Ref<Component>(this);
    return kits;
}

// Does nothing until RewardBasedVideo has created the video. Whether it was loaded or shown is not
// checked, so the caller chooses the order of events.
void ScriptedAds::SendVideoStarted() {
    if (video_) Fire(video_->events.onAdStarted);
}

void ScriptedAds::SendVideoRewarded() {
    if (video_) Fire(video_->events.onAdRewarded, AdReward{"coins", 1});
}

void ScriptedAds::SendVideoClosed() {
    if (video_) Fire(video_->events.onAdClosed);
}

void ScriptedAds::CloseInterstitial() {
    // Walks a copy because Close runs a handler that may create or destroy interstitials.
    // Returning straight after the first close keeps stale pointers in the copy from being used.
    // With two on show, the one made first closes and the other needs a second call.
    for (Interstitial* ad : std::vector<Interstitial*>(interstitials_))
        if (ad->showing()) {
            ad->Close();
            return;
        }
}

void ScriptedAds::FinishPlacement(const std::string& placementId, ShowResult result) {
    Fire(listener_.onFinish, placementId, result);
}

std::unique_ptr<BannerView> ScriptedAds::CreateBanner(const std::string&, AdSize, AdPosition) {
    return std::make_unique<Banner>(this);
}

std::unique_ptr<InterstitialAd> ScriptedAds::CreateInterstitial(const std::string&) {
    ++counts.interstitialsMade;
    return std::make_unique<Interstitial>(this);
}

// Created on first use and the same object from then on, so handlers set on it persist between
// loads.
RewardBasedVideoAd& ScriptedAds::RewardBasedVideo() {
    if (!video_) video_ = std::make_unique<Video>(this);
    return *video_;
}

void ScriptedAds::Initialize(const std::string& id) {
    gameId = id;
    initialized_ = true;
}

bool ScriptedAds::IsReady(const std::string& placementId) const {
    return initialized_ && !unreadyPlacements.count(placementId);
}

void ScriptedAds::Show(const std::string& placementId) {
    // An unready placement reports Failed without onStart and is not counted in placementShows.
    if (!IsReady(placementId)) {
        Post([self = Ref<ScriptedAds>(this), placementId] {
            if (ScriptedAds* a = self.get()) a->FinishPlacement(placementId, ShowResult::Failed);
        });
        return;
    }
    ++counts.placementShows[placementId];
    const bool autoPlay = this->autoPlay;
    // Captured now, so a different result can be set for the next Show while this one is still
    // queued.
    const ShowResult result = placementResult;
    Post([self = Ref<ScriptedAds>(this), placementId, autoPlay, result] {
        ScriptedAds* a = self.get();
        if (!a) return;
        Fire(a->listener_.onStart, placementId);
        // With autoPlay off the placement stays open until FinishPlacement is called from outside.
        if (autoPlay && (a = self.get())) a->FinishPlacement(placementId, result);
    });
}

void ScriptedAds::Update() {
    // Events posted while these run come next frame.
    std::vector<std::function<void()>> due;
    // Swapping leaves posted_ empty, so a handler that posts cannot reallocate the vector being
    // walked. A LoadAd made inside onAdClosed, for example, is answered by the next Update.
    due.swap(posted_);
    for (auto& event : due) event();
}

}  // namespace hp
