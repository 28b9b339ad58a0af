#pragma once
// The pieces our own advertisements are drawn with, on the provider's
// canvas (480x800 reference units, y up): rects placed by an anchor in
// their parent (0..1 each way) and an offset from it, so that a card keeps
// its layout on a taller screen.
#include <functional>
#include <string>

#include "platform/Vec.hpp"

namespace hp {
class Button;
class GameObject;
class Scene;
class TextRenderer;
}  // namespace hp

namespace HouseUi {

// The white, ink-outlined text of every card.
hp::TextRenderer* Text(hp::GameObject* parent, const std::string& name, hp::Vec2 anchor,
                       hp::Vec2 at, float fontSize, const std::string& text, int sortingOrder);
hp::GameObject* Image(hp::GameObject* parent, const std::string& name, const std::string& picture,
                      hp::Vec2 anchor, hp::Vec2 at, hp::Vec2 size, int sortingOrder);
// A picture that takes its parent's whole size.
hp::GameObject* Stretched(hp::GameObject* parent, const std::string& name,
                          const std::string& picture, int sortingOrder);
// A picture button, with a label when one is given; a click plays the
// button sound, then runs `onClick`.
hp::Button* Button(hp::GameObject* parent, const std::string& name, const std::string& picture,
                   hp::Vec2 anchor, hp::Vec2 at, hp::Vec2 size, std::function<void()> onClick,
                   const std::string& label, int sortingOrder);

// An anchor for a point given on the 480x800 reference card (centre 0).
hp::Vec2 OnCard(hp::Vec2 reference);

}  // namespace HouseUi
