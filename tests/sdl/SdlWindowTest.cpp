// The window knows when the player is away from it (minimized, hidden, out
// of focus) and when they are back, from the events the system sends.
#include "platform/sdl/SdlWindow.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/sdl/SdlInput.hpp"

namespace {

TEST(SdlWindow, IsAwayWhileMinimizedOrOutOfFocus) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    hp::SdlWindow window;
    hp::WindowSettings settings;
    settings.software = true;
    ASSERT_TRUE(window.Open(settings));
    hp::SdlInput input;
    EXPECT_FALSE(window.away());  // a window starts in focus

    const struct {
        SDL_WindowEventID event;
        bool away;
    } steps[] = {{SDL_WINDOWEVENT_FOCUS_LOST, true},  {SDL_WINDOWEVENT_FOCUS_GAINED, false},
                 {SDL_WINDOWEVENT_MINIMIZED, true},   {SDL_WINDOWEVENT_FOCUS_GAINED, true},
                 {SDL_WINDOWEVENT_RESTORED, false},   {SDL_WINDOWEVENT_HIDDEN, true},
                 {SDL_WINDOWEVENT_SHOWN, false}};
    for (const auto& step : steps) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = step.event;
        e.window.windowID = SDL_GetWindowID(window.window());
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        window.PumpEvents(input);
        EXPECT_EQ(window.away(), step.away) << int(step.event);
    }
}

}  // namespace
