/*
 * Checks how raw SDL events turn into the per-tick snapshots the game reads. Small builders make
 * zeroed events, each test feeds them to its own SdlInput through HandleEvent, and NextTick hands
 * back what they add up to. The order of calls is what is tested: events gathered between two
 * NextTick calls show in the next snapshot, where a press shows for one tick and the held state
 * lasts on. Tests that use fingers set the window size first, since SDL gives finger positions as
 * fractions of the window.
 */
#include "platform/sdl/SdlInput.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using hp::TouchPhase;

// SDL_Event is a union, so the position has to go into the member that matches the type: motion
// for moves, button for presses and releases. The button argument has no effect on a move. The
// which field stays 0, so the event does not pass for SDL's touch-made mouse.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// Only the scancode is filled in and the keycode stays 0, so a key has to be recognised by its
// scancode.
SDL_Event Key(SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}
SDL_Event Window(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

TEST(SdlInputTest, LeftButtonOnlyAndHeldAcrossTicksOfOneFrame) {
    hp::SdlInput input;
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT));
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 40, 60));
    input.HandleEvent(Mouse(SDL_MOUSEMOTION, 45, 70));
    // Three ticks in one display frame: the first gets the press.
    hp::InputSnapshot first = input.NextTick();
    EXPECT_TRUE(first.mouseDown);
    // The move to (45, 70) has already arrived, yet the tick with the press reports where the
    // press was. The later position waits for the second tick.
    EXPECT_EQ(first.mousePosition, (hp::Vec2{40, 60}));
    hp::InputSnapshot second = input.NextTick();
    EXPECT_FALSE(second.mouseDown);
    EXPECT_TRUE(second.mouseHeld);
    EXPECT_EQ(second.mousePosition, (hp::Vec2{45, 70}));
    // With no new events the whole snapshot repeats, held button and position included.
    EXPECT_EQ(input.NextTick(), second);
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 45, 70));
    EXPECT_TRUE(input.NextTick().mouseUp);
}

TEST(SdlInputTest, OneFingerPlaysInWindowPixelsAndASecondIsIgnored) {
    hp::SdlInput input;
    input.SetWindowSize(400, 800);
    input.HandleEvent(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
    input.HandleEvent(Finger(SDL_FINGERDOWN, 77, 0.1f, 0.9f));  // a second finger
    hp::InputSnapshot s = input.NextTick();
    // An ASSERT, because touches[0] is read next and an empty list would be indexed out of range.
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].fingerId, 0);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Began);
    // 0.5 of 400 wide is 200, and 0.25 of 800 high is 200.
    EXPECT_EQ(s.touches[0].position, (hp::Vec2{200, 200}));
    // The second finger's moves and lift are not the player's.
    input.HandleEvent(Finger(SDL_FINGERMOTION, 9001, 0.5f, 0.5f));
    input.HandleEvent(Finger(SDL_FINGERMOTION, 77, 0.2f, 0.2f));
    input.HandleEvent(Finger(SDL_FINGERUP, 77, 0.2f, 0.2f));
    s = input.NextTick();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(s.touches[0].position, (hp::Vec2{200, 400}));
    input.HandleEvent(Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f));
    s = input.NextTick();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Ended);
    // Once it lifted, the next finger down plays, as number 0 again.
    input.HandleEvent(Finger(SDL_FINGERDOWN, 5, 0, 0));
    s = input.NextTick();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].fingerId, 0);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Began);
    // An unknown finger moving or lifting is ignored.
    input.HandleEvent(Finger(SDL_FINGERUP, 123456, 0, 0));
    // The one touch left is finger 5, still down: the stray lift neither ended it nor added
    // another.
    EXPECT_EQ(input.NextTick().touches.size(), 1u);
}

TEST(SdlInputTest, TheFingerThatPlaysIsTheMouseTooAndSdlsOwnMouseOfItIsDropped) {
    hp::SdlInput input;
    input.SetWindowSize(400, 800);
    // SDL's mouse made of the finger, somewhere else: not a pointer of its own.
    SDL_Event down = Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    down.button.which = SDL_TOUCH_MOUSEID;
    SDL_Event up = Mouse(SDL_MOUSEBUTTONUP, 10, 10);
    up.button.which = SDL_TOUCH_MOUSEID;
    input.HandleEvent(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.25f));
    input.HandleEvent(down);
    input.HandleEvent(Finger(SDL_FINGERDOWN, 4, 0.9f, 0.9f));  // a second finger: no mouse
    hp::InputSnapshot s = input.NextTick();
    EXPECT_EQ(s.touches.size(), 1u);
    EXPECT_TRUE(s.mouseDown);
    EXPECT_EQ(s.mousePosition, (hp::Vec2{200, 200}));
    input.HandleEvent(Finger(SDL_FINGERMOTION, 3, 0.5f, 0.5f));
    s = input.NextTick();
    EXPECT_TRUE(s.mouseHeld);
    EXPECT_EQ(s.mousePosition, (hp::Vec2{200, 400}));
    input.HandleEvent(up);
    // Finger 3 is still down here, so SDL's made-up release must not end the press; the finger's
    // own lift below does.
    EXPECT_FALSE(input.NextTick().mouseUp);
    input.HandleEvent(Finger(SDL_FINGERUP, 3, 0.5f, 0.5f));
    s = input.NextTick();
    EXPECT_TRUE(s.mouseUp);
    EXPECT_FALSE(s.mouseHeld);
}

TEST(SdlInputTest, BackKeysQuitAndLostFocus) {
    hp::SdlInput input;
    input.HandleEvent(Key(SDL_SCANCODE_ESCAPE, true));  // a held key repeating is no new press
    EXPECT_FALSE(input.NextTick().backPressed);
    for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        input.HandleEvent(Key(code));
        // Taking a tick inside the loop uses up each press, so the second key cannot pass on the
        // first one's.
        EXPECT_TRUE(input.NextTick().backPressed);
    }
    input.HandleEvent(Key(SDL_SCANCODE_SPACE));
    EXPECT_FALSE(input.NextTick().backPressed);

    input.HandleEvent(Window(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(input.NextTick().quitRequested);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    input.HandleEvent(quit);
    EXPECT_TRUE(input.NextTick().quitRequested);

    input.SetWindowSize(100, 100);
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    input.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    // Gives the press and the touch's start a tick of their own, so the next snapshot holds only
    // what losing focus did.
    input.NextTick();
    input.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    hp::InputSnapshot s = input.NextTick();
    EXPECT_FALSE(s.mouseHeld);
    EXPECT_FALSE(s.mouseUp);  // no click from losing the window
    ASSERT_EQ(s.touches.size(), 1u);
    // Canceled, not Ended: the touch is closed without counting as a lift.
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Canceled);
}

}  // namespace
