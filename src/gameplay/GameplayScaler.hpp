#pragma once
// Adapts a layout object to the screen's shape: the layout was made for a
// 480x800 screen, and a scaler stretches its object by the ratio of the
// actual width (or height) to that layout's width at this height. It also
// puts the walls 0.1 inside the visible edges; the level start then sets
// them again with its own margin.
#include "platform/Component.hpp"

class GameplayScaler final : public hp::ComponentOf<GameplayScaler> {
public:
    enum class ScalePolicy : int { WIDTH_ONLY = 0, HEIGHT_ONLY = 1, BOTH_SIDE = 2 };
    static constexpr float BASE_WIDTH = 480;
    static constexpr float BASE_HEIGHT = 800;

    // The policy comes with the object, so the scaling can run at creation.
    explicit GameplayScaler(ScalePolicy policy = ScalePolicy::WIDTH_ONLY) : scalePolicy(policy) {}

    ScalePolicy scalePolicy;
    float baseRatio = 0;
    float percentScale = 0;

    void Awake() override { setScale(); }
    void setScale();
};
