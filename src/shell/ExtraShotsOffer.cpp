#include "shell/ExtraShotsOffer.hpp"

#include "gameplay/GameplayController.hpp"
#include "gameplay/LevelContext.hpp"
#include "platform/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "services/AudioClipManager.hpp"
#include "shell/PopupPanel.hpp"

ExtraShotsOffer* ExtraShotsOffer::Create(hp::Scene& scene) {
    PopupPanel::Parts parts = PopupPanel::Build(scene, "ExtraShotsOffer", {400, 330});
    auto* offer = parts.root->AddComponent<ExtraShotsOffer>();
    offer->background = parts.background;
    offer->_10ExtraPopup = parts.panel;
    PopupPanel::AddText(parts.panel, "Title", {0, 110}, 40, "Out of shots!");
    PopupPanel::AddText(parts.panel, "Offer", {0, 40}, 32, "10 more shots?");
    hp::Ref<ExtraShotsOffer> self(offer);
    offer->btnBuy = PopupPanel::AddButton(parts.panel, "BtnTake", "Take", {-90, -90}, [self] {
        if (ExtraShotsOffer* o = self.get()) o->Accept();
    });
    offer->btnDecline = PopupPanel::AddButton(parts.panel, "BtnDecline", "No", {90, -90}, [self] {
        if (ExtraShotsOffer* o = self.get()) o->Decline();
    });
    return offer;
}

void ExtraShotsOffer::ShowAddExtraBubblePopup() {
    if (auto* a = AudioClipManager::GetInstance(engine())) a->PopupApprear();
    closing_ = false;
    if (background) background->SetActive(true);
    if (_10ExtraPopup) PopupPanel::SlideIn(_10ExtraPopup, kSlideTime, true);
}

bool ExtraShotsOffer::IsOpen() const {
    return background && background->activeInHierarchy();
}

void ExtraShotsOffer::Accept() {
    if (!IsOpen() || closing_) return;
    if (GameplayController* gc = LevelContext::Of(*this).controller) gc->AddExtraShoot(kExtraShots);
    Close();
}

void ExtraShotsOffer::Decline() {
    if (!IsOpen() || closing_) return;
    Close();
}

void ExtraShotsOffer::Close() {
    closing_ = true;
    if (auto* a = AudioClipManager::GetInstance(engine())) a->ReleaseButton();
    if (_10ExtraPopup) PopupPanel::SlideOut(_10ExtraPopup, kSlideTime);
    // The offer closes on its own clock, not on the slide: the level waits on
    // it and must not wait on a picture.
    hp::Ref<ExtraShotsOffer> self(this);
    engine().tweens.DelayedCall(kSlideTime, [self] {
        ExtraShotsOffer* o = self.get();
        if (!o) return;
        if (o->_10ExtraPopup) o->_10ExtraPopup->SetActive(false);
        if (o->background) o->background->SetActive(false);
        o->closing_ = false;
    });
}
