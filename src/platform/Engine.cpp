#include "platform/Engine.hpp"

namespace hp {

Engine::Engine(uint64_t seed) : random(seed), looksRandom(seed ^ 0x9e3779b97f4a7c15ULL) {
    scene_ = std::make_unique<Scene>(this, "Empty");
    tweens.currentScene = scene_.get();
}

Engine::~Engine() {
    tweens.CancelEverything();
    scene_.reset();
    scheduler.StopEverything();
}

void Engine::SetScene(std::unique_ptr<Scene> next) {
    Scene* old = scene_.get();
    // App-wide objects move first, so their tweens are not dropped with the
    // old scene's.
    old->MovePersistentTo(*next);
    tweens.DropScene(old);
    tweens.currentScene = next.get();
    scene_ = std::move(next);  // the old scene goes here, its sequences with it
    // The new scene's camera was enabled while the old one was still the
    // main camera, so it did not take over then.
    if (!mainCamera)
        for (auto& obj : scene_->objects())
            if (auto* cam = obj->GetComponent<Camera>(); cam && cam->isActiveAndEnabled()) {
                mainCamera = cam;
                break;
            }
}

void Engine::Tick(const InputSnapshot& in) {
    input = in;
    if (in.quitRequested) quitRequested = true;
    if (overlayBack) {
        input.scroll = 0;
        if (input.backPressed) {
            input.backPressed = false;
            const std::function<void()> back = overlayBack;  // it may clear itself
            back();
        }
    }
    const int steps = clock.BeginTick();
    for (int i = 0; i < steps; ++i) {
        scene_->RunFixedUpdates();
        physics.Step();
        ++clock.fixedStepCount;
        scheduler.RunFixedStepWaiters();
    }
    scene_->RunStarts();
    scene_->RunUpdates();
    scheduler.RunDue();
    scene_->RunLateUpdates();
    if (renderer) renderer->Present(*this);
    scheduler.RunEndOfFrame();
    tweens.Update(clock.deltaTime);
    scene_->FlushDestroyed();
    scenes.EndOfTick(*this);
}

}  // namespace hp
