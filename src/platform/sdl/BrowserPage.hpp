#pragma once
// The game's window in a page is its canvas. Its pixels are the screen's
// own (CSS pixels times the device pixel ratio), so the game draws as
// sharply as the phone shows; the page scales the canvas to fill the screen,
// and tells the game when the screen changes size (a turned phone, a
// resized window), which the game takes as its window being resized.
// Nothing of this exists on the desktop (hp::kInPage says where we are; in
// a page a frame must not sleep).
#include "platform/InPage.hpp"

namespace hp::browser_page {

// The canvas's size in the screen's pixels, as the page lays it out now.
void CanvasPixels(int& width, int& height);
// The window is made: the page may now scale the canvas and follow the
// screen's size.
void WindowReady();

}  // namespace hp::browser_page
