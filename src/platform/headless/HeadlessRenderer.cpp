/*
 * Counts every frame; with record off, lastFrame keeps its earlier content.
 */
#include "platform/headless/HeadlessRenderer.hpp"

namespace hp {

void HeadlessRenderer::Present(Engine& engine) {
    ++framesPresented;
    if (!record) return;
    list_.Build(engine);
    lastFrame = list_.items();
}

}  // namespace hp
