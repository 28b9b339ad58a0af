/*
 * Stretches an object to the screen's shape and, when the scene has a camera, writes the side
 * walls into the shared LevelContext.
 */
#include "gameplay/GameplayScaler.hpp"

#include "gameplay/GameSceneLayout.hpp"
#include "level/LevelContext.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"

void GameplayScaler::setScale() {
    const hp::Viewport& screen = engine().viewport;
    // The height divides below, so an empty viewport leaves scale and walls untouched.
    if (screen.height <= 0) return;
    baseRatio = BASE_WIDTH / BASE_HEIGHT * screen.height;
    // On a 1080x1920 screen baseRatio is 1152 and this gives 0.9375.
    percentScale = screen.width / baseRatio;

    if (const hp::Camera* cam = GameSceneCamera(scene())) {
        const float c = screen.width / screen.height * cam->orthographicSize;
        LevelContext& level = LevelContext::Of(*this);
        level.LeftWall = 0.1f - c;
        level.RightWall = c - 0.1f;
    }

    // The factor multiplies the scale already there, so a second call would compound it.
    hp::Vec3& s = transform().localScale;
    switch (scalePolicy) {
        case ScalePolicy::WIDTH_ONLY:
            percentScale = screen.width / baseRatio;
            s.x *= percentScale;
            break;
        case ScalePolicy::HEIGHT_ONLY:
            // Both terms follow the height: the layout's own 800/480.
            percentScale = screen.height / baseRatio;
            s.y *= percentScale;
            break;
        case ScalePolicy::BOTH_SIDE:
            s.x *= percentScale;
            s.y *= percentScale;
            break;
    }
}
