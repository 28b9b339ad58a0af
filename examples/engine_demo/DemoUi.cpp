/*
 * Lays out the demo's canvas and wires its controls. Build makes the status line before the level
 * list, because the list's buttons write to it, and returns it so that the scene can write to it
 * too. AddImage and AddLabel both place their objects through AddRect. Controls act through
 * callbacks that hold the engine by reference, so the engine must outlive them, while the status
 * line is reached through a Ref tested at each use.
 */
#include "DemoUi.hpp"

#include <string>

#include "DemoArt.hpp"
#include "DemoSounds.hpp"
#include "platform/Engine.hpp"
#include "platform/Sprite.hpp"
#include "platform/Task.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/UiRect.hpp"

namespace hp {
namespace {
constexpr Color kInk = Color::Rgba8(92, 52, 24);
constexpr Color kTitleOutline = Color::Rgba8(70, 36, 110);
constexpr int kLevelRows = 12;
constexpr float kRowPitch = 48;

// The anchor is a point of the parent in fractions, and at is the offset from it. Items anchored
// at 1 therefore use negative offsets and items anchored at 0 positive ones, to stay inside.
GameObject* AddRect(Scene& scene, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 at,
                    Vec2 size) {
    GameObject* obj = scene.CreateObject(name, parent);
    auto* r = obj->AddComponent<UiRect>();
    r->anchor = anchor;
    r->anchoredPosition = at;
    r->size = size;
    return obj;
}

// The object is named after its picture; BuildButtons renames the two that should have names of
// their own.
SpriteRenderer* AddImage(Scene& scene, GameObject* parent, const std::string& picture, Vec2 anchor,
                         Vec2 at, Vec2 size) {
    GameObject* obj = AddRect(scene, parent, picture, anchor, at, size);
    auto* s = obj->AddComponent<SpriteRenderer>();
    s->sprite = picture;
    return s;
}

TextRenderer* AddLabel(Scene& scene, GameObject* parent, const std::string& text, Vec2 anchor,
                       Vec2 at, float size, Color color) {
    // The width is an estimate of 0.6 of the font size per byte: "Levels" at 26 gets 93.6. Text
    // beyond ASCII would come out wider, since size() counts bytes.
    GameObject* obj = AddRect(scene, parent, text, anchor, at, {size * text.size() * 0.6f, size});
    // Lets a press go through to the button under the label, and keeps the title and status line
    // from blocking taps on the world.
    obj->GetComponent<UiRect>()->raycastTarget = false;
    auto* t = obj->AddComponent<TextRenderer>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->bold = true;
    return t;
}

// Fills and empties a bar or lantern, round and round.
Task Breathe(SpriteRenderer* fill, float speed) {
    for (;;) {
        // The fill follows from the clock alone, so nothing needs storing between frames. At speed
        // 0.35 it takes about 2.9 s to fill and as long to empty.
        fill->fillAmount = PingPong(static_cast<float>(fill->engine().clock.time) * speed, 1);
        co_await NextFrame{};
    }
}

void BuildMeters(Scene& scene, GameObject* canvas) {
    SpriteRenderer* back =
        AddImage(scene, canvas, DemoArt::kBarBack, {0.5f, 1}, {-34, -104}, {250, 28});
    SpriteRenderer* fill =
        AddImage(scene, back->gameObject(), DemoArt::kBarFill, {0.5f, 0.5f}, {}, {});
    // Takes its size from the back, which is why the fill was created with an empty size.
    fill->gameObject()->GetComponent<UiRect>()->stretchToParent = true;
    fill->fillMethod = FillMethod::Horizontal;
    fill->StartSequence(Breathe(fill, 0.35f));

    // The same lantern twice: a dim one that stays whole, and a bright child over it that is
    // revealed radially.
    SpriteRenderer* dim = AddImage(scene, canvas, DemoArt::kLantern, {1, 1}, {-56, -104}, {58, 58});
    dim->color = {0.35f, 0.3f, 0.45f, 0.6f};
    SpriteRenderer* lit =
        AddImage(scene, dim->gameObject(), DemoArt::kLantern, {0.5f, 0.5f}, {}, {});
    lit->gameObject()->GetComponent<UiRect>()->stretchToParent = true;
    lit->fillMethod = FillMethod::Radial;
    lit->StartSequence(Breathe(lit, 0.5f));
}

void BuildLevelList(Scene& scene, GameObject* canvas, Ref<TextRenderer> status) {
    Engine& engine = scene.engine();
    SpriteRenderer* panel =
        AddImage(scene, canvas, DemoArt::kPanel, {0.5f, 0.5f}, {-128, -82}, {200, 244});
    AddLabel(scene, panel->gameObject(), "Levels", {0.5f, 1}, {0, -24}, 26, kInk);

    GameObject* view =
        AddRect(scene, panel->gameObject(), "Scroll", {0.5f, 0.5f}, {0, -18}, {184, 190});
    auto* scroll = view->AddComponent<ScrollView>();
    // 12 rows of 48 plus 8 make 584 units, about three times the view's height of 190, so there is
    // something to scroll.
    const float contentHeight = kLevelRows * kRowPitch + 8;
    // The offset is to the content's centre, so half its height down puts its top edge level with
    // the view's top.
    scroll->content =
        AddRect(scene, view, "Content", {0.5f, 1}, {0, -contentHeight / 2}, {170, contentHeight});
    for (int i = 0; i < kLevelRows; ++i) {
        const std::string name = "Level " + std::to_string(i + 1);
        // Centres run from -28 to -556. With rows 42 high, that leaves 7 units free above the
        // first and below the last.
        SpriteRenderer* row = AddImage(scene, scroll->content, DemoArt::kRow, {0.5f, 1},
                                       {0, -28 - i * kRowPitch}, {160, 42});
        auto* button = row->gameObject()->AddComponent<Button>();
        button->pressedLook = PressedLook::Tint;
        // The name is captured by value because it is local to this turn of the loop.
        button->onClick = [&engine, status, name] {
            engine.audio->PlayOneShot(DemoSounds::kPop);
            if (TextRenderer* line = status.get()) line->text = name + " chosen";
        };
        AddLabel(scene, row->gameObject(), name, {0.5f, 0.5f}, {0, 0}, 22, kInk);
    }
}

void BuildButtons(Scene& scene, GameObject* canvas, std::function<void()> onPop) {
    Engine& engine = scene.engine();
    SpriteRenderer* pop =
        AddImage(scene, canvas, DemoArt::kButton, {0.5f, 0}, {-112, 58}, {196, 68});
    pop->gameObject()->name = "btnPop";
    // The handler brings its own sound and particles, so nothing is added here, unlike the level
    // buttons.
    pop->gameObject()->AddComponent<Button>()->onClick = std::move(onPop);
    TextRenderer* popLabel =
        AddLabel(scene, pop->gameObject(), "Pop!", {0.5f, 0.5f}, {0, 4}, 32, Color::White());
    popLabel->outline = Color::Rgba8(150, 60, 10);

    SpriteRenderer* music =
        AddImage(scene, canvas, DemoArt::kButtonBlue, {0.5f, 0}, {112, 58}, {196, 68});
    music->gameObject()->name = "tglMusic";
    auto* toggle = music->gameObject()->AddComponent<Toggle>();
    toggle->graphic =
        AddImage(scene, music->gameObject(), DemoArt::kStar, {0, 0.5f}, {36, 4}, {34, 34})
            ->gameObject();
    // Shows the music as on without starting it; DemoScene::Build does that after the UI is made.
    toggle->SetIsOnWithoutNotify(true);
    toggle->onValueChanged = [&engine](bool on) {
        if (on)
            engine.audio->PlayMusic(DemoSounds::kMusic, true);
        else
            engine.audio->StopMusic();
    };
    TextRenderer* musicLabel =
        AddLabel(scene, music->gameObject(), "Music", {0.5f, 0.5f}, {14, 4}, 30, Color::White());
    musicLabel->outline = Color::Rgba8(20, 70, 130);
}
}  // namespace

TextRenderer* DemoUi::Build(Scene& scene, std::function<void()> onPop) {
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();

    TextRenderer* title =
        AddLabel(scene, canvas, "Hatchpop", {0.5f, 1}, {0, -46}, 62, Color::White());
    title->outline = kTitleOutline;
    BuildMeters(scene, canvas);
    TextRenderer* status =
        AddLabel(scene, canvas, "Tap a bubble, or Pop!", {0.5f, 0}, {0, 124}, 24, kInk);
    BuildLevelList(scene, canvas, Ref<TextRenderer>(status));
    BuildButtons(scene, canvas, std::move(onPop));
    return status;
}

}  // namespace hp
