#pragma once
// One popup of a screen: a dim backdrop and a panel on a canvas of their
// own, the component on the canvas root. It slides in from the left and out
// to the right and tells the app when it opens and closes (the `popup`
// event, by its name). Closed, both are hidden.
//
//     ShellPopup* pause = ShellPopup::Create(scene, "PausePopup", "popup/panel", {420, 480}, 210);
//     pause->Open();
//     pause->Close([] { /* gone */ });
#include <functional>
#include <string>

#include "platform/Component.hpp"
#include "platform/Vec.hpp"

namespace hp {
class GameObject;
class Scene;
}  // namespace hp

// How a popup's panel comes and goes.
struct PopupMotion {
    float seconds = 0.4f;
    float fromX = -400;  // canvas units the panel comes in from
    float toX = 400;     // and leaves to
};

class ShellPopup final : public hp::ComponentOf<ShellPopup> {
public:
    using Motion = PopupMotion;

    hp::GameObject* backdrop = nullptr;
    hp::GameObject* panel = nullptr;
    Motion motion;

    // Builds it closed: `panelPicture` of `panelSize` over a backdrop.
    static ShellPopup* Create(hp::Scene& scene, const std::string& name,
                              const std::string& panelPicture, hp::Vec2 panelSize,
                              int sortingOrder, PopupMotion motion = PopupMotion());

    const std::string& popupName() const;
    // From the start of its opening to the end of its closing.
    bool IsOpen() const { return open_; }
    bool closing() const { return closing_; }

    // Both do nothing when it is already so. `then` runs when the panel has
    // arrived (opening) or when the popup has gone (closing).
    void Open(std::function<void()> then = {});
    void Close(std::function<void()> then = {});

private:
    bool open_ = false;
    bool closing_ = false;
};
