#include "gameplay/GameSceneLayout.hpp"

#include "platform/Camera.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"

hp::Camera* GameSceneCamera(const hp::Scene& scene) {
    // While a screen is being built the engine's main camera may still be the
    // old screen's: look in this scene first.
    if (hp::GameObject* obj = scene.Find("Main Camera"))
        if (auto* cam = obj->GetComponent<hp::Camera>()) return cam;
    return scene.engine().mainCamera;
}
