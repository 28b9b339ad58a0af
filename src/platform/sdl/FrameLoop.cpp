#include "platform/sdl/FrameLoop.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <memory>
#endif

namespace hp {

#ifdef __EMSCRIPTEN__
namespace {
void OneFrame(void* arg) {
    auto& frame = *static_cast<std::function<bool()>*>(arg);
    if (!frame()) emscripten_cancel_main_loop();
}
}  // namespace

void RunFrames(std::function<bool()> frame) {
    // Kept for the page's life: the browser calls it back on every frame.
    auto* kept = new std::function<bool()>(std::move(frame));
    emscripten_set_main_loop_arg(OneFrame, kept, 0, 1);
}
#else
void RunFrames(std::function<bool()> frame) {
    while (frame()) {
    }
}
#endif

}  // namespace hp
