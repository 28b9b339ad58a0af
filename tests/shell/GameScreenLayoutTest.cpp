// The game screen as the player sees it on the 480x800 layout: nothing of
// the board under the HUD, booster buttons a thumb can hit and clear of the
// lanterns, the shooter and the aiming area.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ScreenTestKit.hpp"
#include "boosters/BoosterManager.hpp"
#include "boosters/CoinManager.hpp"
#include "effects/Bottle.hpp"
#include "effects/BottleController.hpp"
#include "gameplay/ArrowController.hpp"
#include "gameplay/GameSceneLayout.hpp"
#include "gameplay/GameplayController.hpp"
#include "level/LevelContext.hpp"
#include "platform/Camera.hpp"
#include "platform/DrawList.hpp"
#include "platform/Physics.hpp"
#include "shell/ShellArt.hpp"

namespace {

struct ShownLevel {
    ScreenKit k;
    GameplayController* c = nullptr;

    explicit ShownLevel(int level) {
        k.app().globalData.SetCurrentLevel(level);
        k.Open("GameScene");
        c = GameReady::Controller(k.engine);
        EXPECT_TRUE(k.TickUntil([&] { return c && c->GameStarted(); }, 20));
    }
    std::vector<hp::DrawItem> Drawn() {
        hp::DrawList list;
        list.Build(k.engine);
        return list.items();
    }
};

hp::Rect Box(const hp::DrawItem& d) {
    return hp::Rect::FromCenter(d.center, d.size);
}

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// The screen is built in two stages (the level's core, then its dressing);
// neither may leave the controller without a piece or take back one of the
// other's.
TEST(GameScreenLayout, TheControllerHoldsEveryPieceTheScreenLaidOut) {
    ShownLevel p(1);
    ASSERT_NE(p.c, nullptr);
    const GameplayController::Display d = p.c->GetDisplay();
    const std::vector<std::pair<const char*, const void*>> pieces = {
        {"dataList", d.dataList},
        {"_bubbleBoard", d._bubbleBoard},
        {"skeAnim", d.skeAnim},
        {"_shootArrow", d._shootArrow},
        {"txtScore", d.txtScore},
        {"txtTarget", d.txtTarget},
        {"txtRemain", d.txtRemain},
        {"popup", d.popup},
        {"CFP", d.CFP},
        {"StarTargetFlags[0]", d.StarTargetFlags[0]},
        {"StarTargetFlags[2]", d.StarTargetFlags[2]},
        {"StarDisplayGame[0]", d.StarDisplayGame[0]},
        {"StarDisplayGame[2]", d.StarDisplayGame[2]},
        {"Starbar", d.Starbar},
        {"Particle", d.Particle},
        {"subBubbleTextTemplate", d.subBubbleTextTemplate},
        {"addBubbleTextTemplate", d.addBubbleTextTemplate},
        {"LoadedPosition", d.LoadedPosition},
        {"WaitingPosition", d.WaitingPosition},
        {"PosWaitingPosition", d.PosWaitingPosition},
        {"BoardAttachPoint", d.BoardAttachPoint},
        {"touchableArea", d.touchableArea},
        {"swapBubbleArea", d.swapBubbleArea},
    };
    for (const auto& [name, piece] : pieces) EXPECT_NE(piece, nullptr) << name;
    // The aim guide starts where the shooter loads.
    EXPECT_EQ(d._shootArrow->startPoint, d.LoadedPosition);
}

TEST(GameScreenLayout, TheBoardIsCutOffAtTheHudsLowerEdge) {
    ShownLevel p(20);
    const std::vector<hp::DrawItem> items = p.Drawn();
    // The HUD's lowest piece: its second row of pills and round buttons.
    float hudBottom = 0;
    for (const hp::DrawItem& d : items)
        if (d.screenSpace && (d.what == "game/level_plate" || d.what == "game/pause_button" ||
                              d.what == "game/coin_plate" || d.what == "ui/button/shop"))
            hudBottom = std::max(hudBottom, Box(d).yMax);
    ASSERT_GT(hudBottom, 0);
    int bubbles = 0, reachingUnder = 0;
    for (const hp::DrawItem& d : items) {
        if (d.screenSpace || !StartsWith(d.what, "bubble/")) continue;
        ++bubbles;
        reachingUnder += Box(d).yMin < hudBottom;
        // Each board picture is drawn only below the HUD.
        ASSERT_TRUE(d.clipped) << d.what;
        EXPECT_GE(d.clip.yMin, hudBottom - 0.5f) << d.what;
    }
    EXPECT_GT(bubbles, 20);
    EXPECT_GT(reachingUnder, 0);  // rows waiting above the top limit are there, cut off
}

TEST(GameScreenLayout, EveryBoosterButtonIsThumbSizedAndClearOfTheLanternsAndTheShooter) {
    ShownLevel p(20);
    BoosterManager* bar = LevelContext::Of(*p.c).booster;
    ASSERT_NE(bar, nullptr);
    // A late level's whole bar: all seven boosters offered.
    std::vector<int> all;
    for (const BoosterKind& s : BoosterKinds::Stock()) all.push_back(s.levelFlag);
    ASSERT_EQ(all.size(), 7u);
    ASSERT_TRUE(bar->ShowBooster(all));
    bar->gameObject()->SetActive(true);
    bar->transform().setPosition(bar->orgPosition);
    const BottleController* lights = LevelContext::Of(*p.c).bottles;
    ASSERT_NE(lights, nullptr);
    for (Bottle* b :
         {lights->bottleRed, lights->bottleBlue, lights->bottleGreen, lights->bottleYellow})
        b->gameObject()->SetActive(true);
    const std::vector<hp::DrawItem> items = p.Drawn();

    // 9 mm on a 6-inch phone showing the 480x800 layout: 933 pixels across
    // its diagonal make 155.5 to the inch, 55.1 to 9 mm.
    const float thumb = 9 / 25.4f * std::hypot(480.f, 800.f) / 6;
    std::vector<hp::Rect> buttons, lanterns;
    for (const hp::DrawItem& d : items) {
        if (d.what == "booster/button") buttons.push_back(Box(d));
        for (int colour = 0; colour < 4; ++colour)
            if (d.what == LanternFramePicture(colour)) lanterns.push_back(Box(d));
    }
    ASSERT_EQ(buttons.size(), 7u);
    ASSERT_EQ(lanterns.size(), 4u);
    const GameSceneLayout L;
    hp::Camera* cam = GameSceneCamera(p.k.engine.scene());
    ASSERT_NE(cam, nullptr);
    const hp::Vec2 loaded = cam->WorldToScreenPoint(L.loadedPosition);
    const float aimBottom =
        cam->WorldToScreenPoint({0, L.touchableCenter.y - L.touchableSize.y / 2, 0}).y;
    const hp::Rect screen{0, 0, 480, 800};
    for (size_t i = 0; i < buttons.size(); ++i) {
        const hp::Rect& b = buttons[i];
        EXPECT_GE(b.width(), thumb) << "button " << i;
        EXPECT_GE(b.height(), thumb) << "button " << i;
        EXPECT_EQ(b.Intersect(screen), b) << "button " << i << " leaves the screen";
        for (const hp::Rect& l : lanterns) EXPECT_FALSE(b.Overlaps(l)) << "button " << i;
        for (size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(b.Overlaps(buttons[j])) << "buttons " << i << " and " << j;
        EXPECT_GE(b.yMin, aimBottom) << "button " << i << " reaches into the aiming area";
        EXPECT_FALSE(b.Overlaps(hp::Rect::FromCenter(loaded, {40, 40}))) << "button " << i;
    }
    // And a tap on each button reaches it, not the swap area.
    for (const BoosterKind& s : BoosterKinds::Stock()) {
        const hp::Vec3 at = bar->buttons[s.type].obj->transform.position();
        EXPECT_FALSE(p.c->SwapBubbleArea()->ContainsPoint(at.xy())) << s.buttonName;
    }
}

}  // namespace
