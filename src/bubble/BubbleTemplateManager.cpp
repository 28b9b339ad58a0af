#include "bubble/BubbleTemplateManager.hpp"

#include <array>
#include <string>

#include "level/LevelContext.hpp"
#include "leveldata/Const.hpp"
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
        case Const::FireBall:
            return fireTemplate;
        case Const::WaterBall:
            return waterTemplate;
        case Const::LeafBall:
            return leafTemplate;
        case Const::SunBall:
            return sunTemplate;
        case 9:  // the rainbow shot's own look
            return rainbowTemplate;
        case Const::Metal:
            return metalTemplate;
        case Const::Spike:
            return spikeTemplate;
        case Const::Ice:
            return iceTemplate;
        case Const::Death:
            return DeathTemplate;
        case Const::Plus:
            return dragonEgg;
        case Const::Question:
            return Question;
        case Const::Cloud:
            return CloudTemplate;
        case Const::LanternDrain:
            return LanternDrain;
        case Const::Gift65:
        case Const::Gift66:
        case Const::Gift67:
        case Const::Gift68:
            return giftTemplate;
        case Const::Normal_Pink:
            return At(NormalBubbleTemplates, 4);
        case Const::Normal_Gray:
            return At(NormalBubbleTemplates, 5);
        case Const::Smoke72:
        case Const::Smoke73:
        case Const::Smoke76:
        case Const::Smoke77:
            return smokeTemplate;
        case Const::Cannon78:
        case Const::Cannon79:
        case Const::Cannon80:
        case Const::Cannon81:
        case Const::Cannon82:
        case Const::Cannon83:
            return cannonTemplate;
        case Const::Transparent:
            return TransparentTemplate;
        default:
            break;
    }
    hp::Log("WARNING !!!!!!!!!!!!!!!!!!! ID NOT EXIST  -> " + std::to_string(id));
    return nullptr;
}

hp::GameObject* BubbleTemplateManager::GetBubbleWithSubID(int subid) const {
    switch (subid) {
        case Const::Badboon:
            return DogTemplate;
        case Const::Plus:
            return PlusTemplate;
        case Const::Baby:
            return KidTemplate;
        case Const::LanternFill:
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
    return effectID >= Const::Combine_Fire && effectID <= Const::RainbowEffect
               ? At(BottleTemplates, effectID - 1)
               : nullptr;
}
