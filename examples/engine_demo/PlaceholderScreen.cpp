/*
 * Builds a whole screen in code: a camera with a plain background, a canvas with the title, and
 * one of two endings. Either a loading text is added and the next scene starts loading
 * asynchronously, or a button is added whose click loads it. AddText makes each piece of text as
 * an object named after its own content.
 */
#include "PlaceholderScreen.hpp"

#include "DemoArt.hpp"
#include "platform/Engine.hpp"
#include "platform/Sprite.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UiRect.hpp"

namespace hp {
namespace {
TextRenderer* AddText(Scene& scene, GameObject* parent, const std::string& text, Vec2 at,
                      float size) {
    GameObject* obj = scene.CreateObject(text, parent);
    obj->transform.localPosition = {at.x, at.y, 0};
    auto* t = obj->AddComponent<TextRenderer>();
    t->text = text;
    t->fontSize = size;
    t->bold = true;
    t->color = Color::Rgba8(60, 40, 90);
    return t;
}
}  // namespace

void PlaceholderScreen::Build(Scene& scene, const std::string& title, const std::string& next,
                              bool loadsNextAtOnce) {
    GameObject* cam = scene.CreateObject("Main Camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->backgroundColor = Color::Rgba8(250, 236, 210);

    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    AddText(scene, canvas, title, {0, 120}, 56);
    Engine& engine = scene.engine();
    if (loadsNextAtOnce) {
        AddText(scene, canvas, "Loading...", {0, -40}, 28);
        engine.scenes.LoadSceneAsync(next);
        return;
    }
    GameObject* button = scene.CreateObject("btnNext", canvas);
    auto* rect = button->AddComponent<UiRect>();
    rect->size = {240, 84};
    rect->anchoredPosition = {0, -80};
    button->AddComponent<SpriteRenderer>()->sprite = DemoArt::kButton;
    auto* b = button->AddComponent<Button>();
    // The click comes long after Build has returned, so the scene's name is captured by value; the
    // engine outlives the call and is captured by reference.
    b->onClick = [&engine, next] { engine.scenes.LoadScene(next); };
    TextRenderer* label = AddText(scene, button, next, {0, 0}, 30);
    label->color = Color::White();
}

}  // namespace hp
