#pragma once
// Runs the app's frames until one says stop. On the desktop it is a plain
// loop (each frame may sleep until its work is due); in the browser a
// frame runs on each of the page's animation frames, and the call never
// returns: the page lives on the browser's loop, and the caller's objects
// stay where they are for as long as the page does.
#include <functional>

namespace hp {

// `frame` returns false to stop.
void RunFrames(std::function<bool()> frame);

}  // namespace hp
