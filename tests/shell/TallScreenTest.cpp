// A level on a tall phone (9:16 up to 9:21): the camera shows less of the
// world's width there, and the lanterns and the booster bar stay on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ScreenTestKit.hpp"
#include "boosters/CoinManager.hpp"
#include "gameplay/GameplayController.hpp"
#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "shell/ShellState.hpp"

namespace {

TEST(TallScreen, LanternsAndBoosterButtonsStayInsideTheScreensWidth) {
    for (const float height : {800.f, 1040.f, 1120.f}) {  // 9:16, 9:19.5, 9:21
        ScreenKit k;
        k.engine.viewport = {0, 0, 480, height};
        k.app().globalData.SetCurrentLevel(20);
        k.Open("GameScene");
        ASSERT_TRUE(k.TickUntil([&] {
            const GameplayController* c = GameReady::Controller(k.engine);
            return c && c->GameStarted() && !c->IsShooting();
        }));
        const float halfWidth = 5.f * 480.f / height;  // the camera's 5 units up, by the aspect
        std::vector<std::string> names = {"LanternRed", "LanternBlue", "LanternGreen",
                                          "LanternYellow"};
        for (const BoosterKind& s : BoosterKinds::Stock()) names.emplace_back(s.buttonName);
        int shown = 0;  // the level's own lanterns and buttons (the others are hidden)
        for (const std::string& name : names) {
            const hp::GameObject* obj = k.engine.scene().Find(name);
            if (!obj) continue;
            ++shown;
            // Half a lantern's or a button's width past its centre.
            EXPECT_LE(std::abs(obj->transform.position().x) + 0.3f, halfWidth)
                << name << " is off a 480x" << height << " screen";
        }
        EXPECT_GE(shown, 4) << "level 20 shows its lanterns and booster buttons";
    }
}

}  // namespace
