/*
 * Fits the viewport by trimming width only; a window without area gives an empty one.
 */
#include "platform/sdl/PlayArea.hpp"

namespace hp {

Viewport PlayArea::Fit(float windowWidth, float windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return {0, 0, 0, 0};
    if (windowWidth / windowHeight <= kAspect) return {0, 0, windowWidth, windowHeight};
    const float width = windowHeight * kAspect;
    // A 1600 by 900 window gives a width of 506.25 and a left edge of 546.875.
    return {(windowWidth - width) / 2, 0, width, windowHeight};
}

}  // namespace hp
