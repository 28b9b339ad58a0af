#pragma once
// Our own rewarded "video" over every screen: our promotional cards play in
// turn in the video frame for kSeconds, gently zooming, with a progress bar
// and the seconds left under them. Skipping ("AdSkip", or the back key
// before the end) closes it unwatched. At the end it says so, and a close
// button ("AdVideoClose", or the back key) takes the player back; it
// closes by itself kAutoCloseSeconds later. Time is the engine's unscaled
// game time.
#include <functional>

#include "platform/Component.hpp"

namespace hp {
class Button;
class GameObject;
class SpriteRenderer;
class TextRenderer;
}  // namespace hp

class HouseVideo final : public hp::ComponentOf<HouseVideo> {
public:
    static constexpr float kSeconds = 15;
    static constexpr float kAutoCloseSeconds = 3;
    static constexpr float kCardSeconds = 5;  // each card's turn

    hp::GameObject* cardFrame = nullptr;  // the zooming part
    hp::SpriteRenderer* picture = nullptr;
    hp::TextRenderer* line = nullptr;
    hp::SpriteRenderer* progressFill = nullptr;
    hp::TextRenderer* timeLeft = nullptr;
    hp::Button* skipButton = nullptr;
    hp::Button* closeButton = nullptr;

    // Built closed under `canvas`, as the object "AdVideo".
    static HouseVideo* Create(hp::GameObject* canvas, int sortingOrder);

    bool IsOpen() const;
    bool finished() const { return finished_; }
    float progress() const;  // 0..1 of its length
    // Plays from card `firstCard`; `onFinished` when it has played to its
    // end, `onClosed(finished)` when it goes.
    void Open(int firstCard, std::function<void()> onFinished,
              std::function<void(bool finished)> onClosed);
    void Skip();   // before the end: closes unwatched
    void Close();  // after the end
    void Back() { finished_ ? Close() : Skip(); }

    void Update() override;
    void OnCloned(const hp::CloneMap& map) override;

private:
    void ShowCard(int card);
    void End(bool finished);
    double openedAt_ = 0;
    double finishedAt_ = 0;
    int firstCard_ = 1;
    int shownCard_ = 0;
    bool finished_ = false;
    std::function<void()> onFinished_;
    std::function<void(bool)> onClosed_;
};
