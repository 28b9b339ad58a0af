// The end of a level: the victory with its shoot-ups, stars and saved
// progress, the rating prompt, the defeat with its extra-shots offer, and
// the win and lose menus.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "boosters/CartController.hpp"
#include "common/TestScreen.hpp"
#include "effects/Kid.hpp"
#include "level/GameEvents.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasSpace.hpp"
#include "services/AudioClipManager.hpp"
#include "shell/LoseUIController.hpp"
#include "shell/ShellState.hpp"
#include "shell/WinMenuController.hpp"

namespace {

// A level core with its shell, a store, a banner, and the game's events
// recorded.
class EndScene {
public:
    // Brings the level to a state where an announced victory has nothing to hold it up: no babies
    // wanted, no shots left, no finishing delay and an empty loaded slot. A test then puts back
    // just the part it is about. The store goes in before AddShell, so the shell is built with it
    // already in use.
    explicit EndScene(int level = 5) {
        h.global().SetCurrentLevel(level);
        AppServices::UseStore(h.engine, &store);
        // Counts preference events by key. Tests that read the counts clear them after seeding the
        // store, so what they see comes from the end of the level alone.
        listening.push_back(AppServices::Of(h.engine).events.pref.Connect(
            [this](std::string_view key, int) { ++writes[std::string(key)]; }));
        h.AddShell();
        shop = h.shell->shop();
        // Round limits that make the star cases easy to place: 2999 is one short of the third
        // star, 3000 just reaches it.
        gm->StarTargets = {1000, 2000, 3000};
        gm->targetPanda = 0;
        // Zero shots means a victory without shoot-ups and a defeat that makes the extra-shots
        // offer. Tests of the other paths set a positive number.
        gm->RemainBubbleShoot = 0;
        gc->SetWaitToFinishTime(0);
        // A bubble in a slot counts as a shot to be shot up, so the loaded slot is emptied to keep
        // the scores predictable.
        gc->SetShooterBubbles(nullptr, gc->WaitingBubble());

        GameplayController::Display display = gc->GetDisplay();
        display.popup = h.scene.CreateObject("Banner");
        gc->SetDisplay(display);
        h.scene.CreateObject("Unused", display.popup);
        hp::GameObject* icons = h.scene.CreateObject("Icons", display.popup);
        h.scene.CreateObject("Win", icons);
        h.scene.CreateObject("Lose", icons);
        banner = h.scene.CreateObject("Text", display.popup)->AddComponent<hp::TextRenderer>();

        GameEvents& events = h.level().events;
        // The time is kept with the points so that a test can check the spacing of the shoot-ups
        // as well as their number.
        listening.push_back(
            events.shootUp.Connect([this](int points) { shootUps.push_back({h.Now(), points}); }));
        // The banner text is copied inside the handler because the test's loop resumes after the
        // whole tick, when the text could already have changed.
        listening.push_back(events.win.Connect([this](const GameEvents::Win& w) {
            won = true;
            wonScore = w.score;
            wonStars = w.stars;
            bannerAtWin = banner->text;
        }));
        listening.push_back(events.lose.Connect([this](int score) {
            lost = true;
            lostScore = score;
        }));
    }

    // Ticks until the condition holds or the time runs out; the time it took.
    double TickUntil(const std::function<bool()>& done, double maxSeconds) {
        // The condition is tested before each tick, so one that already holds costs no frame and
        // returns 0. Running out of time is not reported as a failure; callers must check the
        // condition themselves afterwards.
        const double start = h.Now();
        while (!done() && h.Now() - start < maxSeconds) h.Tick();
        return h.Now() - start;
    }
    // A press and release on a canvas button, as a finger would.
    void Tap(hp::Button* button) {
        const hp::GameObject* obj = button->gameObject();
        // The button's place is worked out once, before the press. A popup still sliding would
        // carry the button away from that point, which is why tests let it come to rest before
        // tapping.
        const hp::GameObject* root = hp::CanvasSpace::RootOf(*obj);
        const hp::Vec2 at = hp::CanvasSpace::CanvasToWindow(
            h.engine.viewport, hp::CanvasSpace::PositionIn(*root, *obj).xy());
        // Press and release go in as two separate frames, so a tap moves the game on by two ticks.
        hp::InputSnapshot down;
        down.mousePosition = at;
        down.mouseDown = down.mouseHeld = true;
        h.engine.Tick(down);
        hp::InputSnapshot up;
        up.mousePosition = at;
        up.mouseUp = true;
        h.engine.Tick(up);
    }
    bool WinMenuOpen() const {
        const WinMenuController* menu = h.shell->winMenu();
        // The shell may have no win menu yet, so a null pointer counts as closed and the condition
        // can be polled from the start of a level.
        return menu && menu->PopupBackground->activeSelf();
    }
    bool LoseMenuOpen() const {
        const LoseUIController* menu = h.shell->loseMenu();
        return menu && menu->PopupBackground->activeSelf();
    }
    // The shop's offer of ten more shots is on show.
    bool OfferOpen() const { return shop->IsOpen(shop->_10ExtraPopup); }
    hp::Button* Button(const char* name) const {
        return h.scene.Find(name)->GetComponent<hp::Button>();
    }

    // The store outlives the screen that writes to it.
    hp::PreferenceStore store = hp::PreferenceStore::OpenInMemory();
    std::map<std::string, int> writes;
    TestScreen h;
    // The pointers below are read out of h by their initialisers, so they must stay declared after
    // it.
    CartController* shop = nullptr;
    GameplayController* gc = h.controller;
    GameManager* gm = h.gameManager;
    // Members are destroyed in reverse order, so the connections go before the screen whose events
    // they listen to.
    std::vector<hp::Connection> listening;
    hp::TextRenderer* banner = nullptr;
    std::vector<std::pair<double, int>> shootUps;
    bool won = false, lost = false;
    // -1 stands for nothing reported yet, which a real score of 0 could not be mistaken for.
    int wonScore = -1, wonStars = -1, lostScore = -1;
    std::string bannerAtWin;
};

// ------------------------------------------------------------ victory

TEST(VictoryTest, StarsByTheThresholds) {
    // One point below a limit, exactly on it, and below the first one: a win with 500 points still
    // earns one star, the same as with 1000.
    const std::pair<int, int> cases[] = {{2999, 2}, {3000, 3}, {500, 1}, {1000, 1}};
    for (auto [score, stars] : cases) {
        SCOPED_TRACE(score);
        // Announcing a victory ends the level for good, so each score needs a scene of its own.
        EndScene s;
        s.gm->CurrentScore = score;
        s.gc->AnnounceVictory();
        // Checked before any tick: the level counts as ended as soon as the victory is announced,
        // though the win event comes later.
        EXPECT_TRUE(s.gc->GameEnded());
        EXPECT_EQ(s.gc->State(), 5);
        s.TickUntil([&] { return s.won; }, 10);
        ASSERT_TRUE(s.won);
        EXPECT_EQ(s.wonStars, stars);
        EXPECT_EQ(s.store.GetInt("LevelStar-5"), stars);
        EXPECT_EQ(s.store.GetInt("LevelHighScore-5"), score);
        EXPECT_EQ(s.store.GetInt("LevelUnlocked-6"), 1);
    }
}

TEST(VictoryTest, SavedStarsKeepTheirBestAndTheBestScoreIsWrittenEveryWin) {
    EndScene s;
    s.store.SetInt("LevelStar-5", 3);
    s.gm->CurrentHighScore = 5000;  // read from the store when the level started
    // 1200 points are worth one star and lie below the best score, so neither saved value may drop
    // to this result.
    s.gm->CurrentScore = 1200;
    s.writes.clear();
    s.gc->AnnounceVictory();
    s.TickUntil([&] { return s.won; }, 10);
    EXPECT_EQ(s.store.GetInt("LevelStar-5"), 3);
    EXPECT_EQ(s.store.GetInt("LevelHighScore-5"), 5000);
    // The high score was set only in the manager, not in the store. Finding 5000 there after
    // exactly one write shows that the old best is written out even when it was not beaten.
    EXPECT_EQ(s.writes["LevelHighScore-5"], 1);
    EXPECT_EQ(s.gm->CurrentHighScore, 5000);
}

TEST(VictoryTest, WinningTheLastLevelOpensNothing) {
    // Level 230 is the last, so there is no 231 to unlock. HasKey is asked instead of GetInt
    // because a missing key must be told apart from one holding 0.
    EndScene s(230);
    s.gc->AnnounceVictory();
    s.TickUntil([&] { return s.won; }, 10);
    ASSERT_TRUE(s.won);
    EXPECT_FALSE(s.store.HasKey("LevelUnlocked-231"));
    EXPECT_EQ(s.store.GetInt("LevelStar-230"), 1);
}

TEST(VictoryTest, ShotsLeftAreShotUpForFiveHundredEachBeforeYouWin) {
    EndScene s;
    s.gm->RemainBubbleShoot = 5;
    Bubble* loaded = s.h.NewBubble(Const::Normal_Red);
    // Both slots are filled on top of the five remaining shots, so 5 + 2 = 7 shoot-ups are due.
    s.gc->SetShooterBubbles(loaded, s.h.NewBubble(Const::Normal_Blue));
    s.gc->AnnounceVictory();
    s.TickUntil([&] { return s.won; }, 10);
    ASSERT_TRUE(s.won);
    ASSERT_EQ(s.shootUps.size(), 7u);
    for (size_t i = 0; i < s.shootUps.size(); ++i) {
        EXPECT_EQ(s.shootUps[i].second, 500);
        // The first shoot-up has no earlier one to measure from.
        if (i > 0) {
            EXPECT_NEAR(s.shootUps[i].first - s.shootUps[i - 1].first, 0.1, 0.02);
        }
    }
    // 7 shoot-ups at 500 points make 3500, which passes the 3000 limit. The stars are therefore
    // counted after the bonus, not when the victory is announced.
    EXPECT_EQ(s.wonScore, 3500);
    EXPECT_EQ(s.wonStars, 3);
    EXPECT_EQ(s.bannerAtWin, "You win");
    EXPECT_EQ(s.gm->RemainBubbleShoot, 0);
    EXPECT_EQ(s.gc->LoadedBubble(), nullptr);
    EXPECT_EQ(s.gc->WaitingBubble(), nullptr);
}

TEST(VictoryTest, YouWinShowsOnePointFourSecondsAfterTheLastShootUp) {
    EndScene s;
    s.gm->RemainBubbleShoot = 2;
    s.gc->AnnounceVictory();
    // The loop stops in the very tick of the second shoot-up, so the time read next is the
    // starting point for both delays: 1.4 s to the banner, then 1.5 s to the win, 2.9 s together.
    s.TickUntil([&] { return s.shootUps.size() == 2; }, 5);
    const double lastShootUp = s.h.Now();
    const double shown = s.TickUntil([&] { return s.banner->text == "You win"; }, 5);
    EXPECT_NEAR(shown, 1.4, 0.03);
    EXPECT_FALSE(s.won);  // the result is recorded 1.5 s later
    s.TickUntil([&] { return s.won; }, 5);
    EXPECT_NEAR(s.h.Now() - lastShootUp, 2.9, 0.05);
}

TEST(VictoryTest, LevelWithoutBabiesDoesNotWaitForOne) {
    EndScene s;
    s.gm->targetPanda = 0;
    // The same unset flag holds the win back in the next test; here it must not, because the
    // target is 0.
    s.gm->isCompleted = false;
    s.gc->AnnounceVictory();
    s.TickUntil([&] { return s.won; }, 10);
    EXPECT_TRUE(s.won);
}

TEST(VictoryTest, WaitsForTheLastBabyToArrive) {
    EndScene s;
    // Both babies are freed, yet isCompleted is still unset, so the count alone must not finish
    // the victory.
    s.gm->targetPanda = s.gm->result = 2;
    s.gc->AnnounceVictory();
    // Ten seconds is the limit within which the other victories finish, so no win by then means it
    // is really waiting and not just slow.
    s.h.TickSeconds(10);
    EXPECT_FALSE(s.won);
    s.gm->isCompleted = true;
    s.TickUntil([&] { return s.won; }, 5);
    EXPECT_TRUE(s.won);
}

TEST(VictoryTest, WhatIsLeftOnTheBoardFallsForPoints) {
    EndScene s;
    s.h.Build(TestScreen::MakeLevel({{0, 3, 0, 0, -1}, {1, 3, 1, 0, -1}, {2, 3, 2, 0, -1}}));
    // These are set after Build so that they override whatever the new level brought along. With
    // no shots and no loaded bubble, the falling bubbles are the only source of points.
    s.gm->targetPanda = 0;
    s.gc->SetShooterBubbles(nullptr, s.gc->WaitingBubble());
    s.gm->RemainBubbleShoot = 0;
    s.gc->AnnounceVictory();
    s.TickUntil([&] { return s.won; }, 10);
    ASSERT_TRUE(s.won);
    EXPECT_TRUE(s.h.board->_bubbleList.empty());
    EXPECT_EQ(s.wonScore, 3 * 60);  // three normal bubbles dropped on a fresh streak
}

// ------------------------------------------------------------ rating and the win menu

TEST(RatingTest, TwentiethUnratedWinAsksForARatingBeforeTheWinMenu) {
    EndScene s;
    // This win raises the streak from 19 to 20, the count that brings up the prompt.
    s.store.SetInt("WinStreak", 19);
    std::function<void()> afterRating;
    s.h.shell->showRateMenu = [&](std::function<void()> afterClose) {
        afterRating = std::move(afterClose);
    };
    s.gc->AnnounceVictory();
    s.TickUntil([&] { return s.won; }, 10);
    EXPECT_EQ(s.store.GetInt("WinStreak"), 20);
    ASSERT_TRUE(afterRating);
    // A full second passes with the prompt open, to show that the win menu waits for the callback
    // and not for a timer.
    s.h.TickSeconds(1);
    EXPECT_FALSE(s.WinMenuOpen());
    afterRating();
    s.h.Tick(2);
    EXPECT_TRUE(s.WinMenuOpen());
}

TEST(RatingTest, OtherWinsGoStraightToTheWinMenu) {
    EndScene s;
    // 4 becomes 5: the streak still grows, but the prompt stays away.
    s.store.SetInt("WinStreak", 4);
    bool asked = false;
    s.h.shell->showRateMenu = [&](std::function<void()>) { asked = true; };
    s.gc->AnnounceVictory();
    s.TickUntil([&] { return s.won; }, 10);
    s.h.Tick(2);
    EXPECT_FALSE(asked);
    EXPECT_EQ(s.store.GetInt("WinStreak"), 5);
    EXPECT_TRUE(s.WinMenuOpen());
}

TEST(RatingTest, RatedPlayersKeepTheirStreakUntouched) {
    EndScene s;
    s.store.SetInt("Rated", 1);
    // Without the rated flag this streak would bring up the prompt, as in the first rating test.
    s.store.SetInt("WinStreak", 19);
    s.writes.clear();
    bool asked = false;
    s.h.shell->showRateMenu = [&](std::function<void()>) { asked = true; };
    s.gc->AnnounceVictory();
    s.TickUntil([&] { return s.won; }, 10);
    s.h.Tick(2);
    EXPECT_FALSE(asked);
    // Looks for a write, not a value, so that even saving the old 19 again would fail.
    EXPECT_EQ(s.writes.count("WinStreak"), 0u);
    EXPECT_TRUE(s.WinMenuOpen());
}

TEST(WinMenuTest, ShowsTheResultCountsTheBonusAndGoesToTheNextLevelThroughTheMap) {
    EndScene s(5);
    s.store.SetInt("coin", 30);
    // 2500 lies between the second and third limits: two stars, so 2 * 4 = 8 coins on top of the
    // 30. The store holds 38 at once, while the menu's label starts at 30 and counts up.
    s.gm->CurrentScore = 2500;
    s.gc->AnnounceVictory();
    s.TickUntil([&] { return s.WinMenuOpen(); }, 10);
    WinMenuController* menu = s.h.shell->winMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(s.store.GetInt("coin"), 38);  // 4 coins a star, kept with the win
    EXPECT_EQ(menu->txtScore->text, "Your score: 2500");
    EXPECT_EQ(menu->txtLevel->text, "Level: 5");
    EXPECT_EQ(menu->coinNumber->text, "30");
    s.h.TickSeconds(1.2);
    EXPECT_EQ(menu->coinNumber->text, "38");
    EXPECT_TRUE(menu->StarDisplay[0]->activeSelf());
    EXPECT_TRUE(menu->StarDisplay[1]->activeSelf());
    EXPECT_FALSE(menu->StarDisplay[2]->activeSelf());

    // A nearly empty map scene takes the place of the real one, so the change of scene has a
    // target. It must be registered before the tap that asks for it.
    s.h.engine.scenes.Register("LevelSelect",
                               hp::SceneBuilder(std::function<void(hp::Scene&)>(
                                   [](hp::Scene& next) { next.CreateObject("Map"); })));
    s.Tap(menu->btnNext);
    // The map opens with the next level's dialog queued, after the marker's walk.
    const MapState& map = AppServices::Of(s.h.engine).Shared<MapState>();
    // The map state is shared through the services and not owned by the level scene, so it can be
    // read after the scene has changed.
    EXPECT_EQ(map.QueuedLevel, 6);
    EXPECT_TRUE(map.needShowPlayDialog);
    EXPECT_EQ(map.NewUnlockedLevel, 6);
    EXPECT_EQ(s.h.engine.scenes.activeSceneName(), "LevelSelect");
}

// ------------------------------------------------------------ defeat

TEST(DefeatTest, LostWithShotsLeftGoesStraightToTheLoseMenu) {
    EndScene s;
    s.gm->RemainBubbleShoot = 5;  // a death bubble went off
    s.gm->CurrentScore = 420;
    s.gc->AnnounceDefeated();
    EXPECT_TRUE(s.gc->GameEnded());
    EXPECT_EQ(s.gc->State(), 4);
    s.h.Tick();
    EXPECT_EQ(s.banner->text, "You lose");
    // With the tick above this is just over 1.35 s, and 0.1 s more opens the menu, which places
    // its delay at about 1.4 s.
    s.h.TickSeconds(1.35);
    EXPECT_FALSE(s.LoseMenuOpen());
    s.h.TickSeconds(0.1);
    EXPECT_TRUE(s.LoseMenuOpen());
    EXPECT_TRUE(s.lost);
    EXPECT_EQ(s.lostScore, 420);
    EXPECT_FALSE(s.OfferOpen());
    EXPECT_EQ(s.h.shell->loseMenu()->txtLevel->text, "Level: 5");
}

// Keeps the names of the sounds played.
class SoundLog final : public hp::AudioBackend {
public:
    void PlayMusic(std::string_view, bool) override {}
    void StopMusic() override {}
    void PlayOneShot(std::string_view clip, float) override { played.emplace_back(clip); }
    // A further copy asked for in the same frame, which sounds as one louder.
    void SetLastOneShotVolume(std::string_view clip, float) override { played.emplace_back(clip); }
    void SetMusicVolume(float) override {}
    // In order of playing, with one entry per request, so two babies crying in the same frame
    // leave two entries.
    std::vector<std::string> played;
};

TEST(DefeatTest, EveryRescuedBabyCriesOnceThenTheBadboonLaughs) {
    SoundLog sounds;  // outlives the screen that plays into it
    EndScene s;
    s.h.engine.audio = &sounds;
    s.h.scene.CreateObject("Audio")->AddComponent<AudioClipManager>();
    Kid* first = s.h.scene.CreateObject("Kid")->AddComponent<Kid>();
    Kid* second = s.h.scene.CreateObject("Kid")->AddComponent<Kid>();
    s.gc->AddKitToKitList(first);
    s.gc->AddKitToKitList(second);
    s.gc->AddKitToKitList(first);  // listed once
    // Shots left over keep the extra-shots offer out of the way, so the defeat runs straight
    // through to its last sound.
    s.gm->RemainBubbleShoot = 2;
    s.gc->AnnounceDefeated();
    s.h.TickSeconds(0.1);
    // Two cries for three calls to AddKitToKitList, because the repeated baby is not listed again.
    // The order matters too: the laugh follows the cries.
    const std::vector<std::string> atOnce{"sfxMama1", "sfxKits0", "sfxKits0", "sfxBadBoonLaugh"};
    EXPECT_EQ(sounds.played, atOnce);
    s.h.TickSeconds(1.4);
    ASSERT_EQ(sounds.played.size(), 5u);
    EXPECT_EQ(sounds.played.back(), "sfxFailed1");
}

TEST(DefeatTest, OutOfShotsOffersExtraShotsAndDecliningAndConfirmingShowsTheLoseMenu) {
    EndScene s;
    // The loaded slot stays empty and only the waiting one is filled, so the test can follow what
    // becomes of that bubble.
    s.gc->SetShooterBubbles(s.gc->LoadedBubble(), s.h.NewBubble(Const::Normal_Red));
    Bubble* waiting = s.gc->WaitingBubble();
    s.gc->AnnounceDefeated();
    s.h.Tick();
    EXPECT_EQ(s.gc->WaitingBubble(), nullptr);  // lost, not given back
    EXPECT_FALSE(waiting->gameObject()->activeSelf());
    EXPECT_EQ(s.gm->RemainBubbleShoot, 0);
    // Together with the tick above this stops just short of one second; the next 0.1 s crosses it
    // and the offer opens.
    s.h.TickSeconds(0.95);
    EXPECT_FALSE(s.OfferOpen());
    s.h.TickSeconds(0.1);
    ASSERT_TRUE(s.OfferOpen());
    s.h.TickSeconds(0.4);  // the offer has slid in
    s.Tap(s.Button("BtnExtraShotsClose"));
    s.h.TickSeconds(0.4);  // out, and the confirm in
    EXPECT_FALSE(s.OfferOpen());
    ASSERT_TRUE(s.shop->IsOpen(s.shop->ConfirmPopup));
    EXPECT_TRUE(s.shop->IsBackgroundShown());
    EXPECT_FALSE(s.lost);  // the level waits on the backdrop
    s.h.TickSeconds(0.4);
    s.Tap(s.Button("BtnGiveUp"));
    s.h.TickSeconds(0.4);
    // Hiding the backdrop is what lets the waiting level go on to the lose menu.
    EXPECT_FALSE(s.shop->IsBackgroundShown());
    EXPECT_EQ(s.gm->RemainBubbleShoot, 0);
    s.TickUntil([&] { return s.LoseMenuOpen(); }, 3);
    EXPECT_TRUE(s.LoseMenuOpen());
    EXPECT_TRUE(s.gc->GameEnded());
    EXPECT_EQ(s.banner->text, "You lose");
}

TEST(DefeatTest, BuyingTheOfferResumesPlayWithTheSlotsRefilled) {
    EndScene s;
    // The offer costs 40 coins, so 45 pays for it and leaves 5.
    s.store.SetInt("coin", 45);
    s.h.Build(TestScreen::MakeLevel({{0, 3, 0, 0, -1}, {1, 3, 1, 0, -1}}));
    s.gm->RemainBubbleShoot = 0;
    s.gc->PlayWithoutOpening();
    s.gc->AnnounceDefeated();
    s.TickUntil([&] { return s.OfferOpen(); }, 3);
    ASSERT_TRUE(s.OfferOpen());
    // The slot is seen empty here so that finding a bubble in it later proves a refill.
    EXPECT_EQ(s.gc->LoadedBubble(), nullptr);
    s.h.TickSeconds(0.5);
    s.shop->BuyItem(_10EXTRA);
    s.shop->BuyItem(_10EXTRA);  // a second press while it leaves buys nothing
    EXPECT_EQ(s.gm->RemainBubbleShoot, 10);
    EXPECT_EQ(s.store.GetInt("coin"), 5);
    EXPECT_TRUE(s.gc->GameEnded());  // until the offer has closed
    s.h.TickSeconds(0.4);
    EXPECT_FALSE(s.gc->GameEnded());
    EXPECT_EQ(s.gc->State(), 0);
    s.h.TickSeconds(1.0);
    EXPECT_NE(s.gc->LoadedBubble(), nullptr);
    EXPECT_NE(s.gc->WaitingBubble(), nullptr);
    // Of the ten shots bought, two have moved into the slots: 10 - 2 = 8.
    EXPECT_EQ(s.gm->RemainBubbleShoot, 8);
    EXPECT_FALSE(s.lost);
}

TEST(DefeatTest, ShopAnswersWithNoOfferOpenDoNothing) {
    EndScene s;
    // More than the price of the offer, so a refusal cannot be put down to a lack of coins.
    s.store.SetInt("coin", 100);
    s.shop->BuyItem(_10EXTRA);
    s.shop->OpenConfirmPopup();
    s.shop->CloseConfirmPopup();
    s.h.Tick();
    EXPECT_EQ(s.gm->RemainBubbleShoot, 0);
    EXPECT_EQ(s.store.GetInt("coin"), 100);
    EXPECT_FALSE(s.shop->IsBackgroundShown());
}

TEST(LoseMenuTest, MapButtonLeavesForTheLevelMap) {
    EndScene s;
    // With shots left the defeat skips the offer, which would otherwise have to be declined first.
    s.gm->RemainBubbleShoot = 3;
    s.gc->AnnounceDefeated();
    s.TickUntil([&] { return s.LoseMenuOpen(); }, 3);
    s.h.TickSeconds(0.5);
    s.h.engine.scenes.Register("LevelSelect",
                               hp::SceneBuilder(std::function<void(hp::Scene&)>(
                                   [](hp::Scene& next) { next.CreateObject("Map"); })));
    s.Tap(s.h.shell->loseMenu()->btnMap);
    EXPECT_EQ(s.h.engine.scenes.activeSceneName(), "LevelSelect");
    // Leaving through the map does not change the current level, unlike a win, which queues the
    // next one.
    EXPECT_EQ(s.h.global().GetCurrentLevel(), 5);
}

// ------------------------------------------------------------ on the real game screen

TEST(TestScreenEndTest, FreeingTheOnlyBabyWinsAndOpensTheWinMenu) {
    std::vector<TestScreen::Cell> cells =
        TestScreen::TopRow(3, {Const::Normal_Blue, Const::Normal_Green});
    // The rest of the row alternates blue and green, so these two are the only reds. The red shot
    // straight up joins them to make three, which pops the group and frees the baby in column 5.
    cells[5] = {5, 3, Const::Normal_Red, Const::Baby, -1};
    cells[6] = {6, 3, Const::Normal_Red, 0, -1};
    // With -8 the level comes to two shots in all; the next test passes -9 and gets one.
    MapData level = TestScreen::Level(cells, -8, Const::Normal_Red, Const::Normal_Red);
    level.target = 1;
    hp::PreferenceStore store = hp::PreferenceStore::OpenInMemory();  // outlives the screen
    TestScreen s(level);
    AppServices::UseStore(s.engine, &store);
    int shootUps = 0, stars = -1;
    hp::Connection a = s.level().events.shootUp.Connect([&](int) { ++shootUps; });
    hp::Connection b =
        s.level().events.win.Connect([&](const GameEvents::Win& w) { stars = w.stars; });
    s.PlayUntilReady();
    s.Throw(90);
    ASSERT_TRUE(s.TickUntil([&] { return s.controller->GameEnded(); }, 10));
    EXPECT_EQ(s.gameManager->result, 1);
    ASSERT_TRUE(s.TickUntil([&] { return stars >= 0; }, 20));
    EXPECT_EQ(shootUps, 1);  // two shots in all, one thrown
    EXPECT_EQ(store.GetInt("LevelUnlocked-2"), 1);
    EXPECT_EQ(store.GetInt("LevelStar-1"), stars);
    // The win event comes before the menu exists, so the pointer is waited for before it is used.
    ASSERT_TRUE(s.TickUntil([&] { return s.shell->winMenu() != nullptr; }, 1));
    EXPECT_TRUE(s.shell->winMenu()->PopupBackground->activeSelf());
}

TEST(TestScreenEndTest, LastShotThrownOffersShotsAndDecliningLosesTheLevel) {
    // No red in the row and a single red shot: it can match nothing, so the level is bound to run
    // out of shots.
    MapData level =
        TestScreen::Level(TestScreen::TopRow(3, {Const::Normal_Blue, Const::Normal_Green}), -9,
                          Const::Normal_Red, Const::Normal_Red);
    TestScreen s(level);
    bool lost = false;
    hp::Connection c = s.level().events.lose.Connect([&](int) { lost = true; });
    s.PlayUntilReady();
    EXPECT_EQ(s.gameManager->RemainBubbleShoot, 0);  // the one shot sits in the slot
    s.Throw(90);
    CartController* shop = s.shell->shop();
    // IsWaiting is polled here and for the confirm popup, so that each answer below is given only
    // when its popup is ready to take it.
    ASSERT_TRUE(s.TickUntil([&] { return shop->IsWaiting(shop->_10ExtraPopup); }, 10));
    // The state is already that of a defeat while the offer is on show; only the lose event is
    // held back until the player has declined twice.
    EXPECT_EQ(s.controller->State(), 4);
    shop->OpenConfirmPopup();
    ASSERT_TRUE(s.TickUntil([&] { return shop->IsWaiting(shop->ConfirmPopup); }, 5));
    shop->CloseConfirmPopup();
    ASSERT_TRUE(s.TickUntil([&] { return lost; }, 5));
    EXPECT_TRUE(s.shell->loseMenu()->PopupBackground->activeSelf());
}

}  // namespace
