#pragma once
// An on/off switch: a click flips it. `graphic` (a checkmark, a knob) shows
// while it is on.
#include <functional>

#include "platform/GameObject.hpp"
#include "platform/ui/Selectable.hpp"

namespace hp {

class Toggle final : public ComponentOf<Toggle, Selectable> {
public:
    GameObject* graphic = nullptr;
    std::function<void(bool)> onValueChanged;

    bool isOn() const { return isOn_; }
    // Runs onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnEnable() override { ShowGraphic(); }
    void OnCloned(const CloneMap& map) override;

protected:
    void OnClicked() override { SetIsOn(!isOn_); }

private:
    void ShowGraphic();
    bool isOn_ = false;
};

}  // namespace hp
