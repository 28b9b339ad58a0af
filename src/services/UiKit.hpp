#pragma once
// The pieces every screen, popup and advertisement is built from, in canvas
// units (the 480x800 reference canvas, origin at the centre, y up): a canvas
// layer, a picture, a text, a button made of a picture (with an optional
// label or icon), a dim backdrop that swallows presses, and the slide of a
// panel in from the left and out to the right. Pictures are names of the art
// catalogue (assets/art/README.md).
//
// A piece is placed by an offset from an anchor in its parent (0..1 each
// way, the centre by default); our own advertisements anchor theirs so that
// a card keeps its layout on a taller screen.
#include <functional>
#include <string>

#include "platform/Vec.hpp"

namespace hp {
class Button;
class Engine;
class GameObject;
class Scene;
class SpriteRenderer;
class TextRenderer;
class Toggle;
class Tween;
}  // namespace hp

namespace UiKit {

// The ink of the game's texts on light panels, and on buttons.
hp::Color Ink();
hp::Color Cream();

// A screen-space layer; higher orders draw on top.
hp::GameObject* Canvas(hp::Scene& scene, const std::string& name, int sortingOrder);

// A picture at `at` in its parent, `size` canvas units.
hp::GameObject* Image(hp::GameObject* parent, const std::string& name, const std::string& picture,
                      hp::Vec2 at, hp::Vec2 size, int sortingOrder = 1);
// The same, `at` from `anchor` in its parent.
hp::GameObject* Image(hp::GameObject* parent, const std::string& name, const std::string& picture,
                      hp::Vec2 anchor, hp::Vec2 at, hp::Vec2 size, int sortingOrder);
// A picture that takes its parent's whole size (a backdrop, a background).
hp::GameObject* Stretched(hp::GameObject* parent, const std::string& name,
                          const std::string& picture, int sortingOrder = 0);

hp::TextRenderer* Text(hp::GameObject* parent, const std::string& name, hp::Vec2 at, float fontSize,
                       const std::string& text = {}, hp::Color color = Ink());

// A button drawn as `picture`, with a white bold label when one is given;
// a click runs `onClick` (which plays the sound its action calls for).
hp::Button* Button(hp::GameObject* parent, const std::string& name, const std::string& picture,
                   hp::Vec2 at, hp::Vec2 size, std::function<void()> onClick,
                   const std::string& label = {});

// The white, ink-outlined text of an advertisement's card, `at` from
// `anchor` in its parent; it takes no presses.
hp::TextRenderer* CardText(hp::GameObject* parent, const std::string& name, hp::Vec2 anchor,
                           hp::Vec2 at, float fontSize, const std::string& text, int sortingOrder);
// A card's picture button, with a card text as its label when one is given;
// a click plays the button sound, then runs `onClick`.
hp::Button* CardButton(hp::GameObject* parent, const std::string& name, const std::string& picture,
                       hp::Vec2 anchor, hp::Vec2 at, hp::Vec2 size, std::function<void()> onClick,
                       const std::string& label, int sortingOrder);
// An anchor for a point given on the 480x800 reference card (centre 0).
hp::Vec2 OnCard(hp::Vec2 reference);

// A switch showing `onPicture` or `offPicture`; flipping it plays the tap
// sound and tells `onChanged`.
hp::Toggle* Switch(hp::GameObject* parent, const std::string& name, const std::string& onPicture,
                   const std::string& offPicture, hp::Vec2 at, hp::Vec2 size,
                   std::function<void(bool)> onChanged);

// Where a laid-out piece rests in its parent (its rect's place), whether or
// not its rect has been applied yet (a hidden menu's).
hp::Vec3 RestOf(const hp::GameObject* obj);

// The dim full-screen backdrop of a popup, hidden; it swallows presses.
hp::GameObject* Backdrop(hp::GameObject* parent, int sortingOrder = 0);

// Past the edge of the widest play area, so a parked panel is never seen.
constexpr float kOffscreenX = 900;

// The panel moves from `fromX` (canvas units; far left by default) to the
// centre: `seconds`, ease-out-back when `overshoot`. Shown first, so its
// layout is in place.
hp::Tween& SlideIn(hp::GameObject* panel, float seconds, bool overshoot = true,
                   float fromX = -kOffscreenX);
// From where it is to `toX` (far right by default), ease-in-back.
hp::Tween& SlideOut(hp::GameObject* panel, float seconds, float toX = kOffscreenX);

// Every running tween ends, then the screen loads.
void LoadScreen(hp::Engine& engine, const std::string& sceneName);

// The sound service's button and popup sounds (silent without one).
void ReleaseSound(hp::Engine& engine);
void TapSound(hp::Engine& engine);
void PopupSound(hp::Engine& engine);

// Tells the app a popup opened or closed (the headless runner's `popup`).
void PopupShown(hp::Engine& engine, const std::string& name, bool open);

}  // namespace UiKit
