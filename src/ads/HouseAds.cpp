/*
 * Plays both advertising kits from one component: the ad objects it hands out keep their own load
 * timers, and a show opens the shared card or video. Each ad object or closure holds a reference
 * that reads null once its target is gone, and checks it before use. Kit events are queued with
 * Post, and Update runs the queue after ArriveLoads has added the loads that are due. OpenCard and
 * OpenVideo pair Opened with Closed, which take and return the back key and tell the app. Install
 * must come first, since it builds the three views that everything else drives.
 */
#include "ads/HouseAds.hpp"

#include <algorithm>

#include "ads/HouseBanner.hpp"
#include "ads/HouseCard.hpp"
#include "ads/HouseVideo.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "platform/Sprite.hpp"
#include "services/AppServices.hpp"

namespace {

// A handler may destroy the object that holds it (a closed interstitial is
// replaced by its own handler): call a copy.
template <class F, class... Args>
void Fire(const F& handler, const Args&... args) {
    // An unset handler is skipped. The copy lives until the call returns, even if the call
    // destroys the original.
    if (F copy = handler) copy(args...);
}

constexpr int kBannerOrder = 0;
constexpr int kCardOrder = 10;
constexpr int kVideoOrder = 30;

}  // namespace

// ------------------------------------------------------------------ the kits' objects

class HouseAds::Banner final : public hp::BannerView, public hp::Trackable {
public:
    Load load;

    // The provider keeps a plain pointer to each living banner so that ArriveLoads can poll it;
    // the destructor has to take it out again.
    explicit Banner(HouseAds* house) : house_(house) { house->banners_.push_back(this); }
    ~Banner() override {
        HouseAds* h = house_.get();
        if (!h) return;
        std::erase(h->banners_, this);
        // Gives up the strip as well, or shownBanner_ would point at a destroyed banner.
        if (h->shownBanner_ == this) h->ShowBannerOf(this, false);
    }
    void LoadAd(const hp::AdRequest&) override {
        // Loading again restarts the wait and clears the loaded flag; the strip is next refreshed
        // when the load arrives, if this banner is the shown one.
        if (HouseAds* h = house_.get()) load.Start(h->Now(), kBannerLoadSeconds);
    }
    void Show() override {
        if (HouseAds* h = house_.get()) h->ShowBannerOf(this, true);
    }
    void Hide() override {
        if (HouseAds* h = house_.get()) h->ShowBannerOf(this, false);
    }
    void SetPosition(hp::AdPosition position) override {
        // The request is otherwise ignored, and logged once per banner.
        if (position == hp::AdPosition::Top && !warned_) {
            warned_ = true;
            hp::Log("House banners show at the bottom of the screen only");
        }
    }
    void Destroy() override {
        Hide();
        // With the timer cleared a pending load never arrives; the object can still be loaded
        // again.
        load = {};
    }

private:
    hp::Ref<HouseAds> house_;
    bool warned_ = false;
};

class HouseAds::Interstitial final : public hp::InterstitialAd, public hp::Trackable {
public:
    Load load;

    explicit Interstitial(HouseAds* house) : house_(house) {
        house->interstitials_.push_back(this);
    }
    ~Interstitial() override {
        if (HouseAds* h = house_.get()) std::erase(h->interstitials_, this);
    }
    void LoadAd(const hp::AdRequest&) override {
        if (HouseAds* h = house_.get()) load.Start(h->Now(), kInterstitialLoadSeconds);
    }
    bool IsLoaded() const override { return load.loaded; }
    void Show() override {
        HouseAds* h = house_.get();
        // A refused show is silent and keeps the load, so the caller can try again later.
        if (!h || !load.loaded || h->cardOpen() || !h->card) return;
        load.loaded = false;  // one show per load
        // The owner may destroy this interstitial while its card is up, so the callbacks hold a
        // reference and not the plain pointer.
        hp::Ref<Interstitial> self(this);
        h->OpenCard([self] {
            if (Interstitial* me = self.get()) Fire(me->events.onAdClosed);
        });
        // Queued now, while the closing event is queued only when the card closes, so the opening
        // is heard first.
        h->Post([self] {
            if (Interstitial* me = self.get()) Fire(me->events.onAdOpening);
        });
    }
    void Destroy() override { load = {}; }

private:
    hp::Ref<HouseAds> house_;
};

class HouseAds::Video final : public hp::RewardBasedVideoAd {
public:
    Load load;

    explicit Video(HouseAds* house) : house_(house) {}
    void LoadAd(const hp::AdRequest&, const std::string&) override {
        HouseAds* h = house_.get();
        // Unlike an interstitial's, a repeated request neither restarts the wait nor throws away a
        // loaded video.
        if (!h || load.loading || load.loaded) return;  // one video at a time
        load.Start(h->Now(), kVideoLoadSeconds);
    }
    bool IsLoaded() const override { return load.loaded; }
    void Show() override {
        HouseAds* h = house_.get();
        if (!h || !load.loaded || h->cardOpen() || !h->video) return;
        load.loaded = false;
        const hp::Ref<HouseAds> owner = house_;
        // Finds the video through its provider at the time of the call, because this class is not
        // Trackable and cannot be referenced itself.
        auto mine = [owner]() -> Video* {
            HouseAds* a = owner.get();
            return a ? a->video_.get() : nullptr;
        };
        h->OpenVideo(
            [mine] {
                if (Video* v = mine()) Fire(v->events.onAdRewarded, hp::AdReward{"coins", 1});
            },
            [mine](bool) {
                // Closing is reported whether or not the video was watched to its end; the reward
                // depends on the other callback alone.
                if (Video* v = mine()) Fire(v->events.onAdClosed);
            });
        h->Post([mine] {
            if (Video* v = mine()) Fire(v->events.onAdOpening);
            // Looked up again because the handler just called may have destroyed the provider.
            if (Video* v = mine()) Fire(v->events.onAdStarted);
        });
    }

private:
    hp::Ref<HouseAds> house_;
};

// ------------------------------------------------------------------ the provider

void HouseAds::Load::Start(double now, float seconds) {
    // Started at 10.0 with 1.5 seconds, a load is due at 11.5. Starting again replaces the old due
    // time.
    loading = true;
    loaded = false;
    readyAt = now + seconds;
}

bool HouseAds::Load::Arrived(double now) {
    // The small tolerance keeps rounding in the summed frame times from delaying an arrival by a
    // frame.
    if (!loading || now + hp::Clock::kEpsilon < readyAt) return false;
    loading = false;
    loaded = true;
    return true;
}

// The constructors and the destructor are defined here, where Video is a complete type, as the
// unique_ptr to it requires.
HouseAds::HouseAds() = default;

// A copy is a fresh provider: the kits' objects belong to the first.
HouseAds::HouseAds(const HouseAds& other)
    : hp::ComponentOf<HouseAds>(other),
      banner(other.banner),
      card(other.card),
      video(other.video) {}

HouseAds::~HouseAds() = default;

HouseAds* HouseAds::Install(hp::Scene& scene) {
    hp::GameObject* root = scene.CreateObject("HouseAds");
    root->AddComponent<hp::Canvas>()->sortingOrder = kCanvasOrder;
    scene.DontDestroyOnLoad(root);
    auto* house = root->AddComponent<HouseAds>();
    house->banner = HouseBanner::Create(root, kBannerOrder);
    // The banner's Play opens the card its line comes from, over the game.
    const hp::Ref<HouseAds> self(house);
    // This way in spends no load and passes no closing callback; the card number comes from the
    // banner, and a click while a card or the video is up does nothing.
    house->banner->onPlay = [self](int which) {
        if (HouseAds* h = self.get(); h && h->card && !h->cardOpen()) h->OpenCard({}, which);
    };
    house->card = HouseCard::Create(root, kCardOrder);
    house->video = HouseVideo::Create(root, kVideoOrder);
    return house;
}

// Both kits are this one component, passed as plain pointers, so a reference to it goes along as
// their owner.
hp::AdKits HouseAds::Kits() {
    hp::AdKits kits;
    kits.mobile = this;
    kits.videoAds = this;
    kits.owner = hp::Ref<hp::Component>(this);
    return kits;
}

double HouseAds::Now() const {
    // Unscaled time, so slowing or pausing the game's time scale does not hold up a load.
    return engine().clock.unscaledTime;
}

bool HouseAds::cardOpen() const {
    return (card && card->IsOpen()) || (video && video->IsOpen());
}

std::unique_ptr<hp::BannerView> HouseAds::CreateBanner(const std::string&, hp::AdSize,
                                                       hp::AdPosition position) {
    auto view = std::make_unique<Banner>(this);
    view->SetPosition(position);
    return view;
}

std::unique_ptr<hp::InterstitialAd> HouseAds::CreateInterstitial(const std::string&) {
    return std::make_unique<Interstitial>(this);
}

hp::RewardBasedVideoAd& HouseAds::RewardBasedVideo() {
    // Made on first use and then kept, so every caller shares one load state and one set of
    // handlers.
    if (!video_) video_ = std::make_unique<Video>(this);
    return *video_;
}

void HouseAds::Initialize(const std::string&) {
    // Placements already known are left alone, so a second call does not restart their wait or
    // take back a ready one.
    for (const char* id : {kRewardedPlacement, kFullPlacement})
        if (!placements_.count(id)) placements_[id].Start(Now(), kPlacementLoadSeconds);
}

bool HouseAds::IsReady(const std::string& placementId) const {
    // Uses find because indexing the map would add an entry for an unknown placement.
    auto it = placements_.find(placementId);
    return it != placements_.end() && it->second.loaded;
}

void HouseAds::Show(const std::string& placementId) {
    const hp::Ref<HouseAds> self(this);
    auto finish = [self, placementId](hp::ShowResult result) {
        if (HouseAds* h = self.get()) Fire(h->listener_.onFinish, placementId, result);
    };
    auto it = placements_.find(placementId);
    if (it == placements_.end() || !it->second.loaded || cardOpen() || !card || !video) {
        // A refusal also goes through the queue, so the listener is not called from inside Show.
        // It leaves the load as it was and sends no start event.
        Post([finish] { finish(hp::ShowResult::Failed); });
        return;
    }
    it->second.loaded = false;
    // Runs once the overlay has closed, so the 30 seconds count from then: closed at 100, the
    // placement is ready at about 130.
    auto reload = [self, placementId] {
        if (HouseAds* h = self.get())
            h->placements_[placementId].Start(h->Now(), kPlacementReloadSeconds);
    };
    if (placementId == kRewardedPlacement) {
        // No reward callback is passed, since this kit reports through the result: Finished when
        // watched to the end, Skipped otherwise.
        OpenVideo({}, [finish, reload](bool finished) {
            reload();
            finish(finished ? hp::ShowResult::Finished : hp::ShowResult::Skipped);
        });
    } else {
        OpenCard([finish, reload] {
            reload();
            finish(hp::ShowResult::Finished);
        });
    }
    Post([self, placementId] {
        if (HouseAds* h = self.get()) Fire(h->listener_.onStart, placementId);
    });
}

// The last banner shown holds the strip. If A is shown and then B, hiding A changes nothing,
// because only the holder can release it.
void HouseAds::ShowBannerOf(Banner* view, bool shown) {
    if (shown)
        shownBanner_ = view;
    else if (shownBanner_ == view)
        shownBanner_ = nullptr;
    RefreshBanner();
}

void HouseAds::RefreshBanner() {
    // Being shown and being loaded are passed separately, so a banner may be shown first and load
    // afterwards.
    if (banner) banner->Set(shownBanner_ != nullptr, shownBanner_ && shownBanner_->load.loaded);
}

int HouseAds::TakeCard() {
    // Each run of the game starts its turns where the level being left
    // puts them, so the first card of one sitting is not always the first.
    if (nextCard_ == 0) {
        const int level = AppServices::Of(engine()).globalData.GetCurrentLevel();
        // The remainder plus 1 lies between 1 and kCards, so 0 keeps its meaning of not yet
        // picked. With 4 cards, level 6 would start at 3, followed by 4 and then 1.
        nextCard_ = (level > 0 ? level : 1) % HouseCard::kCards + 1;
    }
    const int taken = nextCard_;
    nextCard_ = nextCard_ % HouseCard::kCards + 1;
    return taken;
}

void HouseAds::OpenCard(std::function<void()> onClosed, int which) {
    // A card asked for by number does not use up a turn.
    const int shown = which > 0 ? which : TakeCard();
    const hp::Ref<HouseAds> self(this);
    card->Open(shown, [self, onClosed = std::move(onClosed)] {
        HouseAds* h = self.get();
        if (!h) return;
        // The app hears of the closing at once, while the kit's callback waits in the queue, by
        // which time the back key has been released.
        h->Closed("AdInterstitial");
        if (onClosed) h->Post(onClosed);
    });
    Opened("AdInterstitial");
}

void HouseAds::OpenVideo(std::function<void()> onFinished, std::function<void(bool)> onClosed) {
    // The video draws from the same rotation as the cards, so showing it moves the next card on by
    // one.
    const int first = TakeCard();
    const hp::Ref<HouseAds> self(this);
    video->Open(
        first,
        [self, onFinished = std::move(onFinished)] {
            if (HouseAds* h = self.get(); h && onFinished) h->Post(onFinished);
        },
        [self, onClosed = std::move(onClosed)](bool finished) {
            HouseAds* h = self.get();
            if (!h) return;
            h->Closed("AdVideo");
            // The flag is copied into the queued event, since the callback's argument is gone by
            // the time it runs.
            if (onClosed) h->Post([onClosed, finished] { onClosed(finished); });
        });
    Opened("AdVideo");
}

void HouseAds::Opened(const char* popup) {
    const hp::Ref<HouseAds> self(this);
    // The engine keeps this handler, so it holds a reference and does nothing once the provider is
    // gone.
    engine().overlayBack = [self] {
        if (HouseAds* h = self.get()) h->Back();
    };
    AppServices::Of(engine()).events.popup.Emit(popup, true);
}

void HouseAds::Closed(const char* popup) {
    engine().overlayBack = nullptr;
    AppServices::Of(engine()).events.popup.Emit(popup, false);
}

// A card closes straight away; the video gets the key press and handles it itself.
void HouseAds::Back() {
    if (card && card->IsOpen())
        card->Close();
    else if (video && video->IsOpen())
        video->Back();
}

// Handlers are queued rather than called here, because one that creates or destroys an ad object
// would change the lists being walked.
void HouseAds::ArriveLoads() {
    const double now = Now();
    for (Banner* view : banners_)
        if (view->load.Arrived(now)) {
            // An earlier event in the queue may destroy this banner, so the reference is checked
            // again when the event runs.
            Post([view = hp::Ref<Banner>(view)] {
                if (Banner* b = view.get()) Fire(b->events.onAdLoaded);
            });
            // The strip is refreshed directly, before the owner's handler hears of the load.
            if (view == shownBanner_) RefreshBanner();
        }
    for (Interstitial* view : interstitials_)
        if (view->load.Arrived(now))
            Post([view = hp::Ref<Interstitial>(view)] {
                if (Interstitial* i = view.get()) Fire(i->events.onAdLoaded);
            });
    if (video_ && video_->load.Arrived(now)) {
        Post([self = hp::Ref<HouseAds>(this)] {
            HouseAds* h = self.get();
            if (h && h->video_) Fire(h->video_->events.onAdLoaded);
        });
    }
    for (auto& [id, load] : placements_)
        if (load.Arrived(now))
            Post([self = hp::Ref<HouseAds>(this), id = id] {
                if (HouseAds* h = self.get()) Fire(h->listener_.onReady, id);
            });
}

void HouseAds::Update() {
    ArriveLoads();
    // Events posted while these run come next frame.
    std::vector<std::function<void()>> due;
    // The swap leaves posted_ empty for new events, so a handler can post without disturbing the
    // loop. Loads that arrived just above are already in this batch.
    due.swap(posted_);
    for (auto& event : due) event();
}

void HouseAds::OnDestroy() {
    // The views its kits handed out may outlive it: they find it gone.
    banner = nullptr;
    card = nullptr;
    video = nullptr;
    shownBanner_ = nullptr;
    // The engine outlives this component, so the back key and the space reserved at the bottom are
    // given back here.
    engine().overlayBack = nullptr;
    engine().bottomReserve = 0;
}

void HouseAds::OnCloned(const hp::CloneMap& map) {
    // The copy constructor took over pointers to the original's views; each is exchanged for its
    // counterpart in the clone.
    banner = map.Remap(banner);
    card = map.Remap(card);
    video = map.Remap(video);
}
