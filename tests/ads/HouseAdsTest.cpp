// Our own advertisements on the game's real screens: the banner's strip on
// the game screen (and not on the map) that nothing of the game lies under,
// the card between levels that stays up over the next screen and closes by
// its button after two seconds or by the back key at once, the video with
// its progress, skip and end, and loads that take a while.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsTestKit.hpp"
#include "ads/AdProvider.hpp"
#include "ads/HouseAds.hpp"
#include "ads/HouseBanner.hpp"
#include "ads/HouseCard.hpp"
#include "ads/HouseVideo.hpp"
#include "boosters/CartController.hpp"
#include "gameplay/GameSceneLayout.hpp"
#include "gameplay/GameplayController.hpp"
#include "level/GameManager.hpp"
#include "level/LevelContext.hpp"
#include "platform/Camera.hpp"
#include "platform/Sprite.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasSpace.hpp"
#include "platform/ui/UiRaycast.hpp"
#include "platform/ui/UiRect.hpp"
#include "shell/GameSceneShell.hpp"
#include "shell/ScreenTestKit.hpp"
#include "shell/ShellPopup.hpp"

namespace {

// A level on screen with our own advertisements, played to the moment
// shooting is allowed, with a shop that records a video's end.
struct HouseLevel {
    ScreenKit k;
    FakeShop shop;
    HouseAds* house = nullptr;
    GameSceneShell* shell = nullptr;
    GameplayController* c = nullptr;
    std::vector<std::pair<std::string, bool>> popups;  // every popup event
    hp::Connection listening;

    explicit HouseLevel(const std::string& provider = AdProvider::kHouse,
                        hp::Viewport viewport = {0, 0, 480, 800}) {
        k.engine.viewport = viewport;
        EXPECT_TRUE(AdProvider::Install(k.engine, provider));
        house = dynamic_cast<HouseAds*>(k.app().adKits.mobile);
        listening = k.app().events.popup.Connect(
            [this](std::string_view name, bool open) { popups.emplace_back(name, open); });
        k.app().globalData.SetCurrentLevel(20);  // no lesson holds the level back
        k.Open("GameScene");
        shell = GameSceneShell::Of(k.engine.scene());
        c = GameReady::Controller(k.engine);
        EXPECT_TRUE(k.TickUntil([&] { return c->GameStarted(); }));
        k.app().videoReward = &shop;
    }
    ~HouseLevel() { k.app().videoReward = nullptr; }

    CommonLib& ads() { return *CommonLib::GetInstance(k.engine); }
    void Win() {
        LevelContext::Of(*c).gameManager->isCompleted = true;
        c->AnnounceVictory();
        ASSERT_TRUE(k.TickUntil([&] { return shell->IsEndMenuOpen(); }, 30));
    }
    bool Pressable(const std::string& button) {
        return GameReady::PressableButton(k.engine, button) != nullptr;
    }
    int Events(const std::string& popup, bool open) const {
        int n = 0;
        for (const auto& [name, o] : popups) n += name == popup && o == open;
        return n;
    }
};

// The banner's strip on the canvas.
hp::Rect Strip(const HouseAds& house) {
    hp::Rect r;
    EXPECT_TRUE(house.banner->gameObject()->GetComponent<hp::UiRect>()->CanvasRect(r));
    return r;
}

TEST(HouseAds, TheBannerShowsOnTheGameScreenOnceLoadedAndHidesOnTheMap) {
    HouseLevel p;
    ASSERT_NE(p.house, nullptr);
    EXPECT_TRUE(p.house->banner->shown());
    EXPECT_FLOAT_EQ(p.k.engine.bottomReserve, HouseBanner::kShare);
    EXPECT_TRUE(p.house->banner->art->activeSelf());  // loaded while the level started
    p.k.engine.scenes.LoadScene("LevelSelect");
    p.k.Tick(2);
    EXPECT_FALSE(p.house->banner->shown());
    EXPECT_FLOAT_EQ(p.k.engine.bottomReserve, 0);
    EXPECT_FALSE(p.ads().bannerShown());
}

TEST(HouseAds, TheBannersStripHoldsNoButtonAndNoneOfTheWorldOnAnyScreenShape) {
    for (const hp::Viewport vp : {hp::Viewport{0, 0, 480, 800}, hp::Viewport{0, 0, 450, 800},
                                  hp::Viewport{0, 0, 360, 800}, hp::Viewport{60, 0, 540, 960}}) {
        SCOPED_TRACE(std::to_string(vp.width) + "x" + std::to_string(vp.height));
        HouseLevel p(AdProvider::kHouse, vp);
        const hp::Rect strip = Strip(*p.house);
        const hp::Vec2 canvas = hp::CanvasSpace::Size(vp);
        EXPECT_NEAR(strip.yMin, -canvas.y / 2, 0.01);
        EXPECT_NEAR(strip.width(), canvas.x, 0.01);
        // The lowest of the world (the dragon, the lanterns, the booster
        // bar stand above it) is drawn at the strip's top or above.
        const hp::Camera* cam = GameSceneCamera(p.k.engine.scene());
        const hp::Vec2 bottom = cam->WorldToScreenPoint({0, -cam->orthographicSize, 0});
        const hp::Vec2 stripTop = hp::CanvasSpace::CanvasToWindow(vp, {0, strip.yMax});
        EXPECT_LE(bottom.y, stripTop.y + 0.01);
        // Every button of the screen and of its popups lies above it.
        p.shell->PauseGame();
        p.shell->ShowAddExtraBubblePopup();
        p.k.TickSeconds(1);
        int buttons = 0;
        for (const auto& obj : p.k.engine.scene().objects()) {
            const auto* button = obj->GetComponent<hp::Button>();
            if (!button || !obj->activeInHierarchy() ||
                hp::UiRaycast::IsWithin(obj.get(), p.house->gameObject()))
                continue;
            hp::Rect r;
            if (!obj->GetComponent<hp::UiRect>()->CanvasRect(r)) continue;
            ++buttons;
            EXPECT_FALSE(r.Overlaps(strip)) << obj->name;
        }
        EXPECT_GE(buttons, 3);
    }
}

TEST(HouseAds, APressOnTheBannerIsNoAim) {
    HouseLevel p;
    const GameManager& gm = *LevelContext::Of(*p.c).gameManager;
    p.k.TickSeconds(1.5);  // the slots are filled
    const int shots = gm.RemainBubbleShoot;
    p.k.finger.TapUi(p.k.engine, *p.house->banner->gameObject());
    p.k.TickSeconds(1.5);
    EXPECT_EQ(gm.RemainBubbleShoot, shots);
    p.k.finger.Tap(p.k.engine, {0, 0, 0});  // the same tap on the board throws
    p.k.TickSeconds(1.5);
    EXPECT_EQ(gm.RemainBubbleShoot, shots - 1);
}

TEST(HouseAds, TheCardBetweenLevelsStaysOverTheMapAndClosesByItsButtonAfterTwoSeconds) {
    HouseLevel p;
    p.Win();
    ASSERT_TRUE(p.k.Press("BtnNext"));
    EXPECT_TRUE(p.house->card->IsOpen());
    EXPECT_EQ(p.Events("AdInterstitial", true), 1);
    // The game goes on to where it was going, under the card.
    ASSERT_TRUE(p.k.TickUntil([&] { return p.k.screen() == "LevelSelect"; }));
    p.k.TickSeconds(1.7);  // 1.8 s since it opened
    EXPECT_TRUE(p.house->card->IsOpen());
    EXPECT_FALSE(p.Pressable("AdClose"));
    EXPECT_FALSE(p.Pressable("AdPlay"));
    ASSERT_TRUE(p.k.Press("AdClose", 1));
    EXPECT_FALSE(p.house->card->IsOpen());
    EXPECT_EQ(p.Events("AdInterstitial", false), 1);
    // The next level's dialog waits on the map, as without the card.
    ASSERT_TRUE(p.k.TickUntil([&] { return p.k.Opened("PlayDialog") > 0; }));
    // And the next card loads for the next time.
    p.k.TickSeconds(HouseAds::kInterstitialLoadSeconds + 0.1);
    p.ads().ShowInterstitial();
    EXPECT_TRUE(p.house->card->IsOpen());
}

TEST(HouseAds, TheBackKeyClosesACardAtOnceAndTheScreenUnderItNeverSeesIt) {
    HouseLevel p;
    p.k.TickSeconds(HouseAds::kInterstitialLoadSeconds);
    p.ads().ShowInterstitial();
    ASSERT_TRUE(p.house->card->IsOpen());
    p.k.Back();
    EXPECT_FALSE(p.house->card->IsOpen());
    p.k.TickSeconds(0.5);
    EXPECT_FALSE(p.c->GamePaused());  // the game screen's back key pauses
    p.k.Back();
    p.k.TickSeconds(0.5);
    EXPECT_TRUE(p.c->GamePaused());
}

TEST(HouseAds, TheVideoPlaysFifteenSecondsWithItsProgressAndGrantsOnlyWhenWatched) {
    struct Case {
        const char* name;
        double at;        // seconds after it opened
        const char* how;  // "skip", "back", "close" or "wait"
        bool rewarded;
    } cases[] = {
        {"skipped", 5, "skip", false},
        {"backed out of", 5, "back", false},
        {"closed after its end", 15.5, "close", true},
        {"backed out of after its end", 15.5, "back", true},
        {"left to close itself", 18.2, "wait", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HouseLevel p;
        p.shop.open = "extra";
        p.k.TickSeconds(HouseAds::kPlacementLoadSeconds);
        ASSERT_TRUE(p.ads().IsVideoAvailable());
        p.ads().ShowRewardBasedVideo();
        ASSERT_TRUE(p.house->video->IsOpen());
        EXPECT_EQ(p.Events("AdVideo", true), 1);
        p.k.TickSeconds(7.5);
        EXPECT_NEAR(p.house->video->progress(), 0.5, 0.01);
        EXPECT_TRUE(p.Pressable("AdSkip"));
        EXPECT_FALSE(p.Pressable("AdVideoClose"));
        if (c.at > 7.5) p.k.TickSeconds(c.at - 7.5);
        const std::string how = c.how;
        if (how == "skip") {
            ASSERT_TRUE(p.k.Press("AdSkip"));
        } else if (how == "close") {
            ASSERT_TRUE(p.k.Press("AdVideoClose"));
        }
        if (how == "back") p.k.Back();
        p.k.Tick(2);
        EXPECT_FALSE(p.house->video->IsOpen());
        EXPECT_EQ(p.Events("AdVideo", false), 1);
        const std::vector<std::pair<std::string, bool>> ends{{"extra", c.rewarded}};
        EXPECT_EQ(p.shop.ends, ends);
        EXPECT_FALSE(p.c->GamePaused());  // a back key was the video's
    }
}

TEST(HouseAds, AVideoWatchedForTheOfferGivesTenShotsAndASkippedOneEndsTheLevel) {
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "skipped");
        HouseLevel p;
        // The game screen's own shop takes the video's end.
        p.k.app().videoReward = LevelContext::Of(*p.c).cart;
        GameManager& gm = *LevelContext::Of(*p.c).gameManager;
        gm.RemainBubbleShoot = 0;
        p.c->AnnounceDefeated();
        ASSERT_TRUE(p.k.TickUntil([&] { return p.shell->IsPopupShown(); }));
        ASSERT_TRUE(p.ads().IsVideoAvailable());
        ASSERT_TRUE(p.k.Press("BtnWatchExtraShots"));
        p.k.TickSeconds(watched ? HouseVideo::kSeconds + 0.1 : 3);
        ASSERT_TRUE(p.k.Press(watched ? "AdVideoClose" : "AdSkip"));
        ASSERT_TRUE(p.k.TickUntil([&] { return !p.shell->IsPopupShown(); }));
        p.k.TickSeconds(3);
        EXPECT_EQ(p.shell->IsEndMenuOpen(), !watched);
        EXPECT_EQ(p.c->GameEnded(), !watched);
        if (watched) {
            EXPECT_EQ(gm.RemainBubbleShoot, 8);  // ten, two of them in the slots
        }
        p.k.app().videoReward = nullptr;
    }
}

TEST(HouseAds, VideosAreNotReadyUntilLoadedAndTwoInARowComeFromBothKits) {
    {
        ScreenKit k;  // the service starts with the map
        ASSERT_TRUE(AdProvider::Install(k.engine, AdProvider::kHouse));
        k.Open("LevelSelect");
        k.TickSeconds(HouseAds::kVideoLoadSeconds - 0.1);
        EXPECT_FALSE(CommonLib::GetInstance(k.engine)->IsVideoAvailable());
        k.TickSeconds(0.1);
        EXPECT_TRUE(CommonLib::GetInstance(k.engine)->IsVideoAvailable());  // the mobile kit's
    }
    HouseLevel p;
    LogCapture log;
    p.k.TickSeconds(HouseAds::kPlacementLoadSeconds);
    ASSERT_TRUE(p.house->IsReady(HouseAds::kRewardedPlacement));
    for (int video = 0; video < 2; ++video) {
        p.shop.open = "notEnough";
        p.ads().ShowRewardBasedVideo();
        ASSERT_TRUE(p.house->video->IsOpen());
        p.k.TickSeconds(HouseVideo::kSeconds + 0.1);
        ASSERT_TRUE(p.k.Press("AdVideoClose"));
        p.k.Tick(2);
    }
    const std::vector<std::pair<std::string, bool>> ends{{"notEnough", true}, {"notEnough", true}};
    EXPECT_EQ(p.shop.ends, ends);
    int started = 0;  // the mobile kit's own line: only the second video is its
    for (const std::string& l : log.lines)
        started += l == "HandleRewardBasedVideoStarted event received";
    EXPECT_EQ(started, 1);
    // Both have just played: a third has to wait.
    EXPECT_FALSE(p.ads().IsVideoAvailable());
    p.k.TickSeconds(HouseAds::kVideoLoadSeconds + 0.1);
    EXPECT_TRUE(p.ads().IsVideoAvailable());
}

TEST(HouseAds, TheFullPlacementIsACardAndOneCardShowsAtATime) {
    HouseLevel p;
    p.k.TickSeconds(HouseAds::kPlacementLoadSeconds);
    p.house->Show(HouseAds::kFullPlacement);
    ASSERT_TRUE(p.house->card->IsOpen());
    p.ads().ShowRewardBasedVideo();  // refused while the card is up
    EXPECT_FALSE(p.house->video->IsOpen());
    p.k.TickSeconds(HouseCard::kCloseDelaySeconds);
    ASSERT_TRUE(p.k.Press("AdPlay"));
    EXPECT_FALSE(p.house->card->IsOpen());
    EXPECT_FALSE(p.house->IsReady(HouseAds::kFullPlacement));  // it refills slowly
    EXPECT_TRUE(p.shop.ends.empty());
}

TEST(HouseAds, WithAdvertisingOffNothingShowsAndTheWorldKeepsTheWholeScreen) {
    HouseLevel p(AdProvider::kOff);
    EXPECT_EQ(p.house, nullptr);
    EXPECT_FLOAT_EQ(p.k.engine.bottomReserve, 0);
    p.k.TickSeconds(5);
    EXPECT_FALSE(p.ads().IsVideoAvailable());
    p.Win();
    ASSERT_TRUE(p.k.Press("BtnNext"));
    ASSERT_TRUE(p.k.TickUntil([&] { return p.k.Opened("PlayDialog") > 0; }));
    EXPECT_EQ(p.Events("AdInterstitial", true), 0);
    EXPECT_EQ(p.k.Interstitials(), 1);  // asked for, and nothing shown
}

}  // namespace

namespace {

TEST(HouseAds, TheCardsBetweenLevelsTakeTurns) {
    HouseLevel p;
    std::vector<std::string> shown;
    for (int i = 0; i < 2 * HouseCard::kCards; ++i) {
        p.k.TickSeconds(HouseAds::kInterstitialLoadSeconds + 0.1);
        p.ads().ShowInterstitial();
        ASSERT_TRUE(p.house->card->IsOpen());
        shown.push_back(p.house->card->picture->sprite);
        EXPECT_EQ(p.house->card->line->text, HouseCard::LineOf(shown.back().back() - '0'));
        p.k.Back();
    }
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]) << i;
    for (int i = 0; i < HouseCard::kCards; ++i) EXPECT_EQ(shown[i], shown[i + HouseCard::kCards]);
}

TEST(HouseAds, EachSittingStartsItsCardsWhereTheLevelLeftPutsThem) {
    // A fresh run of the game for each level left: not always the first card.
    std::vector<std::string> first;
    for (int level : {20, 21, 22}) {
        ScreenKit k;
        ASSERT_TRUE(AdProvider::Install(k.engine, AdProvider::kHouse));
        auto* house = dynamic_cast<HouseAds*>(k.app().adKits.mobile);
        k.app().globalData.SetCurrentLevel(level);
        k.Open("GameScene");
        k.TickSeconds(HouseAds::kInterstitialLoadSeconds + 0.1);
        CommonLib::GetInstance(k.engine)->ShowInterstitial();
        ASSERT_TRUE(house->card->IsOpen());
        first.push_back(house->card->picture->sprite);
    }
    EXPECT_NE(first[0], first[1]);
    EXPECT_NE(first[1], first[2]);
    EXPECT_NE(first[0], first[2]);
}

}  // namespace
