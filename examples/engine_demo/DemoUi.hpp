#pragma once
// The demo's canvas: title, bar and lantern, status line, the Pop button,
// the music toggle and a scroll view of level rows.
#include <functional>

namespace hp {

class Scene;
class GameObject;
class TextRenderer;

class DemoUi final {
public:
    DemoUi() = delete;
    // onPop runs when the Pop button is clicked. Returns the status line the
    // demo writes to.
    static TextRenderer* Build(Scene& scene, std::function<void()> onPop);
};

}  // namespace hp
