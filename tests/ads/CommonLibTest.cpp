// The advertising service over a provider the test drives: which kit shows
// a full-screen advertisement, which video plays, that the end of a video
// is handed to the popup that asked exactly once, the coin count-up, the
// log lines, and a service with no provider at all.
#include <gtest/gtest.h>

#include "AdsTestKit.hpp"

namespace {

using hp::ShowResult;

// The four requests run the service's counter from 1 to 4, and the placement shows when it reaches
// an even number, so the running total of shows goes 0, 1, 1, 2.
TEST(CommonLib, WithNoInterstitialLoadedEverySecondRequestShowsTheFullPlacement) {
    // The error has to be set through `configure`: the first load reports during the two ticks of
    // the fixture's constructor, so setting it afterwards would be too late.
    ScriptedService s([](hp::ScriptedAds& ads) { ads.interstitialLoadError = "no fill"; });
    EXPECT_TRUE(s.Logged("HandleInterstitialFailedToLoad event received with message: no fill"));
    const int expected[] = {0, 1, 1, 2};  // placement shows after requests 1 to 4
    for (int shows : expected) {
        s.lib->ShowInterstitial();
        EXPECT_EQ(s.ads->counts.placementShows["FullPlacement"], shows);
    }
    EXPECT_EQ(s.ads->counts.interstitialShows, 0);
    // The counter takes in the requests that showed nothing as well. In the next test it stays 0,
    // because a request served by a loaded interstitial does not advance it.
    EXPECT_EQ(s.lib->countShowFull, 4);
    // A failed load is not retried.
    EXPECT_EQ(s.ads->counts.interstitialLoads, 1);
}

TEST(CommonLib, ALoadedInterstitialIsShownAndTheNextLoadsWhenItCloses) {
    ScriptedService s;
    s.lib->ShowInterstitial();
    EXPECT_EQ(s.ads->counts.interstitialShows, 1);
    EXPECT_EQ(s.lib->countShowFull, 0);
    EXPECT_TRUE(s.ads->counts.placementShows.empty());
    // The provider's opened event is given a frame to arrive. The close below is checked with no
    // tick after it, so its handler must log and start the next load inside the call.
    s.Tick();
    EXPECT_TRUE(s.Logged("HandleInterstitialOpened event received"));
    s.ads->CloseInterstitial();
    EXPECT_TRUE(s.Logged("HandleInterstitialClosed event received"));
    EXPECT_EQ(s.ads->counts.interstitialsMade, 2);
    EXPECT_EQ(s.ads->counts.interstitialLoads, 2);
    // The second load needs a frame to report before it can be shown.
    s.Tick();
    s.lib->ShowInterstitial();  // the new one, loaded meanwhile
    EXPECT_EQ(s.ads->counts.interstitialShows, 2);
}

// The placement wins whenever it is ready, and the mobile video is the fallback, so with both
// ready the mobile kit's count stays 0.
TEST(CommonLib, AVideoPlaysFromTheVideoAdsKitFirstThenTheMobileKit) {
    struct Case {
        const char* name;
        bool placementReady, mobileLoads;
        bool available;
        int placementShows, mobileShows;
    } cases[] = {
        {"both ready", true, true, true, 1, 0},
        {"only the mobile video", false, true, true, 0, 1},
        {"only the placement", true, false, true, 1, 0},
        {"none", false, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedService s([&](hp::ScriptedAds& ads) {
            if (!c.placementReady) ads.unreadyPlacements = {"rewardedVideo"};
            if (!c.mobileLoads) ads.videoLoadError = "timeout";
        });
        EXPECT_EQ(s.lib->IsVideoAvailable(), c.available);
        s.lib->ShowRewardBasedVideo();
        EXPECT_EQ(s.ads->counts.placementShows["rewardedVideo"], c.placementShows);
        EXPECT_EQ(s.ads->counts.videoShows, c.mobileShows);
        // Compares two truths: the line must be logged when neither kit has a video, and must be
        // absent in the other three cases.
        EXPECT_EQ(s.Logged("Reward based video ad is not ready yet"), !c.available);
    }
}

TEST(CommonLib, AMobileVideoGrantsOncePerCloseAndTheNextStartsLoading) {
    struct Case {
        const char* name;
        std::vector<const char*> events;  // started, rewarded, closed
        std::vector<std::pair<std::string, bool>> ends;
    } cases[] = {
        {"watched to the end", {"started", "rewarded", "closed"}, {{"extra", true}}},
        {"left early", {"started", "closed"}, {{"extra", false}}},
        {"closed twice", {"started", "rewarded", "closed", "closed"}, {{"extra", true}}},
        {"a close without a start", {"closed"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the placement unready the request falls to the mobile kit, whose events the case
        // then sends by hand.
        ScriptedService s([](hp::ScriptedAds& ads) { ads.unreadyPlacements = {"rewardedVideo"}; });
        s.shop.open = "extra";
        // Taken after the service's own first load, so the check at the end counts just the loads
        // that closes caused. "closed twice" expects two more loads but still one grant.
        const int loads = s.ads->counts.videoLoads;
        s.lib->ShowRewardBasedVideo();
        int closes = 0;
        // The copy into a std::string makes the comparisons below compare text; on the bare const
        // char* they would compare addresses.
        for (const std::string e : c.events) {
            if (e == "started") s.ads->SendVideoStarted();
            if (e == "rewarded") s.ads->SendVideoRewarded();
            if (e == "closed") {
                s.ads->SendVideoClosed();
                ++closes;
            }
        }
        // The shop's popup is open in the case without a start too, so the empty list there shows
        // that the service itself held the close back.
        EXPECT_EQ(s.shop.ends, c.ends);
        EXPECT_FALSE(s.lib->hasReward());
        EXPECT_FALSE(s.lib->isPlayingVideo());
        EXPECT_EQ(s.ads->counts.videoLoads, loads + closes);  // a new one after every close
    }
}

// The reward of the first video must be used up when it is handed over. If it lingered, the
// skipped second video would pay as well and rewards() would be 2.
TEST(CommonLib, AFinishedVideoThenASkippedOneGrantExactlyOneReward) {
    ScriptedService s;
    s.shop.open = "extra";
    s.lib->ShowRewardBasedVideo();
    s.ads->FinishPlacement("rewardedVideo", ShowResult::Finished);
    // The shop cleared its open popup when it took the first end, so the second video needs one
    // set again.
    s.shop.open = "notEnough";
    s.lib->ShowRewardBasedVideo();
    s.ads->FinishPlacement("rewardedVideo", ShowResult::Skipped);
    const std::vector<std::pair<std::string, bool>> ends{{"extra", true}, {"notEnough", false}};
    EXPECT_EQ(s.shop.ends, ends);
    EXPECT_EQ(s.shop.rewards(), 1);
    EXPECT_TRUE(s.Logged("Ad skipped. Son, I am dissapointed in you"));
}

TEST(CommonLib, APlacementsEndGoesOnlyToThePopupThatAsked) {
    struct Case {
        const char* name;
        std::string open;
        const char* placement;
        ShowResult result;
        std::vector<std::pair<std::string, bool>> ends;
        const char* line;  // logged, or null
    } cases[] = {
        {"extra shots", "extra", "rewardedVideo", ShowResult::Finished, {{"extra", true}}, nullptr},
        {"not enough coins",
         "notEnough",
         "rewardedVideo",
         ShowResult::Finished,
         {{"notEnough", true}},
         nullptr},
        {"free coins",
         "freeCoin",
         "rewardedVideo",
         ShowResult::Finished,
         {{"freeCoin", true}},
         nullptr},
        {"no popup", "", "rewardedVideo", ShowResult::Finished, {}, nullptr},
        {"a failed video closes the popup",
         "extra",
         "rewardedVideo",
         ShowResult::Failed,
         {{"extra", false}},
         "I swear this has never happened to me before"},
        {"the full-screen placement grants nothing",
         "extra",
         "FullPlacement",
         ShowResult::Finished,
         {},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedService s;
        s.shop.open = c.open;
        // The end is reported without a video having been asked for: the placement's name and the
        // open popup alone decide who gets it.
        s.ads->FinishPlacement(c.placement, c.result);
        EXPECT_EQ(s.shop.ends, c.ends);
        if (c.line) {
            EXPECT_TRUE(s.Logged(c.line));
        }
    }
}

// A reward that finds no shop must be dropped. Kept, it would be paid to the next popup by the
// skipped video further down.
TEST(CommonLib, NoShopOnScreenTakesNothingAndKeepsNoReward) {
    ScriptedService s;
    AppServices::Of(s.engine).videoReward = nullptr;
    s.lib->ShowRewardBasedVideo();
    s.ads->FinishPlacement("rewardedVideo", ShowResult::Finished);
    EXPECT_FALSE(s.lib->hasReward());
    AppServices::Of(s.engine).videoReward = &s.shop;
    s.shop.open = "extra";
    s.ads->FinishPlacement("rewardedVideo", ShowResult::Skipped);
    // Counts rewards and not ends, since the skipped video may still close the popup with false.
    EXPECT_EQ(s.shop.rewards(), 0);
}

// From 40, the first step to 41 shows inside AddCoin itself. The other 14 steps take 14 x 0.05 =
// 0.70 s, which is 42 frames at 60 a second, so after 41 frames the wallet still shows 54.
TEST(CommonLib, CoinsAreStoredAtOnceAndTheWalletCountsUpOneEveryTwentiethSecond) {
    ScriptedService s;
    s.store.SetInt("coin", 40);
    s.lib->AddCoin(15);
    EXPECT_EQ(s.store.GetInt("coin", 0), 55);
    EXPECT_EQ(s.shop.wallet, std::vector<int>{41});
    s.Tick(41);  // 0.68 s
    EXPECT_EQ(s.shop.wallet.back(), 54);
    s.Tick();  // 0.70 s
    EXPECT_EQ(s.shop.wallet.back(), 55);
    // A further second proves that the count stops at its goal: 15 coins, 15 numbers shown.
    s.TickSeconds(1);
    EXPECT_EQ(s.shop.wallet.size(), 15u);
    for (size_t i = 1; i < s.shop.wallet.size(); ++i)
        EXPECT_EQ(s.shop.wallet[i], s.shop.wallet[i - 1] + 1);
}

TEST(CommonLib, TheCountUpShowsOnTheShopOfTheScreenAtEachStep) {
    ScriptedService s;
    s.lib->AddCoin(4);
    FakeShop next;  // a new screen's shop takes over midway
    // Long enough for the step at 0.05 s but not the one at 0.10 s, so the first shop sees 1 and
    // 2. The service must look the shop up at each step for 3 and 4 to reach the new one.
    s.TickSeconds(0.06);
    AppServices::Of(s.engine).videoReward = &next;
    s.TickSeconds(0.2);
    EXPECT_EQ(s.shop.wallet, (std::vector<int>{1, 2}));
    EXPECT_EQ(next.wallet, (std::vector<int>{3, 4}));
    EXPECT_EQ(s.store.GetInt("coin", 0), 4);
}

// The fixture's two ticks are all the start needs: each load has been asked for once, and the
// banner's and the video's have already reported.
TEST(CommonLib, StartsTheBannerVideoAndInterstitialAndTheVideoAdsKit) {
    ScriptedService s;
    EXPECT_EQ(s.engine.clock.targetFrameRate, 60);
    EXPECT_EQ(s.ads->counts.bannerLoads, 1);
    EXPECT_EQ(s.ads->counts.videoLoads, 1);
    EXPECT_EQ(s.ads->counts.interstitialLoads, 1);
    EXPECT_TRUE(s.ads->initialized());
    EXPECT_TRUE(s.Logged("HandleAdLoaded event received"));
    EXPECT_TRUE(s.Logged("HandleRewardBasedVideoLoaded event received"));
    const hp::AdRequest& r = s.ads->lastRequest;
    EXPECT_EQ(r.keywords, std::vector<std::string>{"game"});
    EXPECT_EQ(r.gender, hp::AdRequest::Gender::Female);
    EXPECT_EQ(r.birthday.year, 2005);
    EXPECT_FALSE(r.tagForChildDirectedTreatment);
    EXPECT_EQ(r.extras.at("color_bg"), "9B30FF");
}

TEST(CommonLib, TheBannerFollowsShowAndHideAndAFailedLoadIsLogged) {
    ScriptedService s([](hp::ScriptedAds& ads) { ads.bannerLoadError = "no fill"; });
    EXPECT_TRUE(s.Logged("HandleFailedToReceiveAd event received with message: no fill"));
    // A failed load does not stop the banner from being switched on; the kit still records it as
    // shown.
    s.lib->ShowBanner();
    EXPECT_TRUE(s.ads->bannerShown());
    s.lib->HideBanner();
    EXPECT_FALSE(s.ads->bannerShown());
    EXPECT_FALSE(s.lib->bannerShown());
}

TEST(CommonLib, ALaterCopyGoesAndTheFirstKeepsItsKits) {
    ScriptedService s;
    hp::GameObject* later = s.engine.scene().CreateObject("CommonLib");
    later->AddComponent<CommonLib>();
    // Checked before any tick: the later copy must give itself up while it is being added, before
    // it could start the kits a second time.
    EXPECT_TRUE(later->isDestroyed());
    s.Tick(2);
    EXPECT_EQ(CommonLib::GetInstance(s.engine), s.lib);
    int copies = 0;
    // Both objects carry the same name, so a count of 1 after the ticks means the later one has
    // left the scene.
    for (const auto& obj : s.engine.scene().objects()) copies += obj->name == "CommonLib";
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(s.ads->counts.bannerLoads, 1);  // no second start
}

TEST(CommonLib, WithNoProviderNothingShowsAndNoVideoIsEverReady) {
    // Without a provider `ads` stays null, so the checks here read just the service, the shop and
    // the log.
    ScriptedService s({}, false);
    s.lib->ShowBanner();
    s.lib->ShowInterstitial();
    s.lib->ShowInterstitial();
    EXPECT_FALSE(s.lib->IsVideoAvailable());
    s.shop.open = "extra";
    s.lib->ShowRewardBasedVideo();
    s.TickSeconds(1);
    EXPECT_TRUE(s.Logged("Reward based video ad is not ready yet"));
    EXPECT_TRUE(s.shop.ends.empty());
    // Requests are counted even when no kit can show anything.
    EXPECT_EQ(s.lib->interstitialRequests(), 2);
}

}  // namespace
