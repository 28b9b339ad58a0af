/*
 * Builds the popup once, hidden, and then opens and closes it on request. ShowAddExtraBubblePopup
 * activates the backdrop and slides the panel in; either answer ends in Close, which slides the
 * panel out and hides everything after a delay. Since the backdrop stays active during that delay,
 * IsOpen remains true until the closing has finished, and `closing_` is what stops a second
 * answer.
 */
#include "shell/ExtraShotsOffer.hpp"

#include "gameplay/GameplayController.hpp"
#include "gameplay/LevelContext.hpp"
#include "platform/Engine.hpp"
#include "platform/Sprite.hpp"
#include "platform/Tween.hpp"
#include "platform/ui/Button.hpp"
#include "shell/ShellUi.hpp"

ExtraShotsOffer* ExtraShotsOffer::Create(hp::Scene& scene) {
    hp::GameObject* root = ShellUi::Canvas(scene, "ExtraShotsOffer", 230);
    auto* offer = root->AddComponent<ExtraShotsOffer>();
    offer->background = ShellUi::Backdrop(root);
    offer->_10ExtraPopup = ShellUi::Image(root, "Panel", "popup/panel", {}, {420, 400}, 1);
    hp::GameObject* panel = offer->_10ExtraPopup;
    ShellUi::Image(panel, "Ribbon", "ui/ribbon", {0, 175}, {400, 100}, 2);
    hp::TextRenderer* title =
        ShellUi::Text(panel, "Title", {0, 182}, 36, "Out of shots!", hp::Color::White());
    title->bold = true;
    title->outline = hp::Color::Rgba8(40, 30, 30, 200);
    ShellUi::Image(panel, "Shots", "booster/10extra", {0, 60}, {120, 120}, 2);
    ShellUi::Text(panel, "Offer", {0, -25}, 30, "10 more shots?");
    // The button handlers hold a Ref, not a plain pointer, and do nothing once the offer is gone.
    hp::Ref<ExtraShotsOffer> self(offer);
    offer->btnBuy = ShellUi::Button(panel, "BtnTake", "ui/button/green", {-90, -120}, {150, 72},
                                    [self] {
                                        if (ExtraShotsOffer* o = self.get()) o->Accept();
                                    },
                                    "Take");
    offer->btnDecline = ShellUi::Button(panel, "BtnDecline", "ui/button/grey", {90, -120},
                                        {150, 72},
                                        [self] {
                                            if (ExtraShotsOffer* o = self.get()) o->Decline();
                                        },
                                        "No");
    panel->SetActive(false);
    return offer;
}

void ExtraShotsOffer::ShowAddExtraBubblePopup() {
    ShellUi::PopupSound(engine());
    // Cleared on opening, since Accept and Decline ignore taps while it is set.
    closing_ = false;
    if (background) background->SetActive(true);
    ShellUi::PopupShown(engine(), "ExtraShotsOffer", true);
    if (_10ExtraPopup) ShellUi::SlideIn(_10ExtraPopup, kSlideTime, true, -400);
}

bool ExtraShotsOffer::IsOpen() const {
    return background && background->activeInHierarchy();
}

void ExtraShotsOffer::Accept() {
    if (!IsOpen() || closing_) return;
    // The shots are added before the closing starts, so the level already has them when IsOpen
    // turns false and its wait ends.
    if (GameplayController* gc = LevelContext::Of(*this).controller) gc->AddExtraShoot(kExtraShots);
    Close();
}

void ExtraShotsOffer::Decline() {
    if (!IsOpen() || closing_) return;
    Close();
}

void ExtraShotsOffer::Close() {
    // Set at once: for the next 0.34 seconds the offer still counts as open, and a second tap on
    // Take would otherwise add another ten shots.
    closing_ = true;
    ShellUi::ReleaseSound(engine());
    if (_10ExtraPopup) ShellUi::SlideOut(_10ExtraPopup, kSlideTime, 400);
    // The offer closes on its own clock, not on the slide: the level waits on
    // it and must not wait on a picture.
    hp::Ref<ExtraShotsOffer> self(this);
    engine().tweens.DelayedCall(kSlideTime, [self] {
        ExtraShotsOffer* o = self.get();
        // The screen may have been left during the delay; the Ref then yields null and nothing is
        // touched.
        if (!o) return;
        if (o->_10ExtraPopup) o->_10ExtraPopup->SetActive(false);
        if (o->background) o->background->SetActive(false);
        o->closing_ = false;
        ShellUi::PopupShown(o->engine(), "ExtraShotsOffer", false);
    });
}

void ExtraShotsOffer::OnCloned(const hp::CloneMap& map) {
    background = map.Remap(background);
    _10ExtraPopup = map.Remap(_10ExtraPopup);
    btnBuy = map.Remap(btnBuy);
    btnDecline = map.Remap(btnDecline);
}
