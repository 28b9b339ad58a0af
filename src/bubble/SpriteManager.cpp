#include "bubble/SpriteManager.hpp"

SpriteManager* SpriteManager::_instance = nullptr;

SpriteManager::~SpriteManager() {
    if (_instance == this) _instance = nullptr;
}

void SpriteManager::OnEnable() {
    _instance = this;
}

std::string SpriteManager::GetSpriteWithID(int id) const {
    if (id < 0 || id > 4 || static_cast<size_t>(id) >= BubbleSprites.size()) return {};
    return BubbleSprites[id];
}

std::string SpriteManager::GetSprite(int id) {
    return _instance ? _instance->GetSpriteWithID(id) : std::string{};
}
