/*
 * Shows a full-screen card whose two buttons stay dead for a short delay and then both close it.
 * Open sets the picture, the line and the callback and notes the time; Update compares the clock
 * with that time and, through ShowClosable, wakes the buttons and removes the countdown. Close
 * hides the card and runs the callback once.
 */
#include "ads/HouseCard.hpp"

#include <cmath>
#include <string>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Sprite.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UiRect.hpp"
#include "services/UiKit.hpp"

namespace {
constexpr float kDimmed = 0.45f;  // the close button's alpha before it works
}  // namespace

HouseCard* HouseCard::Create(hp::GameObject* canvas, int order) {
    hp::GameObject* root = canvas->scene()->CreateObject("AdInterstitial", canvas);
    root->AddComponent<hp::UiRect>()->stretchToParent = true;
    auto* card = root->AddComponent<HouseCard>();
    // The picture covers the whole screen and swallows every press on it.
    card->picture =
        UiKit::Stretched(root, "AdCard", "ads/card_1", order)->GetComponent<hp::SpriteRenderer>();
    card->line =
        UiKit::CardText(root, "AdLine", UiKit::OnCard({0, -236}), {}, 26, LineOf(1), order + 2);
    hp::Ref<HouseCard> self(card);
    auto close = [self] {
        if (HouseCard* c = self.get()) c->Close();
    };
    // Play shares the close button's handler: either press just closes the card and so runs the
    // callback given to Open.
    card->playButton =
        UiKit::CardButton(root, "AdPlay", "ui/button/green", UiKit::OnCard({0, -350}), {},
                          {200, 76}, close, "Play", order + 1);
    card->closeButton = UiKit::CardButton(root, "AdClose", "ads/close", UiKit::OnCard({196, 360}),
                                          {}, {52, 52}, close, {}, order + 1);
    card->countdown = UiKit::CardText(card->closeButton->gameObject(), "AdCountdown", {0.5f, 0.5f},
                                      {0, 1}, 26, {}, order + 3);
    root->SetActive(false);
    return card;
}

// Any number other than 1 or 2 gets the third line.
const char* HouseCard::LineOf(int card) {
    switch (card) {
        case 1:
            return "Set every baby free!";
        case 2:
            return "Light the four lanterns!";
        default:
            return "Bounce off the walls!";
    }
}

bool HouseCard::IsOpen() const {
    return gameObject()->activeSelf();
}

// A card opened at 10 seconds becomes closable at 12. The epsilon keeps a rounding error in the
// clock from costing an extra tick.
bool HouseCard::closable() const {
    return IsOpen() &&
           engine().clock.unscaledTime + hp::Clock::kEpsilon >= openedAt_ + kCloseDelaySeconds;
}

// The card number goes straight into the picture's name, so it must be from 1 to kCards. A
// callback still waiting from an earlier Open is replaced without being run.
void HouseCard::Open(int card, std::function<void()> onClosed) {
    onClosed_ = std::move(onClosed);
    openedAt_ = engine().clock.unscaledTime;
    if (picture) picture->sprite = "ads/card_" + std::to_string(card);
    if (line) line->text = LineOf(card);
    gameObject()->SetActive(true);
    // The buttons may still be live from the previous showing, so each opening has to disable them
    // again.
    ShowClosable(false);
}

// The delay is not checked here; it binds only the buttons, through their interactable flag, so a
// direct call closes the card at once. Closing a closed card does nothing.
void HouseCard::Close() {
    if (!IsOpen()) return;
    gameObject()->SetActive(false);
    // The callback is taken out of the member before it runs, so it may open the card again with a
    // new callback without that one being wiped.
    std::function<void()> then = std::move(onClosed_);
    onClosed_ = nullptr;
    if (then) then();
}

void HouseCard::Update() {
    const bool ready = closable();
    if (ready != (closeButton && closeButton->interactable)) ShowClosable(ready);
    if (!ready && countdown) {
        const double left = openedAt_ + kCloseDelaySeconds - engine().clock.unscaledTime;
        // Rounded up, so 1.5 seconds left reads "2" and the count never shows 0 while the buttons
        // are dead. The epsilon stops a hair over 1 from reading "2".
        countdown->text = std::to_string(static_cast<int>(std::ceil(left - hp::Clock::kEpsilon)));
    }
}

void HouseCard::ShowClosable(bool on) {
    for (hp::Button* b : {closeButton, playButton}) {
        if (!b) continue;
        b->interactable = on;
        if (auto* look = b->gameObject()->GetComponent<hp::SpriteRenderer>())
            look->color.a = on ? 1 : kDimmed;
    }
    if (countdown) countdown->gameObject()->SetActive(!on);
}

// Points the copy at its own picture, texts and buttons, so that driving it does not change the
// original's.
void HouseCard::OnCloned(const hp::CloneMap& map) {
    picture = map.Remap(picture);
    line = map.Remap(line);
    closeButton = map.Remap(closeButton);
    playButton = map.Remap(playButton);
    countdown = map.Remap(countdown);
}
