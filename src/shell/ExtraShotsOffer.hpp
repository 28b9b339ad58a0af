#pragma once
// The offer of ten more shots when a level runs out of them. It is open
// while its `background` is active; the level's defeat waits on that.
// Taking it adds the shots to the running level; declining lets the level
// go on to the lose popup. The game screen's shell owns it.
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

    // Builds the offer (closed) on a canvas of its own.
    static ExtraShotsOffer* Create(hp::Scene& scene);

    void ShowAddExtraBubblePopup();
    bool IsOpen() const;
    // Both do nothing unless the offer is open and not already closing.
    void Accept();
    void Decline();
    void OnCloned(const hp::CloneMap& map) override;

private:
    void Close();
    bool closing_ = false;
};
