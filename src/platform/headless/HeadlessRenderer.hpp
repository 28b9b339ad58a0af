#pragma once
// A renderer that records what would be drawn each frame instead of drawing:
// the same draw list the window paints, in drawing order, for tests and the
// headless runner.
#include <vector>

#include "platform/DrawList.hpp"
#include "platform/Engine.hpp"

namespace hp {

using DrawRecord = DrawItem;

class HeadlessRenderer final : public RenderBackend {
public:
    bool record = true;  // off: count frames only (the fast headless runs)
    std::vector<DrawRecord> lastFrame;
    int framesPresented = 0;
    void Present(Engine& engine) override;

private:
    DrawList list_;
};

}  // namespace hp
