/*
 * Slides one panel in and out and keeps its state in two flags: open_ lasts until the closing is
 * over, closing_ marks that last stretch. Close only starts the slide out; a delayed call of the
 * same length hides the objects, resets the flags, reports the closing and runs `then`.
 */
#include "shell/ShellPopup.hpp"

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Tween.hpp"
#include "services/UiKit.hpp"

ShellPopup* ShellPopup::Create(hp::Scene& scene, const std::string& name,
                               const std::string& panelPicture, hp::Vec2 panelSize,
                               int sortingOrder, Motion motion) {
    hp::GameObject* root = UiKit::Canvas(scene, name, sortingOrder);
    auto* popup = root->AddComponent<ShellPopup>();
    popup->motion = motion;
    popup->backdrop = UiKit::Backdrop(root);
    popup->panel = UiKit::Image(root, "Panel", panelPicture, {}, panelSize, 1);
    popup->panel->SetActive(false);
    return popup;
}

// The root object's name doubles as the name in the popup events, so renaming the object changes
// what listeners hear.
const std::string& ShellPopup::popupName() const {
    return gameObject()->name;
}

void ShellPopup::Open(std::function<void()> then) {
    if (!panel || (open_ && !closing_)) return;
    hp::Engine& eng = engine();
    eng.tweens.CancelAll(panel);
    open_ = true;
    closing_ = false;
    if (backdrop) backdrop->SetActive(true);
    UiKit::PopupShown(eng, popupName(), true);
    hp::Tween& slide = UiKit::SlideIn(panel, motion.seconds, true, motion.fromX);
    if (then) slide.OnComplete(std::move(then));
}

void ShellPopup::Close(std::function<void()> then) {
    if (!panel || !open_ || closing_) return;
    hp::Engine& eng = engine();
    eng.tweens.CancelAll(panel);
    closing_ = true;
    // Closed on its own clock, not the slide's: whatever waits on it never
    // waits on a picture.
    hp::Ref<ShellPopup> self(this);
    eng.tweens.DelayedCall(motion.seconds, [self, then] {
        ShellPopup* p = self.get();
        // Open during a closing clears closing_; if it is still clear when this call comes, the
        // popup stays up and the closing's `then` is not run.
        if (!p || !p->closing_) return;
        if (p->panel) p->panel->SetActive(false);
        if (p->backdrop) p->backdrop->SetActive(false);
        // Reset before `then` runs, so that `then` may open this popup again at once.
        p->open_ = p->closing_ = false;
        UiKit::PopupShown(p->engine(), p->popupName(), false);
        if (then) then();
    });
    UiKit::SlideOut(panel, motion.seconds, motion.toX);
}
