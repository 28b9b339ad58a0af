#pragma once
// An on/off switch with two looks: `OnGroup` shows while it is on,
// `OffGroup` while it is off. A click (Toggle, bound to its button) plays
// the tap sound, flips it and tells `toggleDelegate`; SetToggle sets it and
// tells too.
#include <functional>
#include <string>

#include "platform/Component.hpp"
#include "platform/Vec.hpp"

namespace hp {
class GameObject;
}

class CustomToggle final : public hp::ComponentOf<CustomToggle> {
public:
    bool toggleState = true;
    hp::GameObject* OnGroup = nullptr;
    hp::GameObject* OffGroup = nullptr;
    std::function<void(bool)> toggleDelegate;

    // A switch button named `name` with the two pictures as its looks.
    static CustomToggle* Create(hp::GameObject* parent, const std::string& name,
                                const std::string& onPicture, const std::string& offPicture,
                                hp::Vec2 at, hp::Vec2 size);

    void Toggle();
    void SetToggle(bool enable);
    void OnCloned(const hp::CloneMap& map) override;

private:
    void ShowLook();
};
