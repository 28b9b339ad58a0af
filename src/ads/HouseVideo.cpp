/*
 * Plays a timed sequence of cards in a frame and reports whether it was watched to the end. Open
 * notes the start time and both callbacks, and Update works out the card, zoom, bar and seconds
 * left from the time elapsed since then. On reaching kSeconds, Update sets finished_, swaps the
 * skip button for the close button and runs onFinished. Skip acts only before that moment and
 * Close only after it; both leave through End, which hides the video and passes the outcome to
 * onClosed.
 */
#include "ads/HouseVideo.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/HouseCard.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Sprite.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UiRect.hpp"
#include "services/UiKit.hpp"

namespace {
constexpr float kZoom = 0.05f;  // how much a card grows over its turn
}  // namespace

HouseVideo* HouseVideo::Create(hp::GameObject* canvas, int order) {
    hp::GameObject* root = canvas->scene()->CreateObject("AdVideo", canvas);
    root->AddComponent<hp::UiRect>()->stretchToParent = true;
    auto* video = root->AddComponent<HouseVideo>();
    hp::GameObject* dim = UiKit::Stretched(root, "AdVideoBackdrop", "popup/backdrop", order);
    dim->GetComponent<hp::SpriteRenderer>()->color = {0, 0, 0, 0.8f};
    const hp::Vec2 centre{0.5f, 0.5f};
    UiKit::Image(root, "AdVideoFrame", "ads/video_frame", centre, {}, {440, 720}, order + 1);
    // The card plays in the frame's window; the window clips its zoom.
    hp::GameObject* window =
        UiKit::Image(root, "AdVideoWindow", "", centre, {0, 52}, {388, 582}, order + 2);
    window->GetComponent<hp::UiRect>()->clipChildren = true;
    // The card is a child of the window, which clips it, and the line is a child of the card, so
    // the text grows with the picture.
    video->cardFrame =
        UiKit::Image(window, "AdVideoCard", "ads/card_1", centre, {}, {388, 582}, order + 2);
    video->picture = video->cardFrame->GetComponent<hp::SpriteRenderer>();
    video->line = UiKit::CardText(video->cardFrame, "AdVideoLine", UiKit::OnCard({0, -236}), {}, 22,
                                  HouseCard::LineOf(1), order + 3);
    UiKit::Image(root, "AdProgressFrame", "ads/progress_frame", centre, {0, -302}, {360, 28},
                 order + 3);
    video->progressFill = UiKit::Image(root, "AdProgressFill", "ads/progress_fill", centre,
                                       {0, -302}, {360, 28}, order + 4)
                              ->GetComponent<hp::SpriteRenderer>();
    // The fill has the same place and size as its frame; Update reveals it from 0 to 1 through
    // fillAmount.
    video->progressFill->fillMethod = hp::FillMethod::Horizontal;
    video->timeLeft = UiKit::CardText(root, "AdTimeLeft", centre, {-110, -350}, 20, {}, order + 4);
    hp::Ref<HouseVideo> self(video);
    video->skipButton = UiKit::CardButton(
        root, "AdSkip", "ads/skip", centre, {150, -350}, {140, 52},
        [self] {
            if (HouseVideo* v = self.get()) v->Skip();
        },
        {}, order + 4);
    UiKit::CardText(video->skipButton->gameObject(), "Label", centre, {-26, -2}, 20, "Skip",
                    order + 5);
    video->closeButton = UiKit::CardButton(
        root, "AdVideoClose", "ads/close", centre, {180, 330}, {52, 52},
        [self] {
            if (HouseVideo* v = self.get()) v->Close();
        },
        {}, order + 4);
    root->SetActive(false);
    return video;
}

bool HouseVideo::IsOpen() const {
    return gameObject()->activeSelf();
}

// Half way, at 7.5 seconds, this is 0.5. The clamp holds it at 1 while the finished video waits to
// be closed.
float HouseVideo::progress() const {
    if (!IsOpen()) return 0;
    const double t = engine().clock.unscaledTime - openedAt_;
    return std::clamp(static_cast<float>(t / kSeconds), 0.f, 1.f);
}

// firstCard must be from 1 to kCards. Callbacks left from an earlier Open are replaced without
// being run.
void HouseVideo::Open(int firstCard, std::function<void()> onFinished,
                      std::function<void(bool)> onClosed) {
    onFinished_ = std::move(onFinished);
    onClosed_ = std::move(onClosed);
    openedAt_ = engine().clock.unscaledTime;
    firstCard_ = firstCard;
    // No card has number 0, so the first Update always sets the picture and the line, even if the
    // same card was showing last; otherwise the closing thanks could stay on the card.
    shownCard_ = 0;
    finished_ = false;
    gameObject()->SetActive(true);
    if (skipButton) skipButton->gameObject()->SetActive(true);
    if (closeButton) closeButton->gameObject()->SetActive(false);
    // Run at once so that the video does not appear with the card, bar and time of its last
    // showing.
    Update();
}

void HouseVideo::Skip() {
    if (IsOpen() && !finished_) End(false);
}

// Does nothing before the end, so closing can't report an unfinished video as watched.
void HouseVideo::Close() {
    if (IsOpen() && finished_) End(true);
}

// Hides the video before telling anyone, so a callback that asks finds it closed. onFinished_ is
// dropped because a skipped video must not report its end, and onClosed_ is moved out first so
// that the callback may call Open again.
void HouseVideo::End(bool finished) {
    gameObject()->SetActive(false);
    onFinished_ = nullptr;
    std::function<void(bool)> then = std::move(onClosed_);
    onClosed_ = nullptr;
    if (then) then(finished);
}

void HouseVideo::ShowCard(int card) {
    shownCard_ = card;
    if (picture) picture->sprite = "ads/card_" + std::to_string(card);
    if (line) line->text = HouseCard::LineOf(card);
}

void HouseVideo::Update() {
    const double now = engine().clock.unscaledTime;
    const double t = now - openedAt_;
    if (progressFill) progressFill->fillAmount = progress();
    if (finished_) {
        // Counted from the tick that noticed the end, so an untouched video goes about 18 seconds
        // after it opened.
        if (now + hp::Clock::kEpsilon >= finishedAt_ + kAutoCloseSeconds) Close();
        return;
    }
    if (t + hp::Clock::kEpsilon >= kSeconds) {
        // Set before onFinished runs, so Close and Back already treat the video as watched if the
        // callback uses them.
        finished_ = true;
        finishedAt_ = now;
        if (line) line->text = "Thanks for watching!";
        if (timeLeft) timeLeft->text = "Reward earned!";
        if (skipButton) skipButton->gameObject()->SetActive(false);
        if (closeButton) closeButton->gameObject()->SetActive(true);
        if (cardFrame) cardFrame->transform.localScale = {1, 1, 1};
        // Emptied before the call so that it runs once per showing. The return after it matters
        // too: the callback may have closed or reopened the video, and nothing here may then
        // overwrite its state.
        std::function<void()> reached = std::move(onFinished_);
        onFinished_ = nullptr;
        if (reached) reached();
        return;
    }
    const int turn = static_cast<int>(t / kCardSeconds);
    // Starting from card 2, the turn at 11 seconds is 2, and (2 - 1 + 2) % 3 + 1 gives card 1.
    // With 5 seconds a card, the 15 seconds show each of the three once.
    const int card = (firstCard_ - 1 + turn) % HouseCard::kCards + 1;
    if (card != shownCard_) ShowCard(card);
    // The share of the current turn that has passed: at 12.5 seconds it is 0.5, a scale of 1.025.
    // It falls back to 0 with each new card.
    const float within = static_cast<float>(std::fmod(t, kCardSeconds) / kCardSeconds);
    if (cardFrame) cardFrame->transform.localScale = {1 + kZoom * within, 1 + kZoom * within, 1};
    if (timeLeft)
        timeLeft->text =
            "Reward in " + std::to_string(static_cast<int>(std::ceil(kSeconds - t - 1e-6))) + " s";
}

// Exchanges the pointers to the original's children for those of the copy; the timing fields and
// callbacks are not touched here.
void HouseVideo::OnCloned(const hp::CloneMap& map) {
    cardFrame = map.Remap(cardFrame);
    picture = map.Remap(picture);
    line = map.Remap(line);
    progressFill = map.Remap(progressFill);
    timeLeft = map.Remap(timeLeft);
    skipButton = map.Remap(skipButton);
    closeButton = map.Remap(closeButton);
}
