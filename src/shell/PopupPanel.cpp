/*
 * Assembles popups from small scene objects and supplies their slides, their screen change and
 * their pictures. Build makes the canvas with a hidden backdrop and panel, and the Add functions
 * hang texts, buttons and stars on a parent the caller passes, usually that panel. Nothing is kept
 * here between calls, so the caller holds the returned pointers and decides when the backdrop and
 * stars appear. Sorting orders stack the pieces: backdrop 0, panel 1, buttons and stars 2, texts
 * 3.
 */
#include "shell/PopupPanel.hpp"

#include "platform/Engine.hpp"
#include "platform/Sprite.hpp"
#include "platform/Tween.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UiRect.hpp"
#include "services/AudioClipManager.hpp"

namespace {

constexpr hp::Vec2 kButtonSize{150, 64};
constexpr float kStarSize = 72;

// Gives the layout rectangle and the sprite the same size, so the picture fills the area the piece
// takes up. The parent must already be in a scene, since the new object is created there.
hp::GameObject* AddPiece(hp::GameObject* parent, const std::string& name, hp::Vec2 at,
                         hp::Vec2 size, const std::string& picture, int sortingOrder) {
    hp::GameObject* obj = parent->scene()->CreateObject(name, parent);
    auto* rect = obj->AddComponent<hp::UiRect>();
    rect->anchoredPosition = at;
    rect->size = size;
    auto* sprite = obj->AddComponent<hp::SpriteRenderer>();
    sprite->sprite = picture;
    sprite->size = size;
    sprite->sortingOrder = sortingOrder;
    return obj;
}

}  // namespace

PopupPanel::Parts PopupPanel::Build(hp::Scene& scene, const std::string& name, hp::Vec2 panelSize) {
    Parts parts;
    parts.root = scene.CreateObject(name);
    parts.root->AddComponent<hp::Canvas>()->sortingOrder = kSortingOrder;

    parts.background = AddPiece(parts.root, "PopupBackground", {}, {}, "popup/backdrop", 0);
    // The backdrop was given an empty size because stretching to the canvas decides it.
    parts.background->GetComponent<hp::UiRect>()->stretchToParent = true;
    // The backdrop picture is plain white, so this tint alone makes it black at 60 percent.
    parts.background->GetComponent<hp::SpriteRenderer>()->color = {0, 0, 0, 0.6f};
    parts.background->SetActive(false);

    parts.panel = AddPiece(parts.root, "Panel", {}, panelSize, "popup/panel", 1);
    parts.panel->SetActive(false);
    return parts;
}

// Placed through the transform, without a UiRect; the position is relative to the parent, so a
// label moves with its button.
hp::TextRenderer* PopupPanel::AddText(hp::GameObject* parent, const std::string& name, hp::Vec2 at,
                                      float fontSize, const std::string& text) {
    hp::GameObject* obj = parent->scene()->CreateObject(name, parent);
    obj->transform.localPosition = {at.x, at.y, 0};
    auto* label = obj->AddComponent<hp::TextRenderer>();
    label->fontSize = fontSize;
    label->text = text;
    label->sortingOrder = 3;
    label->color = hp::Color::Rgba8(70, 40, 20);
    return label;
}

hp::Button* PopupPanel::AddButton(hp::GameObject* parent, const std::string& name,
                                  const std::string& label, hp::Vec2 at,
                                  std::function<void()> onClick) {
    hp::GameObject* obj = AddPiece(parent, name, at, kButtonSize, "popup/button", 2);
    auto* button = obj->AddComponent<hp::Button>();
    button->onClick = std::move(onClick);
    hp::TextRenderer* text = AddText(obj, "Label", {0, 0}, 30, label);
    text->color = hp::Color::White();
    text->bold = true;
    return button;
}

hp::GameObject* PopupPanel::AddStar(hp::GameObject* parent, const std::string& name, hp::Vec2 at) {
    hp::GameObject* star = AddPiece(parent, name, at, {kStarSize, kStarSize}, "popup/star", 2);
    // Keeps a star from catching presses meant for what lies under it.
    star->GetComponent<hp::UiRect>()->raycastTarget = false;
    star->SetActive(false);
    return star;
}

// Returns the tween so that the caller can chain a delay or a completion to it.
hp::Tween& PopupPanel::SlideIn(hp::GameObject* panel, float seconds, bool overshoot) {
    // Shown first: the panel's layout runs when it is enabled, then the slide
    // starts from the parked place.
    panel->SetActive(true);
    panel->transform.localPosition = {-kOffscreenX, 0, 0};
    return panel->scene()->engine().tweens.MoveLocal(
        panel, {0, 0, 0}, seconds, overshoot ? hp::Ease::OutBack : hp::Ease::Linear);
}

// Leaves the panel active at x 900; hiding it is up to the caller, for instance on the tween's
// completion. SlideIn parks it at -900 again, so the same panel can be reused.
hp::Tween& PopupPanel::SlideOut(hp::GameObject* panel, float seconds) {
    return panel->scene()->engine().tweens.MoveLocal(panel, {kOffscreenX, 0, 0}, seconds,
                                                     hp::Ease::InBack);
}

void PopupPanel::LoadScreen(hp::Engine& engine, const std::string& sceneName) {
    // Tweens end before the load is requested, so none goes on moving objects of the screen being
    // left.
    engine.tweens.CancelEverything();
    if (auto* a = AudioClipManager::GetInstance(engine)) a->ReleaseButton();
    engine.scenes.LoadScene(sceneName);
}

std::vector<std::pair<std::string, std::string>> PopupPanel::Pictures() {
    // Shared opening of each picture: with the aspect ratio set to none, the 100 by 100 drawing
    // stretches to any piece. On a 150 by 64 button the corner radius of 22 becomes 33 across and
    // about 14 down.
    const std::string head =
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100" preserveAspectRatio="none">)";
    return {
        {"popup/backdrop", head + R"(<rect width="100" height="100" fill="#ffffff"/></svg>)"},
        {"popup/panel",
         head +
             R"(<rect x="2" y="2" width="96" height="96" rx="8" fill="#fff4dc" stroke="#b9773b" stroke-width="3"/></svg>)"},
        {"popup/button",
         head +
             R"(<rect x="3" y="6" width="94" height="88" rx="22" fill="#3f9d4b" stroke="#22652b" stroke-width="5"/></svg>)"},
        {"popup/star",
         head +
             R"(<polygon points="50,4 62,37 97,37 69,58 79,92 50,71 21,92 31,58 3,37 38,37" fill="#ffcc33" stroke="#b8860b" stroke-width="4"/></svg>)"},
    };
}
