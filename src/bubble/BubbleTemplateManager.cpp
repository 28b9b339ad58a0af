#include "bubble/BubbleTemplateManager.hpp"

#include <array>
#include <string>

#include "gameplay/LevelContext.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"

namespace {
// Identifiers served by the nine-entry arrays, in slot order.
constexpr std::array<int, 9> kChainIDs{16, 17, 18, 35, 36, 37, 38, 39, 40};
constexpr std::array<int, 9> kLockIDs{19, 20, 21, 44, 45, 46, 47, 48, 49};
constexpr std::array<int, 9> kBumperIDs{22, 23, 29, 30, 33, 34, 41, 42, 43};

hp::GameObject* At(const std::vector<hp::GameObject*>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[index] : nullptr;
}
// The slot of `id` in one of the nine-entry tables, or -1.
int SlotOf(const std::array<int, 9>& ids, int id) {
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == id) return static_cast<int>(i);
    return -1;
}
}  // namespace

void BubbleTemplateManager::Awake() {
    LevelContext::Of(*this).templates = this;
}

void BubbleTemplateManager::OnDestroy() {
    LevelContext& level = LevelContext::Of(*this);
    if (level.templates == this) level.templates = nullptr;
}

hp::GameObject* BubbleTemplateManager::GetBubbleWithID(int id) const {
    if (id >= 0 && id <= 4) {
        hp::GameObject* t = At(NormalBubbleTemplates, id);
        return t ? t : At(NormalBubbleTemplates, 0);
    }
    if (int slot = SlotOf(kChainIDs, id); slot >= 0) return At(ChainsTemplate, slot);
    if (int slot = SlotOf(kLockIDs, id); slot >= 0) return At(LocksTemplate, slot);
    if (int slot = SlotOf(kBumperIDs, id); slot >= 0) return At(BumperTemplates, slot);
    switch (id) {
        case 5:
            return fireTemplate;
        case 6:
            return waterTemplate;
        case 7:
            return leafTemplate;
        case 8:
            return sunTemplate;
        case 9:
            return rainbowTemplate;
        case 10:
            return metalTemplate;
        case 11:
            return spikeTemplate;
        case 12:
            return iceTemplate;
        case 13:
            return DeathTemplate;
        case 15:
            return dragonEgg;
        case 26:
            return Question;
        case 63:
            return CloudTemplate;
        case 64:
            return LanternDrain;
        case 65:
        case 66:
        case 67:
        case 68:
            return giftTemplate;
        case 69:
            return At(NormalBubbleTemplates, 4);
        case 70:
            return At(NormalBubbleTemplates, 5);
        case 72:
        case 73:
        case 76:
        case 77:
            return smokeTemplate;
        case 78:
        case 79:
        case 80:
        case 81:
        case 82:
        case 83:
            return cannonTemplate;
        case 999:
            return TransparentTemplate;
        default:
            break;
    }
    hp::Log("WARNING !!!!!!!!!!!!!!!!!!! ID NOT EXIST  -> " + std::to_string(id));
    return nullptr;
}

hp::GameObject* BubbleTemplateManager::GetBubbleWithSubID(int subid) const {
    switch (subid) {
        case 14:
            return DogTemplate;
        case 15:
            return PlusTemplate;
        case 51:
            return KidTemplate;
        case 62:
            return LanternFill;
        default:
            break;
    }
    hp::Log("WARNING !!!!!!!!!!!!!!!!!!! SUB ID NOT EXIST  -> " + std::to_string(subid));
    return nullptr;
}

hp::GameObject* BubbleTemplateManager::GetAnimID(int index) const {
    return At(explosionTemplates, index);
}

hp::GameObject* BubbleTemplateManager::GetTemplateByEffectID(int effectID) const {
    return effectID >= 1 && effectID <= 16 ? At(BottleTemplates, effectID - 1) : nullptr;
}
