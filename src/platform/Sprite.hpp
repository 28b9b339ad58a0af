#pragma once
// Draws a named picture centred on its object. Pictures are named in the art
// catalogue (SVG sources rasterized at the display's size); `size` is the
// picture's world size at scale 1. An image can be partly filled (bars,
// lanterns): horizontally from the left, vertically from the bottom, or
// radially clockwise from the top.
#include <string>

#include "platform/Graphic.hpp"

namespace hp {

enum class FillMethod { None, Horizontal, Vertical, Radial };

class SpriteRenderer final : public ComponentOf<SpriteRenderer, Graphic> {
public:
    std::string sprite;  // picture name; empty draws nothing
    Vec2 size{1, 1};
    bool flipX = false;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;  // 0..1
};

enum class TextAlign { Left, Center, Right };

// A line (or lines, split at '\n') of text in the game's font.
class TextRenderer final : public ComponentOf<TextRenderer, Graphic> {
public:
    std::string text;
    float fontSize = 0.4f;  // line height in world units (canvas units on a canvas)
    TextAlign align = TextAlign::Center;
    bool bold = false;
    Color outline{0, 0, 0, 0};  // drawn behind the text when alpha > 0
};

// Marks the root of a screen-space layer laid out on a 480x800 reference
// canvas: objects under it are placed in canvas units (origin at the centre,
// y up) and drawn over the world, scaled to the play area.
class Canvas final : public ComponentOf<Canvas> {
public:
    static constexpr float kReferenceWidth = 480;
    static constexpr float kReferenceHeight = 800;
    int sortingOrder = 100;  // canvases draw above the world, higher on top
};

}  // namespace hp
