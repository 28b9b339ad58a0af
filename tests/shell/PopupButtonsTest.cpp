// Every button of every popup answers a press: a walk over the buttons of
// each popup, each pressed on a screen of its own, looking for what the
// player would see or keep (a popup or a screen that opens or closes, a
// write to the store, a page that opens, the app quitting). With no store
// or policy address configured, rate says so on screen and the privacy
// popup's Read shows the game's own text.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ScreenTestKit.hpp"
#include "ads/AdProvider.hpp"
#include "ads/HouseAds.hpp"
#include "ads/HouseBanner.hpp"
#include "ads/HouseCard.hpp"
#include "boosters/CartController.hpp"
#include "gameplay/GameplayController.hpp"
#include "level/GameManager.hpp"
#include "level/LevelContext.hpp"
#include "platform/Sprite.hpp"
#include "platform/ui/Button.hpp"
#include "shell/GameSceneShell.hpp"
#include "shell/HomeScene.hpp"
#include "shell/LevelSelectController.hpp"
#include "shell/ShellLinks.hpp"
#include "shell/ShellNotice.hpp"
#include "shell/ShellPopup.hpp"

namespace {

// What a press can be seen to do.
struct Watch {
    // Counts scene events, popup openings and closings, and preference writes alike, since a press
    // passes if it causes any one of them.
    int events = 0;
    std::vector<std::string> popups;  // "+Name" opened, "-Name" closed
    hp::Connection scenes, opened, prefs;

    // The handlers capture this, so a Watch must stay where it was built while they are connected.
    // The tests build it after the popup is up, so what opening the popup caused is not counted.
    explicit Watch(ScreenKit& k) {
        AppEvents& e = k.app().events;
        scenes = e.scene.Connect([this](std::string_view) { ++events; });
        opened = e.popup.Connect([this](std::string_view name, bool open) {
            ++events;
            popups.push_back((open ? "+" : "-") + std::string(name));
        });
        prefs = e.pref.Connect([this](std::string_view, int) { ++events; });
    }
    // The sign is part of the match: Saw("+Notice") asks whether it opened and Saw("-Notice")
    // whether it closed.
    bool Saw(const std::string& popup) const {
        for (const std::string& p : popups)
            if (p == popup) return true;
        return false;
    }
};

// One popup as the player meets it: how to get there on a fresh screen,
// and the object its buttons are under.
struct PopupCase {
    // Used only in failure messages, while root is the object name looked up in the scene.
    const char* name;
    std::function<void(ScreenKit&)> open;
    const char* root;
};

// The flag has to be in the store before the screen opens, because home brings up the policy popup
// when it is not accepted.
void Home(ScreenKit& k, bool policyAccepted) {
    if (policyAccepted) k.store.SetInt("Policy", 1);
    k.Open("HomeScene");
    k.TickSeconds(1);
}

HomeScene* HomeOf(ScreenKit& k) {
    hp::GameObject* canvas = k.engine.scene().Find("HomeCanvas");
    return canvas ? canvas->GetComponent<HomeScene>() : nullptr;
}

// Brings up level 20 and waits until the game has started and no shot is under way, so that a
// popup opened next does not land in the level's start. House ads go in before the screen opens;
// the banner, card and free coins cases rely on them.
GameSceneShell* Level(ScreenKit& k) {
    EXPECT_TRUE(AdProvider::Install(k.engine, AdProvider::kHouse));
    k.app().globalData.SetCurrentLevel(20);  // no lesson holds it back
    k.Open("GameScene");
    GameplayController* c = GameReady::Controller(k.engine);
    // A null controller makes the condition false, so the wait runs out and the check fails
    // without a crash. EXPECT is used because a gtest ASSERT cannot stand in a function that
    // returns a value.
    EXPECT_TRUE(k.TickUntil([&] { return c && c->GameStarted() && !c->IsShooting(); }, 20));
    return GameSceneShell::Of(k.engine.scene());
}

CartController* Shop(ScreenKit& k) {
    GameSceneShell* shell = Level(k);
    return shell ? shell->shop() : nullptr;
}

// Built once on the first call. The openers capture nothing and work only on the kit they are
// given, so the same case can be opened again on many fresh kits.
const std::vector<PopupCase>& Cases() {
    static const std::vector<PopupCase> kCases{
        {"the privacy popup", [](ScreenKit& k) { Home(k, false); }, "PolicyPopup"},
        {"the privacy text",
         [](ScreenKit& k) {
             Home(k, false);
             // A failed ASSERT leaves only this lambda, not the test. The popup is then missing,
             // its button list comes back empty, and the test reports that as well.
             ASSERT_TRUE(k.Press("BtnPolicyRead"));
             k.TickSeconds(1);
         },
         "PolicyTextPopup"},
        {"the home screen's rate popup",
         [](ScreenKit& k) {
             Home(k, true);
             // Called directly, so the case does not need the win streak that puts the rate button
             // on the home screen.
             HomeOf(k)->ShowRateMene();
             k.TickSeconds(1);
         },
         "RatePopup"},
        {"the pause popup",
         [](ScreenKit& k) {
             Level(k);
             ASSERT_TRUE(k.Press("BtnPause"));
             k.TickSeconds(1.5);
         },
         "PausePopup"},
        {"the win popup",
         [](ScreenKit& k) {
             GameSceneShell* shell = Level(k);
             GameplayController* c = GameReady::Controller(k.engine);
             // Marks the level as won without playing it. This has to come before the
             // announcement, which leads to the end menu after a delay that the wait below covers.
             LevelContext::Of(*c).gameManager->isCompleted = true;
             c->AnnounceVictory();
             ASSERT_TRUE(k.TickUntil([&] { return shell->IsEndMenuOpen(); }, 30));
             k.TickSeconds(1);
         },
         "WinMenu"},
        {"the lose popup",
         [](ScreenKit& k) {
             Level(k)->ShowLoseMenu();
             k.TickSeconds(1);
         },
         "LoseMenu"},
        {"the game screen's rate popup",
         [](ScreenKit& k) {
             // The callback is empty, so whatever answers a press here has to come from the popup
             // itself.
             Level(k)->ShowRateMenu([] {});
             k.TickSeconds(1);
         },
         "RateMenu"},
        {"the store",
         [](ScreenKit& k) {
             Shop(k)->OpenStorePopup();
             k.TickSeconds(1);
         },
         "StorePopup"},
        {"the free coins popup",
         [](ScreenKit& k) {
             Shop(k)->OpenFreeCoinPopup();
             // Waits a second beyond the video's load time, so the buttons are listed with the
             // popup in its loaded state.
             k.TickSeconds(HouseAds::kVideoLoadSeconds + 1);
         },
         "GetFreeCoinPopup"},
        {"the card between levels",
         [](ScreenKit& k) {
             Level(k);
             // The load time passes before the card is asked for, and the close delay plus a tenth
             // of a second before its buttons are listed, so a button held back by that delay is
             // still among them.
             k.TickSeconds(HouseAds::kInterstitialLoadSeconds);
             CommonLib::GetInstance(k.engine)->ShowInterstitial();
             k.TickSeconds(HouseCard::kCloseDelaySeconds + 0.1);
         },
         "AdInterstitial"},
        {"the banner", [](ScreenKit& k) { Level(k); }, "AdBanner"},
        {"the map's play dialog",
         [](ScreenKit& k) {
             // Both the unlocked level and the request for its dialog are in place before the map
             // opens, and the two seconds leave it time to show the dialog.
             k.store.SetInt("LevelUnlocked-2", 1);
             LevelSelectController::ShowPlayDialog(k.engine, 2);
             k.Open("LevelSelect");
             k.TickSeconds(2);
         },
         "PlayDialog"},
        {"the map's store",
         [](ScreenKit& k) {
             k.Open("LevelSelect");
             k.TickSeconds(1);
             ASSERT_TRUE(k.Press("BtnMapShop"));
             k.TickSeconds(1);
         },
         "StorePopup"},
    };
    return kCases;
}

// The walk starts at the object itself, so a root that is itself a button counts as under the
// root.
bool Under(const hp::GameObject* obj, const hp::GameObject* root) {
    for (; obj; obj = obj->parent())
        if (obj == root) return true;
    return false;
}

// The buttons a player can press on the popup, by name.
std::vector<std::string> ButtonsOf(ScreenKit& k, const char* rootName) {
    // Names are returned, not pointers, because the kit that lists the buttons is gone before the
    // first press. A missing root gives an empty list, and a button that cannot be pressed at that
    // moment is left out.
    std::vector<std::string> names;
    const hp::GameObject* root = k.engine.scene().Find(rootName);
    if (!root) return names;
    for (const auto& obj : k.engine.scene().objects())
        if (obj->GetComponent<hp::Button>() && Under(obj.get(), root) &&
            GameReady::PressableButton(k.engine, obj->name))
            names.push_back(obj->name);
    return names;
}

// One kit lists the buttons and each press then gets another, since a press may close the popup or
// leave the screen. A popup with three buttons is therefore opened four times.
TEST(PopupButtons, EveryButtonOfEveryPopupAnswersAPress) {
    for (const PopupCase& c : Cases()) {
        std::vector<std::string> buttons;
        {
            ScreenKit k;
            c.open(k);
            buttons = ButtonsOf(k, c.root);
        }
        // Without this check an empty list would skip the loop below and the case would pass with
        // nothing pressed.
        EXPECT_FALSE(buttons.empty()) << c.name << " shows no button";
        for (const std::string& button : buttons) {
            ScreenKit k;
            c.open(k);
            Watch watch(k);
            // Taken after the popup opened, so only links opened from here on count as an answer.
            const size_t urls = k.device.openedUrls.size();
            ASSERT_TRUE(k.Press(button)) << c.name << ": " << button;
            // Leaves time for answers that come late, such as a popup that closes after an
            // animation or a change of scene.
            k.TickSeconds(1.5);
            const bool answered =
                watch.events > 0 || k.device.openedUrls.size() > urls || k.device.quitCount > 0;
            EXPECT_TRUE(answered) << c.name << ": " << button << " does nothing";
        }
    }
}

TEST(PopupButtons, WithNoAddressesRateSaysSoAndReadShowsTheGamesOwnText) {
    {
        ScreenKit k;
        Home(k, false);
        Watch watch(k);
        ASSERT_TRUE(k.Press("BtnPolicyRead"));
        k.TickSeconds(1);
        EXPECT_TRUE(watch.Saw("+PolicyTextPopup"));
        hp::GameObject* text = k.engine.scene().Find("PolicyText");
        ASSERT_NE(text, nullptr);
        EXPECT_NE(text->GetComponent<hp::TextRenderer>()->text.find("collects nothing"),
                  std::string::npos);
        // The back key closes the text first, then the policy popup.
        k.Back();
        k.TickSeconds(1);
        EXPECT_TRUE(watch.Saw("-PolicyTextPopup"));
        EXPECT_FALSE(watch.Saw("-PolicyPopup"));
    }
    // With an address, Read opens it and shows no text.
    {
        ScreenKit k;
        // Set before home opens, on the shared object of this kit's app, so the other blocks still
        // run without an address.
        k.app().Shared<ShellLinks>().privacyPolicy = "https://example.org/privacy";
        Home(k, false);
        Watch watch(k);
        ASSERT_TRUE(k.Press("BtnPolicyRead"));
        k.TickSeconds(1);
        EXPECT_FALSE(watch.Saw("+PolicyTextPopup"));
        // Fatal, because the next check indexes the first entry.
        ASSERT_EQ(k.device.openedUrls.size(), 1u);
        EXPECT_EQ(k.device.openedUrls[0], "https://example.org/privacy");
    }
    // Rate with no store address: a notice on screen for a while.
    for (const char* where : {"home", "free coins"}) {
        ScreenKit k;
        if (std::string(where) == "home") {
            Home(k, true);
            HomeOf(k)->ShowRateMene();
            k.TickSeconds(1);
        } else {
            Shop(k)->OpenFreeCoinPopup();
            k.TickSeconds(1);
        }
        Watch watch(k);
        ASSERT_TRUE(k.Press(std::string(where) == "home" ? "BtnRateNow" : "BtnRateForCoins"))
            << where;
        // Press runs two frames after the tap, so the notice has to be up within those.
        EXPECT_TRUE(watch.Saw("+Notice")) << where;
        hp::GameObject* text = k.engine.scene().Find("NoticeText");
        ASSERT_NE(text, nullptr) << where;
        EXPECT_EQ(text->GetComponent<hp::TextRenderer>()->text, kNoStorePage);
        // Brackets the notice's life: still up 0.2 seconds short of its time, and gone 0.3 seconds
        // later, which is 0.1 past it.
        k.TickSeconds(ShellNotice::kSeconds - 0.2);
        EXPECT_FALSE(watch.Saw("-Notice")) << where;
        k.TickSeconds(0.3);
        EXPECT_TRUE(watch.Saw("-Notice")) << where;
        EXPECT_TRUE(k.device.openedUrls.empty());
    }
}

TEST(PopupButtons, RateForCoinsOfflineSaysSoAndKeepsTheButton) {
    ScreenKit k;
    k.device.networkReachable = false;
    Shop(k)->OpenFreeCoinPopup();
    k.TickSeconds(1);
    Watch watch(k);
    ASSERT_TRUE(k.Press("BtnRateForCoins"));
    EXPECT_TRUE(watch.Saw("+Notice"));
    hp::GameObject* text = k.engine.scene().Find("NoticeText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<hp::TextRenderer>()->text, kOffline);
    // Rating on the home screen does store Rated as 1, so a zero here shows that the offline press
    // took another path.
    EXPECT_EQ(k.store.GetInt("Rated", 0), 0);  // nothing was rated
    // The button still takes presses, so the player can try again once online.
    EXPECT_NE(GameReady::PressableButton(k.engine, "BtnRateForCoins"), nullptr);
}

TEST(PopupButtons, TheBannersPlayOpensTheCardOfItsLine) {
    ScreenKit k;
    Level(k);
    auto* house = dynamic_cast<HouseAds*>(k.app().adKits.mobile);
    ASSERT_NE(house, nullptr);
    for (int turn = 0; turn < HouseCard::kCards; ++turn) {
        // Ticks to half a second past the end of the banner's line number turn + 1, less the time
        // already spent. If a line lasted 10 seconds and the clock stood at 13 in the second turn,
        // this would be 20 - 13 + 0.5 = 7.5 seconds.
        k.TickSeconds(HouseBanner::kLineSeconds * (turn + 1) - k.engine.clock.unscaledTime + 0.5);
        // Read before the press, whose frames could carry the banner on to its next line.
        const int card = house->banner->CardShown();
        EXPECT_EQ(house->banner->line->text, HouseCard::LineOf(card));
        ASSERT_TRUE(k.Press(HouseBanner::kPlayButton));
        ASSERT_TRUE(house->card->IsOpen());
        EXPECT_EQ(house->card->picture->sprite, "ads/card_" + std::to_string(card));
        // The card has to close before the next turn, which presses the banner again.
        k.Back();
        EXPECT_FALSE(house->card->IsOpen());
    }
}

}  // namespace
