/*
 * Finds the template object to copy for a bubble kind, a figure, an explosion animation or an
 * effect code, and publishes this catalogue in the level's context while it lives. The lookups go
 * through one bounds-checked read, so an index outside its list yields nullptr instead of a bad
 * access. The objects returned are the shared templates themselves, not copies.
 */
#include "bubble/BubbleTemplateManager.hpp"

#include <string>

#include "level/LevelContext.hpp"
#include "leveldata/BubbleKinds.hpp"
#include "leveldata/Const.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"

namespace {
hp::GameObject* At(const std::vector<hp::GameObject*>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[index] : nullptr;
}
}  // namespace

void BubbleTemplateManager::Awake() {
    LevelContext::Of(*this).templates = this;
}

void BubbleTemplateManager::OnDestroy() {
    LevelContext& level = LevelContext::Of(*this);
    // Clears the slot only while it still points here, so a catalogue that registered later stays
    // published.
    if (level.templates == this) level.templates = nullptr;
}

hp::GameObject* BubbleTemplateManager::GetBubbleWithID(int id) const {
    if (id >= 0 && id <= 4) {
        hp::GameObject* t = At(NormalBubbleTemplates, id);
        // An empty slot among 0 to 4 falls back to the first normal bubble, and this path logs
        // nothing.
        return t ? t : At(NormalBubbleTemplates, 0);
    }
    if (id == Const::Normal_Pink) return At(NormalBubbleTemplates, 4);
    if (id == Const::Normal_Gray) return At(NormalBubbleTemplates, 5);
    // Every other kind: the template its row names.
    if (hp::GameObject* t = At(kindTemplates_, leveldata::KindRow(id))) return t;
    hp::Log("WARNING !!!!!!!!!!!!!!!!!!! ID NOT EXIST  -> " + std::to_string(id));
    return nullptr;
}

hp::GameObject* BubbleTemplateManager::GetBubbleWithSubID(int subid) const {
    if (hp::GameObject* t = At(figureTemplates_, leveldata::FigureRow(subid))) return t;
    hp::Log("WARNING !!!!!!!!!!!!!!!!!!! SUB ID NOT EXIST  -> " + std::to_string(subid));
    return nullptr;
}

hp::GameObject* BubbleTemplateManager::GetAnimID(int index) const {
    return At(explosionTemplates, index);
}

hp::GameObject* BubbleTemplateManager::GetTemplateByEffectID(int effectID) const {
    // Effect codes start at 1 and the list at 0, so code 1 reads slot 0 and code 16 slot 15.
    return effectID >= Const::Combine_Fire && effectID <= Const::RainbowEffect
               ? At(BottleTemplates, effectID - 1)
               : nullptr;
}
