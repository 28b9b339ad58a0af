#pragma once
// A small scene that shows the platform at work: a camera over a sky, a
// grid of bubbles (tap one: a point query finds it and it pops), a bubble
// that falls under gravity and comes back, a spinning star and a tweened
// one, particles, music, and on the canvas a title, a filling bar and
// lantern, a button, a toggle and a scroll view of levels.
namespace hp {

class Scene;

class DemoScene final {
public:
    DemoScene() = delete;
    static void Build(Scene& scene);
};

}  // namespace hp
