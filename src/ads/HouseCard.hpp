#pragma once
// A full-screen card of ours over every screen: one of the promotional
// cards (a feature of the game, a tip) with its line on the ribbon. Its
// close button ("AdClose") and its Play button ("AdPlay"), which also takes
// the player back, work once the card has shown for kCloseDelaySeconds; the
// back key closes it at once. Time is the engine's unscaled game time.
#include <functional>

#include "platform/Component.hpp"

namespace hp {
class Button;
class GameObject;
class SpriteRenderer;
class TextRenderer;
}  // namespace hp

class HouseCard final : public hp::ComponentOf<HouseCard> {
public:
    static constexpr float kCloseDelaySeconds = 2;
    static constexpr int kCards = 3;

    hp::SpriteRenderer* picture = nullptr;
    hp::TextRenderer* line = nullptr;
    hp::Button* closeButton = nullptr;
    hp::Button* playButton = nullptr;
    hp::TextRenderer* countdown = nullptr;  // the seconds until the close button works

    // Built closed under `canvas`, as the object "AdInterstitial".
    static HouseCard* Create(hp::GameObject* canvas, int sortingOrder);
    // Card 1 to kCards; what it promotes, and the picture.
    static const char* LineOf(int card);

    bool IsOpen() const;
    bool closable() const;
    void Open(int card, std::function<void()> onClosed);
    // The player closes it (a button or the back key); `onClosed` runs.
    void Close();

    void Update() override;
    void OnCloned(const hp::CloneMap& map) override;

private:
    void ShowClosable(bool on);
    double openedAt_ = 0;
    std::function<void()> onClosed_;
};
