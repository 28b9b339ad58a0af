#pragma once
// What a frame shows, in drawing order, placed in output pixels: every
// active sprite, text and particle of the current scene, world objects
// through the main camera and canvas objects on the canvas over the play
// area. The window renderer paints this list and the headless one keeps it,
// so both draw exactly the same things in the same order. Building again
// reuses the items (and their strings) of the last build: a steady frame
// allocates nothing.
#include <string>
#include <vector>

#include "platform/DrawOrder.hpp"
#include "platform/Rect.hpp"
#include "platform/Sprite.hpp"
#include "platform/Vec.hpp"

namespace hp {

class Engine;
class GameObject;

struct DrawItem {
    enum class Kind { Sprite, Text, Particle };
    Kind kind = Kind::Sprite;
    std::string what;  // picture name or text
    Vec3 position;     // world units, or canvas units on a canvas
    int sortingOrder = 0;
    bool screenSpace = false;
    Color color;

    // Placement in output pixels, origin top-left, y down.
    Vec2 center;
    Vec2 size;        // a text's size.y is its line height
    float angle = 0;  // degrees, clockwise on screen
    bool flipX = false, flipY = false;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    TextAlign align = TextAlign::Center;
    bool bold = false;
    Color outline{0, 0, 0, 0};
    bool clipped = false;  // drawn only inside `clip` (a clipping UI rect)
    Rect clip;

    DrawOrder order;

    bool operator==(const DrawItem&) const = default;
};

class DrawList final {
public:
    // pixelScale: output pixels per window pixel (above 1 on a high-DPI
    // display).
    void Build(Engine& engine, float pixelScale = 1);

    const std::vector<DrawItem>& items() const { return items_; }
    Rect playArea() const { return playArea_; }  // output pixels
    Color background() const { return background_; }

private:
    struct Space;
    void AddObject(const GameObject& obj, const Space& space);
    DrawItem& NextItem();

    std::vector<DrawItem> items_;
    std::vector<DrawItem> spare_;  // items of a longer list before, kept for their strings
    size_t used_ = 0;
    Rect playArea_;
    Color background_{0, 0, 0, 1};
};

}  // namespace hp
