#pragma once
// A renderer that records what would be drawn each frame instead of drawing:
// the draw list of sprites and texts in drawing order, for tests.
#include <string>
#include <vector>

#include "platform/Engine.hpp"

namespace hp {

struct DrawRecord {
    enum class Kind { Sprite, Text, Particle } kind = Kind::Sprite;
    std::string what;  // picture name or text
    Vec3 position;
    int sortingOrder = 0;
    bool screenSpace = false;
    Color color;
};

class HeadlessRenderer final : public RenderBackend {
public:
    bool record = true;
    std::vector<DrawRecord> lastFrame;
    int framesPresented = 0;
    void Present(Engine& engine) override;
};

}  // namespace hp
