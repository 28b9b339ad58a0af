#pragma once
// The offer of ten more shots when a level runs out of them. It is open
// while its `background` is active; the level's defeat sequence waits on
// that. Taking it adds the shots to the running level (the shop will charge
// its coins for them); declining lets the level go on to the lose menu. The
// game screen's shell owns it; the headless runner answers it there.
#include "platform/Component.hpp"

namespace hp {
class Button;
class GameObject;
class Scene;
}  // namespace hp

class ExtraShotsOffer final : public hp::ComponentOf<ExtraShotsOffer> {
public:
    static constexpr int kExtraShots = 10;
    static constexpr float kSlideTime = 0.34f;

    hp::GameObject* background = nullptr;  // the dim backdrop: the offer is open while it is active
    hp::GameObject* _10ExtraPopup = nullptr;
    hp::Button* btnBuy = nullptr;
    hp::Button* btnDecline = nullptr;

    // Builds the offer (closed) on the screen's canvas layer.
    static ExtraShotsOffer* Create(hp::Scene& scene);

    void ShowAddExtraBubblePopup();
    bool IsOpen() const;
    // Both do nothing unless the offer is open and not already closing.
    void Accept();
    void Decline();

private:
    void Close();
    bool closing_ = false;
};
