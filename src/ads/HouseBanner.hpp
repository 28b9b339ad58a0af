#pragma once
// Our own banner: a strip across the bottom of the play area, exactly as
// tall as the share the engine keeps free of the world while it shows
// (kShare), so it never covers the board, the shooter or a button. It shows
// the banner picture once loaded, with a line that changes every
// kLineSeconds of unscaled game time: each line is one of our cards', and
// the picture's Play button (BtnAdBannerPlay) opens that card (`onPlay`).
// A press on it is its own: nothing lies under it.
#include <cstddef>
#include <functional>

#include "platform/Component.hpp"
#include "platform/Vec.hpp"

namespace hp {
class GameObject;
class TextRenderer;
class UiRect;
}  // namespace hp

class HouseBanner final : public hp::ComponentOf<HouseBanner> {
public:
    static constexpr float kShare = 0.1f;  // of the play area's height: 80 of the reference 800
    static constexpr float kLineSeconds = 8;
    static constexpr float kArtAspect = 6;  // the picture is 480x80
    static constexpr const char* kPlayButton = "BtnAdBannerPlay";

    // The card whose line shows.
    int CardShown() const;

    hp::GameObject* art = nullptr;
    hp::TextRenderer* line = nullptr;
    hp::GameObject* playButton = nullptr;
    std::function<void(int card)> onPlay;  // the card of the line showing

    // Built hidden under `canvas`, as the object "AdBanner".
    static HouseBanner* Create(hp::GameObject* canvas, int sortingOrder);

    // The strip shows while `shown`, its picture once also `loaded`; the
    // engine keeps the strip free of the world while shown.
    void Set(bool shown, bool loaded);
    bool shown() const;

    void Update() override;
    void OnDisable() override;
    void OnCloned(const hp::CloneMap& map) override;

private:
    void Layout();
    hp::Vec2 laidOutFor_{-1, -1};  // the canvas size the strip was laid out for
    size_t lineTurn_ = 0;
};
