/*
 * Builds a small playable scene and leaves it running by itself. Build creates the objects once;
 * after that, sequences resumed by the engine and tweens that start their successor on completion
 * keep things moving. A tap on the grid and the UI's pop button share one particle burst, which is
 * moved to the right place before each play. Sequences and callbacks hold plain pointers to the
 * camera, burst and bodies, so those must live as long as the code that uses them.
 */
#include "DemoScene.hpp"

#include <memory>
#include <string>

#include "DemoArt.hpp"
#include "DemoSounds.hpp"
#include "DemoUi.hpp"
#include "platform/Animation.hpp"
#include "platform/Engine.hpp"
#include "platform/Physics.hpp"
#include "platform/Sprite.hpp"
#include "platform/Task.hpp"
#include "platform/ui/CanvasSpace.hpp"
#include "platform/ui/UiRaycast.hpp"

namespace hp {
namespace {
// Bubbles are 1 unit wide and odd rows are shifted by half a unit, so a pitch of 0.87 (about half
// the square root of 3) makes neighbouring rows just touch.
constexpr float kGridTop = 5.0f;
constexpr float kRowPitch = 0.87f;
// Below the sky's lower edge at -8.2 by more than a bubble's radius, so the faller is out of sight
// before it is moved.
constexpr float kFallLimit = -9.5f;

// Gives a square sprite; a caller who needs another shape sets the size afterwards, as the sky
// does. The position is local to the parent when there is one.
GameObject* AddSprite(Scene& scene, const std::string& name, const std::string& picture, Vec3 at,
                      float size, int order, GameObject* parent = nullptr) {
    GameObject* obj = scene.CreateObject(name, parent);
    obj->transform.localPosition = at;
    auto* s = obj->AddComponent<SpriteRenderer>();
    s->sprite = picture;
    s->size = {size, size};
    s->sortingOrder = order;
    return obj;
}

Task Spin(Component* owner, float degreesPerSecond) {
    for (;;) {
        // Scaled by the frame's time, so the speed doesn't depend on the frame rate: 45 degrees
        // per second over a 1/60 s frame turns it by 0.75.
        owner->transform().localEulerAngles.z += degreesPerSecond * owner->engine().clock.deltaTime;
        co_await NextFrame{};
    }
}

// The falling bubble comes back to the top each time it leaves the screen.
Task KeepFalling(Rigidbody2D* body) {
    for (;;) {
        co_await WaitUntil{[body] { return body->transform().position().y < kFallLimit; }};
        Random& random = body->engine().random;
        // The new height is far above kFallLimit, so the next wait really waits. The upward
        // velocity makes the bubble rise a little before it falls again.
        body->transform().setPosition({random.Range(1.6f, 3.4f), -0.2f, 0});
        body->SetVelocity({random.Range(-0.6f, 0.6f), 2.f});
    }
}

// Acts on one back press and then ends. Without a device to quit, the wish is left as a flag on
// the engine.
Task QuitOnBack(Engine* engine) {
    co_await WaitUntil{[engine] { return engine->input.backPressed; }};
    if (engine->device)
        engine->device->Quit();
    else
        engine->quitRequested = true;
}

// A press in the world (not on the UI) pops the grid bubble under it.
Task PopOnTap(Camera* camera, ParticleSystem* burst) {
    Engine& engine = camera->engine();
    for (;;) {
        // Waiting comes first so that each continue below still passes through it. Otherwise a
        // frame without a press would loop here forever.
        co_await NextFrame{};
        const InputSnapshot& in = engine.input;
        if (!in.mouseDown) continue;
        // The same mouse position is converted twice: to canvas units for the UI test here, and to
        // world units for the physics query below.
        Vec2 canvasPoint = CanvasSpace::WindowToCanvas(engine.viewport, in.mousePosition);
        if (UiRaycast::TopmostAt(camera->scene(), canvasPoint)) continue;
        Vec3 world = camera->ScreenToWorldPoint(in.mousePosition);
        Collider2D* hit = engine.physics.OverlapPoint(world.xy());
        // The falling bubble has a collider too; the tag keeps it from being popped.
        if (!hit || hit->gameObject()->tag != "GridBubble") continue;
        GameObject* bubble = hit->gameObject();
        hit->SetEnabled(false);  // popped once
        burst->transform().setPosition(bubble->transform.position());
        burst->Play();
        engine.audio->PlayOneShot(DemoSounds::kPop);
        // The bubble is destroyed only when the shrinking ends, so the pointer held by the tween
        // stays good for those 0.25 seconds.
        engine.tweens.Scale(bubble, {0, 0, 1}, 0.25f, Ease::InBack).OnComplete([bubble] {
            bubble->scene()->Destroy(bubble);
        });
    }
}

// Moves back and forth between two points for as long as the object lives.
void Shuttle(Tweens& tweens, GameObject* obj, Vec3 from, Vec3 to, float seconds) {
    // The object should already stand at from, which serves only as the goal of the next leg. Each
    // completion swaps the two points.
    tweens.Move(obj, to, seconds, Ease::OutBack).OnComplete([&tweens, obj, from, to, seconds] {
        Shuttle(tweens, obj, to, from, seconds);
    });
}

// One beat lasts twice the given seconds, so 0.6 gives 1.2 s. It returns to scale 1, so an object
// with another resting scale would lose it.
void Pulse(Tweens& tweens, GameObject* obj, float big, float seconds) {
    tweens.Scale(obj, {big, big, 1}, seconds, Ease::OutCirc)
        .OnComplete([&tweens, obj, big, seconds] {
            tweens.Scale(obj, {1, 1, 1}, seconds, Ease::InCirc)
                .OnComplete([&tweens, obj, big, seconds] { Pulse(tweens, obj, big, seconds); });
        });
}

// Rows hold 9, 8, 9, 8 and 9 bubbles, 43 in all. Row 0 runs from x = -4 to 4, row 1 from -3.5 to
// 3.5 at y = 4.13.
void BuildGrid(Scene& scene) {
    Random& random = scene.engine().random;
    GameObject* grid = scene.CreateObject("Grid");
    for (int row = 0; row < 5; ++row) {
        const bool shifted = row % 2 == 1;
        const int count = shifted ? 8 : 9;
        for (int col = 0; col < count; ++col) {
            Vec3 at{-4.f + col + (shifted ? 0.5f : 0.f), kGridTop - row * kRowPitch, 0};
            GameObject* b = AddSprite(scene, "Bubble",
                                      DemoArt::Bubble(random.Range(0, DemoArt::kBubbleColours)), at,
                                      1, 1, grid);
            // PopOnTap looks for exactly this tag.
            b->tag = "GridBubble";
            // Slightly under half the width, so neighbours 1 unit apart have colliders that don't
            // overlap.
            b->AddComponent<CircleCollider2D>()->radius = 0.48f;
        }
    }
}
}  // namespace

void DemoScene::Build(Scene& scene) {
    Engine& engine = scene.engine();
    GameObject* camObj = scene.CreateObject("Main Camera");
    camObj->transform.localPosition = {0, 0, -10};
    auto* camera = camObj->AddComponent<Camera>();
    camera->orthographicSize = 8;
    camera->backgroundColor = Color::Rgba8(111, 195, 239);
    camera->StartSequence(QuitOnBack(&engine));

    AddSprite(scene, "Sky", DemoArt::kSky, {0, 0, 20}, 1, -10)
        ->GetComponent<SpriteRenderer>()
        ->size = {9.2f, 16.4f};
    BuildGrid(scene);

    // The shooter: a spinning star with the loaded bubble on it.
    GameObject* star = AddSprite(scene, "Star", DemoArt::kStar, {0, -4.4f, 1}, 1.6f, 2);
    star->GetComponent<SpriteRenderer>()->StartSequence(
        Spin(star->GetComponent<SpriteRenderer>(), 45));
    GameObject* loaded = AddSprite(scene, "Loaded", DemoArt::Bubble(3), {0, -4.4f, 0}, 0.95f, 3);
    Pulse(engine.tweens, loaded, 1.12f, 0.6f);

    GameObject* shuttle = AddSprite(scene, "Shuttle", DemoArt::kStar, {-3.6f, 1.15f, 0}, 0.6f, 4);
    Shuttle(engine.tweens, shuttle, {-3.6f, 1.15f, 0}, {3.6f, 1.15f, 0}, 1.6f);

    GameObject* faller = AddSprite(scene, "Faller", DemoArt::Bubble(1), {2.6f, -0.2f, 0}, 1, 3);
    auto* body = faller->AddComponent<Rigidbody2D>();
    faller->AddComponent<CircleCollider2D>()->radius = 0.48f;
    body->SetKinematic(false);
    body->SetVelocity({0.4f, 2.f});
    body->StartSequence(KeepFalling(body));

    GameObject* burstObj = scene.CreateObject("Burst");
    burstObj->transform.localPosition = {0, -4.4f, -1};
    auto* burst = burstObj->AddComponent<ParticleSystem>();
    // Stays quiet until a tap or the pop button calls Play.
    burst->playOnEnable = false;
    burst->sprite = DemoArt::kStar;
    burst->burstCount = 14;
    burst->speed = 3.2f;
    burst->lifetime = 0.8f;
    burst->size = 0.35f;
    burst->sortingOrder = 6;
    camera->StartSequence(PopOnTap(camera, burst));

    // The status line is made with the UI; the click handler finds it
    // through a checked reference.
    auto pops = std::make_shared<int>(0);
    // The click handler has to be passed in before Build returns the line, so it captures a
    // shared, still empty Ref that is filled by the assignment. The count is shared as well, so
    // copies of the handler keep adding to the same number.
    auto status = std::make_shared<Ref<TextRenderer>>();
    *status = DemoUi::Build(scene, [&engine, burst, pops, status] {
        ++*pops;
        burst->transform().setPosition({0, -4.4f, -1});
        burst->Play();
        engine.audio->PlayOneShot(DemoSounds::kPop);
        if (TextRenderer* line = status->get()) line->text = "Pops: " + std::to_string(*pops);
    });

    engine.audio->SetMusicVolume(0.5f);
    // Matches the music toggle, which DemoUi sets to on without calling its handler.
    engine.audio->PlayMusic(DemoSounds::kMusic, true);
}

}  // namespace hp
