/*
 * Turns each SDL event into calls on collector_, which holds them until a tick takes its snapshot.
 * Mouse positions pass through as they come, while finger positions are first scaled by the stored
 * window size. The finger that plays is reported both as a touch and as the mouse, so a listener
 * to either follows it. fingers_ links the finger events: a press adds an entry, moves and lifts
 * only look it up, and a lift or a loss of focus removes it.
 */
#include "platform/sdl/SdlInput.hpp"

#include <SDL.h>

namespace hp {

void SdlInput::SetWindowSize(int width, int height) {
    // Kept at 1 or more, so a window reporting a zero or negative size does not flatten or mirror
    // finger positions.
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
}

Vec2 SdlInput::FingerPosition(float x, float y) const {
    return {x * static_cast<float>(width_), y * static_cast<float>(height_)};
}

// Gives the number of a finger, or -1 for one to ignore. Only a press passes assign as true, so a
// finger refused when it came down stays refused through its moves and its lift, even if the
// playing finger has lifted by then.
int SdlInput::FingerFor(int64_t sdlFinger, bool assign) {
    if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
    // One finger plays: a second one down meanwhile (a palm, a thumb on the
    // edge) is ignored until it lifts.
    if (!assign || !fingers_.empty()) return -1;
    auto taken = [this](int n) {
        for (auto& [id, number] : fingers_)
            if (number == n) return true;
        return false;
    };
    int n = 0;  // the smallest number not in use
    while (taken(n)) ++n;
    fingers_[sdlFinger] = n;
    return n;
}

void SdlInput::HandleEvent(const SDL_Event& e) {
    // SDL also reports a finger as a mouse; the finger's own events carry it
    // (the finger that plays is the mouse too, below, as a scripted one is).
    const bool fromTouch = (e.type == SDL_MOUSEMOTION && e.motion.which == SDL_TOUCH_MOUSEID) ||
                           ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) &&
                            e.button.which == SDL_TOUCH_MOUSEID);
    // Without this, one touch would press the mouse twice, since the finger cases below call
    // MouseDown themselves.
    if (fromTouch) return;
    switch (e.type) {
        case SDL_MOUSEMOTION:
            collector_.MouseMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT)
                collector_.MouseDown(
                    {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                collector_.MouseUp(
                    {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_FINGERDOWN:
            if (int n = FingerFor(e.tfinger.fingerId, true); n >= 0) {
                const Vec2 at = FingerPosition(e.tfinger.x, e.tfinger.y);
                collector_.TouchDown(n, at);
                collector_.MouseDown(at);
            }
            break;
        case SDL_FINGERMOTION:
            if (int n = FingerFor(e.tfinger.fingerId, false); n >= 0) {
                const Vec2 at = FingerPosition(e.tfinger.x, e.tfinger.y);
                collector_.TouchMove(n, at);
                collector_.MouseMove(at);
            }
            break;
        case SDL_FINGERUP:
            if (int n = FingerFor(e.tfinger.fingerId, false); n >= 0) {
                const Vec2 at = FingerPosition(e.tfinger.x, e.tfinger.y);
                collector_.TouchUp(n, at);
                collector_.MouseUp(at);
                // Erased only after the lift is reported; from here the next press is accepted. An
                // ignored finger gets -1 above, so its lift cannot free the playing one.
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        case SDL_KEYDOWN:
            // Back ignores key repeat, so holding the key counts once; the scrolling keys below
            // accept repeats and go on scrolling while held.
            if (!e.key.repeat && (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                                  e.key.keysym.scancode == SDL_SCANCODE_AC_BACK))
                collector_.PressBack();
            switch (e.key.keysym.scancode) {
                case SDL_SCANCODE_UP: collector_.Scroll(1); break;
                case SDL_SCANCODE_DOWN: collector_.Scroll(-1); break;
                case SDL_SCANCODE_PAGEUP: collector_.Scroll(4); break;
                case SDL_SCANCODE_PAGEDOWN: collector_.Scroll(-4); break;
                default: break;
            }
            break;
        case SDL_MOUSEWHEEL:
            // The precise value keeps fractions of a step; the whole steps stand in when it is
            // zero.
            collector_.Scroll(e.wheel.preciseY != 0 ? e.wheel.preciseY
                                                    : static_cast<float>(e.wheel.y));
            break;
        case SDL_QUIT:
            collector_.RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                collector_.RequestQuit();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                collector_.CancelAll();
                // The lift may never arrive once focus is gone, and an entry left here would make
                // FingerFor refuse every new finger.
                fingers_.clear();
            }
            break;
        default:
            break;
    }
}

}  // namespace hp
