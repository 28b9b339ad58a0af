#include "platform/headless/HeadlessRenderer.hpp"

namespace hp {

void HeadlessRenderer::Present(Engine&) { ++framesPresented; }

}  // namespace hp
