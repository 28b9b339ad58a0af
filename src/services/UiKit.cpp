/*
 * Builds canvas pieces as scene objects and offers helpers for panel slides, screen changes and
 * interface sounds. Pictures, buttons, switches and card texts start from Rect, which gives them
 * an anchored place; Image adds the sprite, and the larger pieces add a component and a callback
 * on top. Text is placed by its transform alone. The functions keep no state of their own: they
 * find the scene and engine through the parent they are given, so that parent must exist and
 * belong to a scene.
 */
#include "services/UiKit.hpp"

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Sprite.hpp"
#include "platform/Tween.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/UiRect.hpp"
#include "services/AppServices.hpp"
#include "services/AudioClipManager.hpp"

namespace UiKit {

namespace {

constexpr hp::Vec2 kCentre{0.5f, 0.5f};

hp::GameObject* Rect(hp::GameObject* parent, const std::string& name, hp::Vec2 anchor, hp::Vec2 at,
                     hp::Vec2 size) {
    hp::GameObject* obj = parent->scene()->CreateObject(name, parent);
    auto* rect = obj->AddComponent<hp::UiRect>();
    rect->anchor = anchor;
    rect->anchoredPosition = at;
    rect->size = size;
    // In place at once: a press in the screen's first frame finds it where
    // it shows.
    rect->Apply();
    return obj;
}

// Takes the sound as a member pointer, so the test for a missing audio service is written once for
// whichever effect is wanted.
void Sound(hp::GameObject* from, void (AudioClipManager::*sound)()) {
    if (AudioClipManager* audio = AudioClipManager::GetInstance(from->scene()->engine()))
        (audio->*sound)();
}

}  // namespace

hp::Color Ink() {
    return hp::Color::Rgba8(70, 40, 20);
}
hp::Color Cream() {
    return hp::Color::Rgba8(255, 244, 220);
}

hp::GameObject* Canvas(hp::Scene& scene, const std::string& name, int sortingOrder) {
    hp::GameObject* root = scene.CreateObject(name);
    root->AddComponent<hp::Canvas>()->sortingOrder = sortingOrder;
    return root;
}

hp::GameObject* Image(hp::GameObject* parent, const std::string& name, const std::string& picture,
                      hp::Vec2 at, hp::Vec2 size, int sortingOrder) {
    return Image(parent, name, picture, kCentre, at, size, sortingOrder);
}

hp::GameObject* Image(hp::GameObject* parent, const std::string& name, const std::string& picture,
                      hp::Vec2 anchor, hp::Vec2 at, hp::Vec2 size, int sortingOrder) {
    // The size goes to both the rect and the sprite, so the area laid out for presses matches the
    // picture drawn.
    hp::GameObject* obj = Rect(parent, name, anchor, at, size);
    auto* sprite = obj->AddComponent<hp::SpriteRenderer>();
    sprite->sprite = picture;
    sprite->size = size;
    sprite->sortingOrder = sortingOrder;
    return obj;
}

hp::GameObject* Stretched(hp::GameObject* parent, const std::string& name,
                          const std::string& picture, int sortingOrder) {
    // Passes an empty offset and size, because stretchToParent takes the size from the parent
    // instead.
    hp::GameObject* obj = Image(parent, name, picture, {}, {}, sortingOrder);
    obj->GetComponent<hp::UiRect>()->stretchToParent = true;
    return obj;
}

// Has no UiRect, so RestOf returns zero for the object of such a text, and it cannot be anchored;
// CardText is the anchored kind.
hp::TextRenderer* Text(hp::GameObject* parent, const std::string& name, hp::Vec2 at, float fontSize,
                       const std::string& text, hp::Color color) {
    hp::GameObject* obj = parent->scene()->CreateObject(name, parent);
    obj->transform.localPosition = {at.x, at.y, 0};
    auto* label = obj->AddComponent<hp::TextRenderer>();
    label->fontSize = fontSize;
    label->text = text;
    label->color = color;
    // Above the 3 used by Button and the 4 used by the lit picture of Switch, so a label stays
    // readable on both.
    label->sortingOrder = 5;
    return label;
}

hp::Button* Button(hp::GameObject* parent, const std::string& name, const std::string& picture,
                   hp::Vec2 at, hp::Vec2 size, std::function<void()> onClick,
                   const std::string& label) {
    hp::GameObject* obj = Image(parent, name, picture, at, size, 3);
    auto* button = obj->AddComponent<hp::Button>();
    // Runs the callback as given, with no sound added, unlike CardButton.
    button->onClick = std::move(onClick);
    if (!label.empty()) {
        // The label scales with the button's height: 100 units high gives a font size of 42. It
        // sits 2 units above the middle.
        hp::TextRenderer* text =
            Text(obj, "Label", {0, 2}, size.y * 0.42f, label, hp::Color::White());
        text->bold = true;
        text->outline = hp::Color::Rgba8(40, 30, 30, 200);
    }
    return button;
}

hp::TextRenderer* CardText(hp::GameObject* parent, const std::string& name, hp::Vec2 anchor,
                           hp::Vec2 at, float fontSize, const std::string& text, int sortingOrder) {
    // The rect has no size because it only anchors the text; the font size decides how large the
    // text appears.
    hp::GameObject* obj = Rect(parent, name, anchor, at, {0, 0});
    obj->GetComponent<hp::UiRect>()->raycastTarget = false;  // a label takes no presses
    auto* label = obj->AddComponent<hp::TextRenderer>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = hp::Color::White();
    label->bold = true;
    label->outline = hp::Color::Rgba8(29, 35, 48);
    label->sortingOrder = sortingOrder;
    return label;
}

hp::Button* CardButton(hp::GameObject* parent, const std::string& name, const std::string& picture,
                       hp::Vec2 anchor, hp::Vec2 at, hp::Vec2 size, std::function<void()> onClick,
                       const std::string& label, int sortingOrder) {
    hp::GameObject* obj = Image(parent, name, picture, anchor, at, size, sortingOrder);
    auto* button = obj->AddComponent<hp::Button>();
    // The click handler keeps the engine and not the parent, so the sound does not depend on the
    // card still being there. It plays before onClick, which may close the card or change the
    // screen.
    hp::Engine* engine = &parent->scene()->engine();
    button->onClick = [engine, onClick = std::move(onClick)] {
        ReleaseSound(*engine);
        if (onClick) onClick();
    };
    if (!label.empty())
        CardText(obj, "Label", kCentre, {0, 2}, size.y * 0.4f, label, sortingOrder + 1);
    return button;
}

// Turns an offset from the centre into a 0..1 fraction of the canvas. On the 480x800 reference,
// (120, -200) gives (0.5 + 0.25, 0.5 - 0.25), or (0.75, 0.25).
hp::Vec2 OnCard(hp::Vec2 reference) {
    return {0.5f + reference.x / hp::Canvas::kReferenceWidth,
            0.5f + reference.y / hp::Canvas::kReferenceHeight};
}

hp::Toggle* Switch(hp::GameObject* parent, const std::string& name, const std::string& onPicture,
                   const std::string& offPicture, hp::Vec2 at, hp::Vec2 size,
                   std::function<void(bool)> onChanged) {
    hp::GameObject* obj = Image(parent, name, offPicture, at, size, 3);
    // The "on" picture is a child of the same size, one order higher, so it covers the "off"
    // picture while the toggle shows it. It takes no presses, leaving them to the parent that
    // holds the Toggle.
    hp::GameObject* on = Image(obj, "On", onPicture, {}, size, 4);
    on->GetComponent<hp::UiRect>()->raycastTarget = false;
    auto* toggle = obj->AddComponent<hp::Toggle>();
    toggle->graphic = on;
    toggle->onValueChanged = [obj, onChanged = std::move(onChanged)](bool isOn) {
        Sound(obj, &AudioClipManager::TapButton);
        if (onChanged) onChanged(isOn);
    };
    return toggle;
}

// A null object, or one without a UiRect, gives the zero vector.
hp::Vec3 RestOf(const hp::GameObject* obj) {
    const auto* rect = obj ? obj->GetComponent<hp::UiRect>() : nullptr;
    return rect ? hp::Vec3{rect->anchoredPosition.x, rect->anchoredPosition.y, 0} : hp::Vec3{};
}

hp::GameObject* Backdrop(hp::GameObject* parent, int sortingOrder) {
    hp::GameObject* backdrop = Stretched(parent, "PopupBackground", "popup/backdrop", sortingOrder);
    backdrop->GetComponent<hp::SpriteRenderer>()->color = {0, 0, 0, 0.6f};
    // Starts inactive, so the code that opens the popup must activate it.
    backdrop->SetActive(false);
    return backdrop;
}

// Sets the whole local position, so any earlier y offset of the panel is lost and it ends at the
// centre. The tween is returned for the caller to build on.
hp::Tween& SlideIn(hp::GameObject* panel, float seconds, bool overshoot, float fromX) {
    panel->SetActive(true);
    panel->transform.localPosition = {fromX, 0, 0};
    return panel->scene()->engine().tweens.MoveLocal(
        panel, {0, 0, 0}, seconds, overshoot ? hp::Ease::OutBack : hp::Ease::Linear);
}

// The panel is still active when it arrives at toX; a caller that wants it hidden must do that
// once the tween ends.
hp::Tween& SlideOut(hp::GameObject* panel, float seconds, float toX) {
    return panel->scene()->engine().tweens.MoveLocal(panel, {toX, 0, 0}, seconds, hp::Ease::InBack);
}

void LoadScreen(hp::Engine& engine, const std::string& sceneName) {
    // Done before loading, so no tween goes on moving objects of the screen being left. It covers
    // the whole engine, including tweens on objects that outlive the screen.
    engine.tweens.CancelEverything();
    engine.scenes.LoadScene(sceneName);
}

void ReleaseSound(hp::Engine& engine) {
    if (auto* audio = AudioClipManager::GetInstance(engine)) audio->ReleaseButton();
}

void TapSound(hp::Engine& engine) {
    if (auto* audio = AudioClipManager::GetInstance(engine)) audio->TapButton();
}

void PopupSound(hp::Engine& engine) {
    if (auto* audio = AudioClipManager::GetInstance(engine)) audio->PopupApprear();
}

void PopupShown(hp::Engine& engine, const std::string& name, bool open) {
    AppServices::Of(engine).events.popup.Emit(name, open);
}

}  // namespace UiKit
