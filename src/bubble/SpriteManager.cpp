/*
 * Turns colour numbers into picture names and registers the component as the level's `sprites`,
 * clearing that pointer only while it still points here.
 */
#include "bubble/SpriteManager.hpp"

#include "level/LevelContext.hpp"

void SpriteManager::OnEnable() {
    LevelContext::Of(*this).sprites = this;
}

void SpriteManager::OnDestroy() {
    LevelContext& level = LevelContext::Of(*this);
    if (level.sprites == this) level.sprites = nullptr;
}

std::string SpriteManager::GetSpriteWithID(int id) const {
    if (id < 0 || id > 4 || static_cast<size_t>(id) >= BubbleSprites.size()) return {};
    return BubbleSprites[id];
}

