#pragma once
// The game clock. The logic advances in fixed ticks of 1/60 s whatever the
// display's rate; game time is the sum of scaled tick times, kept in double
// and compared with a small epsilon so that a 0.25 s wait lands on its frame.
#include <cstdint>

namespace hp {

class Clock final {
public:
    static constexpr double kTickSeconds = 1.0 / 60.0;
    static constexpr double kFixedStepSeconds = 0.02;
    static constexpr double kEpsilon = 1e-6;

    uint64_t frameCount = 0;     // ticks run so far
    double time = 0;             // scaled game time in seconds
    double unscaledTime = 0;
    float deltaTime = 0;         // scaled length of the current tick
    float timeScale = 1;
    // Frames a second the window aims to draw (ticks stay at 60 a second);
    // 0 draws once per display frame.
    int targetFrameRate = 0;
    uint64_t fixedStepCount = 0; // physics steps run so far
    double fixedAccumulator = 0;

    // Advances by one tick; returns how many fixed steps are due now.
    int BeginTick() {
        ++frameCount;
        deltaTime = static_cast<float>(kTickSeconds * timeScale);
        time += kTickSeconds * timeScale;
        unscaledTime += kTickSeconds;
        fixedAccumulator += kTickSeconds * timeScale;
        int steps = 0;
        while (fixedAccumulator + kEpsilon >= kFixedStepSeconds && steps < 8) {
            fixedAccumulator -= kFixedStepSeconds;
            ++steps;
        }
        return steps;
    }
};

}  // namespace hp
