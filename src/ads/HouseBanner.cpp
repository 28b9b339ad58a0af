/*
 * Builds and runs a banner strip along the bottom of the canvas: a backdrop, a picture on it, and
 * a line of text and an unseen button laid over the picture. Create assembles the pieces hidden,
 * and Set shows or hides them and tells the engine how much of the bottom to reserve. Update keeps
 * the layout in step with the canvas size and moves the line on with the clock. The line and the
 * reported card both come from lineTurn_, so a press on the button hands onPlay the card whose
 * line is on display.
 */
#include "ads/HouseBanner.hpp"

#include <algorithm>
#include <array>

#include "ads/HouseCard.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Sprite.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasSpace.hpp"
#include "platform/ui/UiRect.hpp"
#include "services/UiKit.hpp"

namespace {
// The room for text between the logo and the play button, on the 480x80 picture.
constexpr float kLineX = 22;
constexpr float kLineSize = 17;
// The picture's play button, from its centre.
constexpr hp::Vec2 kPlayAt{175, 0};
constexpr hp::Vec2 kPlaySize{108, 50};
}  // namespace

HouseBanner* HouseBanner::Create(hp::GameObject* canvas, int order) {
    hp::GameObject* root = canvas->scene()->CreateObject("AdBanner", canvas);
    auto* rect = root->AddComponent<hp::UiRect>();
    // Anchored at the middle of the canvas's bottom edge; Layout then lifts the strip by half its
    // height so that it stands on that edge.
    rect->anchor = {0.5f, 0};
    auto* banner = root->AddComponent<HouseBanner>();
    hp::GameObject* strip = UiKit::Stretched(root, "AdBannerStrip", "popup/backdrop", order);
    strip->GetComponent<hp::SpriteRenderer>()->color = hp::Color::Rgba8(29, 35, 48);
    banner->art =
        UiKit::Image(root, "AdBannerArt", "ads/banner", {0.5f, 0.5f}, {}, {480, 80}, order + 1);
    banner->line = UiKit::CardText(banner->art, "AdBannerLine", {0.5f, 0.5f}, {kLineX, 0},
                                   kLineSize, HouseCard::LineOf(1), order + 2);
    // The play button is drawn in the picture; this takes its presses.
    const hp::Ref<HouseBanner> self(banner);
    // The handler looks the banner up through a Ref at each press instead of keeping a bare
    // pointer, and reads onPlay only then, so onPlay may be set after Create returns.
    banner->playButton = UiKit::CardButton(
                             banner->art, kPlayButton, {}, {0.5f, 0.5f}, kPlayAt, kPlaySize,
                             [self] {
                                 if (HouseBanner* b = self.get(); b && b->onPlay)
                                     b->onPlay(b->CardShown());
                             },
                             {}, order + 3)
                             ->gameObject();
    root->SetActive(false);
    return banner;
}

// Cards count from 1 while turns count from 0: turns 0, 1 and 2 give cards 1, 2 and 3, and turn 3
// starts again at card 1.
int HouseBanner::CardShown() const {
    return static_cast<int>(lineTurn_ % HouseCard::kCards) + 1;
}

bool HouseBanner::shown() const {
    return gameObject()->activeSelf();
}

void HouseBanner::Set(bool shown, bool loaded) {
    hp::Engine& e = engine();
    e.bottomReserve = shown ? kShare : 0;
    gameObject()->SetActive(shown);
    // Without its picture the strip still shows its backdrop. The line and the button were created
    // under the art, not under the strip.
    if (art) art->SetActive(loaded);
    if (shown) Layout();
}

void HouseBanner::OnDisable() {
    engine().bottomReserve = 0;  // a banner hidden or gone keeps no room
}

// Sizes everything from the canvas. The picture takes the strip's height unless that would make it
// wider than the canvas: at 480x1000 the strip is 100 tall, the picture would be 600 wide, so it
// is held to 480x80. The text and the button are placed by the same scale, which keeps them on
// their spots in the picture.
void HouseBanner::Layout() {
    const hp::Vec2 canvas = hp::CanvasSpace::Size(engine().viewport);
    laidOutFor_ = canvas;
    const float height = kShare * canvas.y;
    auto* rect = gameObject()->GetComponent<hp::UiRect>();
    rect->anchoredPosition = {0, height / 2};
    rect->size = {canvas.x, height};
    rect->Apply();
    if (!art) return;
    const float width = std::min(canvas.x, height * kArtAspect);
    auto* artRect = art->GetComponent<hp::UiRect>();
    artRect->size = {width, width / kArtAspect};
    artRect->Apply();
    const float scale = width / hp::Canvas::kReferenceWidth;
    if (line) {
        line->fontSize = kLineSize * scale;
        if (auto* lineRect = line->gameObject()->GetComponent<hp::UiRect>())
            lineRect->anchoredPosition = {kLineX * scale, 0};
    }
    if (playButton)
        if (auto* playRect = playButton->GetComponent<hp::UiRect>()) {
            playRect->anchoredPosition = kPlayAt * scale;
            playRect->size = kPlaySize * scale;
            playRect->Apply();
        }
}

void HouseBanner::Update() {
    // The window may change its shape at any time.
    const hp::Vec2 canvas = hp::CanvasSpace::Size(engine().viewport);
    // laidOutFor_ starts at -1, -1, which no real canvas matches, so a fresh banner is laid out
    // even if the size never changes.
    if (canvas != laidOutFor_) Layout();
    // Turns count from the engine's clock, not from when the banner appeared: at 20 seconds the
    // turn is 2 and card 3 shows.
    const auto turn = static_cast<size_t>(engine().clock.unscaledTime / kLineSeconds);
    if (line && turn != lineTurn_) {
        // Moved only together with the text, so that CardShown never names a card other than the
        // one on display.
        lineTurn_ = turn;
        line->text = HouseCard::LineOf(CardShown());
    }
}

// A copied banner's pointers still name the original's children; each is exchanged for its
// counterpart in the copy.
void HouseBanner::OnCloned(const hp::CloneMap& map) {
    art = map.Remap(art);
    line = map.Remap(line);
    playButton = map.Remap(playButton);
}
