/*
 * Finds the level state a scene owns; Of creates it on demand, Find does not.
 */
#include "level/LevelContext.hpp"

#include <memory>

#include "platform/Component.hpp"

LevelContext& LevelContext::Install(hp::Scene& scene) {
    auto context = std::make_unique<LevelContext>();
    // Taken before the move empties the pointer; the object itself stays put.
    LevelContext& level = *context;
    scene.SetContext(std::move(context));
    return level;
}

LevelContext* LevelContext::Find(hp::Scene& scene) {
    // Also null when the context is of another type.
    return dynamic_cast<LevelContext*>(scene.context());
}

LevelContext& LevelContext::Of(hp::Scene& scene) {
    if (auto* level = dynamic_cast<LevelContext*>(scene.context())) return *level;
    return Install(scene);
}

LevelContext& LevelContext::Of(const hp::Component& component) {
    return Of(component.scene());
}
