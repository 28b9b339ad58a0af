/*
 * Builds a switch from one button with two stacked pictures, and keeps picture and state in step
 * by running ShowLook after each change and before the delegate is told.
 */
#include "shell/CustomToggle.hpp"

#include "platform/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UiRect.hpp"
#include "services/UiKit.hpp"

CustomToggle* CustomToggle::Create(hp::GameObject* parent, const std::string& name,
                                   const std::string& onPicture, const std::string& offPicture,
                                   hp::Vec2 at, hp::Vec2 size) {
    hp::Button* button = UiKit::Button(parent, name, "", at, size, nullptr);
    hp::GameObject* obj = button->gameObject();
    auto* toggle = obj->AddComponent<CustomToggle>();
    toggle->OnGroup = UiKit::Image(obj, "On", onPicture, {}, size, 4);
    toggle->OffGroup = UiKit::Image(obj, "Off", offPicture, {}, size, 4);
    // Both pictures cover the whole button, so they must let clicks through to it.
    toggle->OnGroup->GetComponent<hp::UiRect>()->raycastTarget = false;
    toggle->OffGroup->GetComponent<hp::UiRect>()->raycastTarget = false;
    hp::Ref<CustomToggle> self(toggle);
    button->onClick = [self] {
        if (CustomToggle* t = self.get()) t->Toggle();
    };
    // Shows the starting state, on by default, without calling a delegate.
    toggle->ShowLook();
    return toggle;
}

void CustomToggle::Toggle() {
    UiKit::TapSound(engine());
    toggleState = !toggleState;
    ShowLook();
    if (toggleDelegate) toggleDelegate(toggleState);
}

// Tells the delegate even when the state is unchanged, so a delegate calling this unconditionally
// would recurse without end.
void CustomToggle::SetToggle(bool enable) {
    toggleState = enable;
    ShowLook();
    if (toggleDelegate) toggleDelegate(toggleState);
}

void CustomToggle::ShowLook() {
    if (OnGroup) OnGroup->SetActive(toggleState);
    if (OffGroup) OffGroup->SetActive(!toggleState);
}

// Without this, a copy would switch the original's pictures.
void CustomToggle::OnCloned(const hp::CloneMap& map) {
    OnGroup = map.Remap(OnGroup);
    OffGroup = map.Remap(OffGroup);
}
