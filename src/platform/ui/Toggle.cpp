/*
 * Keeps the on/off value and its graphic in step; both setters go through SetIsOnWithoutNotify,
 * and SetIsOn calls the handler last.
 */
#include "platform/ui/Toggle.hpp"

namespace hp {

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    if (auto handler = onValueChanged) handler(on);
}

void Toggle::ShowGraphic() {
    if (graphic) graphic->SetActive(isOn_);
}

void Toggle::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    graphic = map.Remap(graphic);
}

}  // namespace hp
