/*
 * Builds canvas objects in layers. Rect creates and places an object, Image adds a sprite to it,
 * and Stretched and Button start from an Image, while Text puts a label on a Rect of no size.
 * Callers choose the sorting orders; a button's label takes the one just above its button.
 */
#include "ads/HouseUi.hpp"

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/Sprite.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UiRect.hpp"
#include "services/AudioClipManager.hpp"

namespace HouseUi {

namespace {
hp::GameObject* Rect(hp::GameObject* parent, const std::string& name, hp::Vec2 anchor, hp::Vec2 at,
                     hp::Vec2 size) {
    hp::GameObject* obj = parent->scene()->CreateObject(name, parent);
    auto* rect = obj->AddComponent<hp::UiRect>();
    rect->anchor = anchor;
    rect->anchoredPosition = at;
    rect->size = size;
    return obj;
}
}  // namespace

// The point (0, -236) becomes the anchor (0.5, 0.205). On a parent 1000 units tall that is 205
// from the bottom, where a fixed offset from the centre would give 264.
hp::Vec2 OnCard(hp::Vec2 reference) {
    return {0.5f + reference.x / hp::Canvas::kReferenceWidth,
            0.5f + reference.y / hp::Canvas::kReferenceHeight};
}

hp::TextRenderer* Text(hp::GameObject* parent, const std::string& name, hp::Vec2 anchor,
                       hp::Vec2 at, float fontSize, const std::string& text, int sortingOrder) {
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

hp::GameObject* Image(hp::GameObject* parent, const std::string& name, const std::string& picture,
                      hp::Vec2 anchor, hp::Vec2 at, hp::Vec2 size, int sortingOrder) {
    hp::GameObject* obj = Rect(parent, name, anchor, at, size);
    auto* sprite = obj->AddComponent<hp::SpriteRenderer>();
    sprite->sprite = picture;
    sprite->size = size;
    sprite->sortingOrder = sortingOrder;
    return obj;
}

hp::GameObject* Stretched(hp::GameObject* parent, const std::string& name,
                          const std::string& picture, int sortingOrder) {
    // The size is left at zero because stretchToParent makes the rect follow its parent.
    hp::GameObject* obj = Image(parent, name, picture, {0.5f, 0.5f}, {}, {}, sortingOrder);
    obj->GetComponent<hp::UiRect>()->stretchToParent = true;
    return obj;
}

hp::Button* Button(hp::GameObject* parent, const std::string& name, const std::string& picture,
                   hp::Vec2 anchor, hp::Vec2 at, hp::Vec2 size, std::function<void()> onClick,
                   const std::string& label, int sortingOrder) {
    hp::GameObject* obj = Image(parent, name, picture, anchor, at, size, sortingOrder);
    auto* button = obj->AddComponent<hp::Button>();
    // The click handler keeps a pointer to the engine, not to the parent, so the engine must
    // outlive the button.
    hp::Engine* engine = &parent->scene()->engine();
    button->onClick = [engine, onClick = std::move(onClick)] {
        // With no audio manager the click is silent, but onClick still runs.
        if (AudioClipManager* audio = AudioClipManager::GetInstance(*engine))
            audio->ReleaseButton();
        if (onClick) onClick();
    };
    // The text scales with the button: 76 units tall gives a font size of 30.4. A caller that
    // wants the label elsewhere passes an empty one and adds its own Text.
    if (!label.empty())
        Text(obj, "Label", {0.5f, 0.5f}, {0, 2}, size.y * 0.4f, label, sortingOrder + 1);
    return button;
}

}  // namespace HouseUi
