#pragma once
// The pieces the game screen's end-of-level popups are made of: a canvas
// over the game with a dim backdrop that swallows presses, a panel that
// slides in from the left and out to the right, texts, buttons and stars.
// Everything is in canvas units (480x800 reference, origin at the centre).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Vec.hpp"

namespace hp {
class Button;
class Engine;
class GameObject;
class Scene;
class TextRenderer;
class Tween;
}  // namespace hp

class PopupPanel final {
public:
    PopupPanel() = delete;

    // Past the edge of the widest play area, so a parked panel is never seen.
    static constexpr float kOffscreenX = 900;
    static constexpr int kSortingOrder = 200;  // above the HUD's canvases

    struct Parts {
        hp::GameObject* root = nullptr;        // carries the canvas
        hp::GameObject* background = nullptr;  // the dim backdrop, inactive
        hp::GameObject* panel = nullptr;       // inactive
    };
    static Parts Build(hp::Scene& scene, const std::string& name, hp::Vec2 panelSize);

    static hp::TextRenderer* AddText(hp::GameObject* parent, const std::string& name, hp::Vec2 at,
                                     float fontSize, const std::string& text = {});
    static hp::Button* AddButton(hp::GameObject* parent, const std::string& name,
                                 const std::string& label, hp::Vec2 at,
                                 std::function<void()> onClick);
    static hp::GameObject* AddStar(hp::GameObject* parent, const std::string& name, hp::Vec2 at);

    // Parks the panel off to the left, shows it and moves it to the centre.
    static hp::Tween& SlideIn(hp::GameObject* panel, float seconds, bool overshoot);
    // Moves the panel off to the right.
    static hp::Tween& SlideOut(hp::GameObject* panel, float seconds);

    // A win or lose button's screen change: every running tween ends, then the
    // screen loads (a name the game has not registered only logs a line).
    static void LoadScreen(hp::Engine& engine, const std::string& sceneName);

    // The popups' placeholder pictures (name, SVG document).
    static std::vector<std::pair<std::string, std::string>> Pictures();
};
