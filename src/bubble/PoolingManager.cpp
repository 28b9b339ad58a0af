#include "bubble/PoolingManager.hpp"

#include <algorithm>

#include "bubble/Bubble.hpp"
#include "bubble/BubbleTemplateManager.hpp"
#include "bubble/MSprite.hpp"
#include "gameplay/LevelContext.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/Sprite.hpp"

namespace {
hp::GameObject* Alive(const hp::Ref<hp::GameObject>& ref) {
    hp::GameObject* o = ref.get();
    return o && !o->isDestroyed() ? o : nullptr;
}
// The first free pooled copy made for `id`, taken; nullptr when none.
hp::GameObject* TakeFree(const std::vector<hp::Ref<hp::GameObject>>& list, int id) {
    for (const auto& ref : list) {
        hp::GameObject* o = Alive(ref);
        if (!o) continue;
        auto* mark = o->GetComponent<MSprite>();
        if (!mark || mark->id != id || mark->isInUsed) continue;
        mark->isInUsed = true;
        return o;
    }
    return nullptr;
}
void Stamp(hp::GameObject* copy, int id) {
    auto* mark = copy->GetComponent<MSprite>();
    if (!mark) mark = copy->AddComponent<MSprite>();
    mark->id = id;
    mark->isInUsed = true;
}
// A board bubble can be switched off for a moment (a gift being renewed)
// while it still holds its cell; it is not free.
bool IsFreeBubble(const hp::GameObject* o) {
    if (o->activeSelf()) return false;
    const auto* b = o->GetComponent<Bubble>();
    return !b || b->_positionX < 0;
}
}  // namespace

bool PoolingManager::IsPooledID(int id) {
    return std::find(idPooling.begin(), idPooling.end(), id) != idPooling.end();
}

void PoolingManager::Awake() {
    LevelContext::Of(*this).pool = this;
    p_transform = &transform();
}

void PoolingManager::OnDestroy() {
    LevelContext& level = LevelContext::Of(*this);
    if (level.pool == this) level.pool = nullptr;
}

hp::GameObject* PoolingManager::GetABubble() {
    hp::GameObject* bubble = nullptr;
    for (const auto& ref : bubblePooling) {
        hp::GameObject* o = Alive(ref);
        if (o && IsFreeBubble(o)) {
            bubble = o;
            break;
        }
    }
    if (!bubble) {
        BubbleTemplateManager* templates = LevelContext::Of(*this).templates;
        if (!templates || !templates->BubbleTemplate) return nullptr;
        bubble = scene().Instantiate(*templates->BubbleTemplate);
        bubblePooling.emplace_back(bubble);
    }
    bubble->SetActive(true);
    return bubble;
}

hp::GameObject* PoolingManager::GetBubbleSpriteByID(int id) {
    const bool pooled = IsPooledID(id);
    hp::GameObject* visual = pooled ? TakeFree(spritePooling, id) : nullptr;
    if (visual) {
        if (auto* sr = visual->GetComponent<hp::SpriteRenderer>()) sr->SetEnabled(true);
    } else {
        BubbleTemplateManager* templates = LevelContext::Of(*this).templates;
        hp::GameObject* templ = templates ? templates->GetBubbleWithID(id) : nullptr;
        if (!templ) return nullptr;
        visual = scene().Instantiate(*templ);
        visual->transform.localScale = templ->transform.localScale;
        if (pooled) {
            spritePooling.emplace_back(visual);
            Stamp(visual, id);
        }
    }
    visual->SetActive(true);
    return visual;
}

hp::GameObject* PoolingManager::GetAnimationByID(int id) {
    hp::GameObject* anim = TakeFree(animPooling, id);
    if (!anim) {
        BubbleTemplateManager* templates = LevelContext::Of(*this).templates;
        hp::GameObject* templ = templates ? templates->GetAnimID(id) : nullptr;
        if (!templ) return nullptr;
        anim = scene().Instantiate(*templ);
        animPooling.emplace_back(anim);
        Stamp(anim, id);
    }
    anim->SetActive(true);
    return anim;
}
