#pragma once
// Where everything of the game screen stands, chosen once, here.
//
// The world at rest: the camera looks at (0, 0) with an orthographic size
// of 5, so 10 units are seen from top to bottom and the width follows the
// play area (6 units on the 480x800 reference screen, where a bubble is
// 0.5 wide). From the top down:
//
//   5.0 ..  4.2   the HUD strip (canvas): score, star bar, babies freed
//   4.2 ..  3.6   the HUD's second row: level number, wallet, shop, pause
//   3.2           the board's top row rests here (the top limit)
//   ~0.9          the lowest bubble rests two row pitches above the bottom
//   0.0           the bottom limit: the lowest allowed row
//  -2.9           the aiming area ends here; below it the shooter
//  -3.3           the loaded bubble, the origin of every aim
//  -3.3 .. -4.7   the waiting and third bubbles (the swap area), the dragon,
//                 the lanterns in the corners, the booster bar between them
//
// World positions are in world units; `hud*` positions are on the 480x800
// canvas (origin at the centre, y up). The banner is a world object scaled
// to canvas units, so its pieces are laid out like the HUD's.
#include <array>

#include "platform/Vec.hpp"

namespace hp {
class Camera;
class Scene;
}  // namespace hp

struct GameSceneLayout final {
    // World units per canvas unit: the 800-unit canvas fills the 10-unit height.
    static constexpr float kCanvasUnit = 10.f / 800.f;

    // Camera at rest (the opening pan ends here).
    float orthographicSize = 5;
    hp::Vec3 cameraRest{0, 0, -10};
    hp::Vec3 backgroundOffset{0, 0, 30};  // behind everything, following the camera
    hp::Vec2 backgroundSize{6, 10};

    // The shooter slots.
    hp::Vec3 loadedPosition{0, -3.3f, 0};
    hp::Vec3 waitingPosition{-1.05f, -4.2f, 0};
    hp::Vec3 postWaitingPosition{-1.75f, -4.45f, 0};

    // The aiming area: everything above the shooter, wide enough for any
    // portrait play area. Its lower edge bounds the angles that can be aimed
    // (about 8 to 172 degrees on the reference screen).
    hp::Vec2 touchableCenter{0, 1.05f};
    hp::Vec2 touchableSize{12, 7.9f};
    // The swap area: the waiting and third slots.
    hp::Vec2 swapCenter{-1.4f, -4.3f};
    hp::Vec2 swapSize{1.3f, 0.9f};

    // The aim guide.
    int arrowLengthNormal = 45;  // reaches 6.95 units: from the shooter past the top limit
    int arrowLimitLevel = 11;
    hp::Vec2 dotSize{0.14f, 0.14f};

    // The mother dragon, below and behind the loaded bubble.
    hp::Vec3 dragonPosition{0, -4.3f, 1};
    hp::Vec3 remainTextPosition{0, -4.62f, -1};  // shots left, on the dragon's belly
    float remainTextSize = 0.36f;

    // The lanterns in the bottom corners, two on each side of the shooter
    // (red and blue come in from the right, yellow and green from the left),
    // slim enough to leave the booster bar its room.
    hp::Vec3 lanternRed{2.5f, -3.3f, 0};
    hp::Vec3 lanternBlue{2.5f, -4.7f, 0};
    hp::Vec3 lanternYellow{-2.5f, -3.3f, 0};
    hp::Vec3 lanternGreen{-2.5f, -4.7f, 0};
    hp::Vec2 lanternSize{0.46f, 0.6f};

    // The booster bar (it waits below the screen until shown). A button is
    // 0.7 units, 56 pixels of the 480x800 layout: 9.1 mm on a 6-inch phone
    // (933 pixels across its diagonal, 155 to the inch), what a thumb hits.
    // The shown buttons take the places in order (relative to the bar): the
    // right of the dragon first, in two rows beside and under the loaded
    // bubble, then left of it above the waiting bubbles; every place is
    // clear of the lanterns, the shooter slots and the aiming area.
    hp::Vec3 boosterBarPosition{0, -4.03f, 0};
    std::array<hp::Vec3, 7> boosterSlots{{{1.55f, 0, 0},
                                          {1.55f, 0.73f, 0},
                                          {2.3f, 0, 0},
                                          {0.8f, 0.73f, 0},
                                          {0.8f, 0, 0},
                                          {-1.15f, 0.73f, 0},
                                          {-1.9f, 0.73f, 0}}};
    float boosterButtonSize = 0.7f;

    // The banner: a world object in canvas units, sliding along x -5 .. 0 .. 5.
    hp::Vec3 bannerPosition{0, 0.9f, -3};
    hp::Vec2 bannerSize{440, 96};
    hp::Vec3 bannerIconPosition{-150, 0, -0.1f};
    hp::Vec2 bannerIconSize{80, 80};
    float bannerTextSize = 44;

    // The HUD strip (canvas units).
    hp::Vec3 hudBarPosition{0, 368, 0};
    hp::Vec2 hudBarSize{480, 64};
    float hudCapHeight = 800;  // covers the board from the bar's middle upwards
    hp::Vec3 hudScorePosition{-165, 368, 0};
    float hudTextSize = 30;
    hp::Vec3 hudStarBarPosition{-10, 368, 0};
    hp::Vec2 hudStarBarSize{120, 16};  // the markers span -60 .. 60 of it
    hp::Vec2 hudStarSize{28, 28};
    float hudStarAbove = 0;  // stars sit on their markers
    hp::Vec3 hudBabyIconPosition{128, 368, 0};
    hp::Vec2 hudBabyIconSize{40, 40};
    hp::Vec3 hudTargetPosition{185, 368, 0};
    // The second row, under the strip and clear of the board's top row even
    // when an advertising banner makes the world smaller.
    float hudRowY = 327;
    float hudRowHeight = 34;
    float hudRoundButton = 38;  // the shop and pause buttons of the second row
    // The HUD's lower edge: the board is cut off here, so no bubble shows
    // between the second row's pills.
    float HudBottom() const { return hudRowY - hudRoundButton / 2; }

    // Where a freed baby's sparkle flies: the HUD's baby icon, seen from the
    // camera at rest (a child of the camera, so it follows the pan).
    hp::Vec3 CollectingPointOffset() const {
        return {hudBabyIconPosition.x * kCanvasUnit, hudBabyIconPosition.y * kCanvasUnit,
                -cameraRest.z};
    }
};

// The game screen's camera: the object "Main Camera" of `scene`, else the
// engine's main camera; nullptr when there is none.
hp::Camera* GameSceneCamera(const hp::Scene& scene);
