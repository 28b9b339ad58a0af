#include "bubble/PoolingManager.hpp"

#include <algorithm>

#include "bubble/Bubble.hpp"
#include "bubble/BubbleTemplateManager.hpp"
#include "bubble/MSprite.hpp"
#include "bubble/PoolSlot.hpp"
#include "level/LevelContext.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/Sprite.hpp"

namespace {
hp::GameObject* Alive(const hp::Ref<hp::GameObject>& ref) {
    hp::GameObject* o = ref.get();
    return o && !o->isDestroyed() ? o : nullptr;
}
// A board bubble can be switched off for a moment (a gift being renewed)
// while it still holds its cell; it is not free.
bool IsFreeBubble(const hp::GameObject* o) {
    if (o->activeSelf()) return false;
    const auto* b = o->GetComponent<Bubble>();
    return !b || b->_positionX < 0;
}
}  // namespace

MSprite::InUseFlag& MSprite::InUseFlag::operator=(bool inUse) {
    const bool released = inUse_ && !inUse;
    inUse_ = inUse;
    if (released)
        if (PoolingManager* p = pool_.get()) p->VisualReleased(list_, index_, id_);
    return *this;
}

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

// A candidate is only a hint, checked when a copy is wanted: one named by a
// copy of a pooled object (which carries the same slot) does no harm.
void PoolingManager::BubbleSwitchedOff(size_t index) {
    if (index < bubblePooling.size()) freeBubbles_.insert(index);
}

void PoolingManager::VisualReleased(int list, size_t index, int id) {
    if (index < Visuals(list).size()) freeVisuals_[list][id].insert(index);
}

hp::GameObject* PoolingManager::GetABubble() {
    // Every bubble that is not active in the hierarchy is a candidate (it was
    // one when it last went out), so the first free candidate is the first
    // free bubble. A candidate found active leaves; it comes back the next
    // time it goes out. One that is out but not free (holding its cell, or
    // under a parent that is switched off) stays: it can become free without
    // going out again.
    hp::GameObject* bubble = nullptr;
    for (auto it = freeBubbles_.begin(); it != freeBubbles_.end() && !bubble;) {
        hp::GameObject* o = Alive(bubblePooling[*it]);
        if (o && IsFreeBubble(o)) {
            bubble = o;
            it = freeBubbles_.erase(it);
        } else if (!o || o->activeInHierarchy()) {
            it = freeBubbles_.erase(it);
        } else {
            ++it;
        }
    }
    if (!bubble) {
        BubbleTemplateManager* templates = LevelContext::Of(*this).templates;
        if (!templates || !templates->BubbleTemplate) return nullptr;
        bubble = scene().Instantiate(*templates->BubbleTemplate);
        auto* slot = bubble->AddComponent<PoolSlot>();
        slot->pool = this;
        slot->index = bubblePooling.size();
        bubblePooling.emplace_back(bubble);
    }
    bubble->SetActive(true);
    // Handed out under a parent that is switched off, it can be switched off
    // and freed without ever going out: it stays a candidate.
    if (!bubble->activeInHierarchy()) freeBubbles_.insert(bubble->GetComponent<PoolSlot>()->index);
    return bubble;
}

hp::GameObject* PoolingManager::TakeFreeVisual(int list, int id) {
    auto found = freeVisuals_[list].find(id);
    if (found == freeVisuals_[list].end()) return nullptr;
    Candidates& candidates = found->second;
    const auto& visuals = Visuals(list);
    // Every copy of `id` whose flag was cleared since it was last taken is
    // here; one found taken again (by someone else) or gone simply leaves.
    while (!candidates.empty()) {
        const size_t index = *candidates.begin();
        candidates.erase(candidates.begin());
        hp::GameObject* o = Alive(visuals[index]);
        auto* mark = o ? o->GetComponent<MSprite>() : nullptr;
        if (!mark || mark->id != id || mark->isInUsed) continue;
        mark->isInUsed = true;
        return o;
    }
    return nullptr;
}

void PoolingManager::Stamp(hp::GameObject* copy, int list, int id) {
    auto* mark = copy->GetComponent<MSprite>();
    if (!mark) mark = copy->AddComponent<MSprite>();
    mark->id = id;
    mark->isInUsed = true;
    mark->isInUsed.pool_ = this;
    mark->isInUsed.list_ = list;
    mark->isInUsed.index_ = Visuals(list).size() - 1;
    mark->isInUsed.id_ = id;
}

hp::GameObject* PoolingManager::GetBubbleSpriteByID(int id) {
    const bool pooled = IsPooledID(id);
    hp::GameObject* visual = pooled ? TakeFreeVisual(kSprites, id) : nullptr;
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
            Stamp(visual, kSprites, id);
        }
    }
    visual->SetActive(true);
    return visual;
}

hp::GameObject* PoolingManager::GetAnimationByID(int id) {
    hp::GameObject* anim = TakeFreeVisual(kAnimations, id);
    if (!anim) {
        BubbleTemplateManager* templates = LevelContext::Of(*this).templates;
        hp::GameObject* templ = templates ? templates->GetAnimID(id) : nullptr;
        if (!templ) return nullptr;
        anim = scene().Instantiate(*templ);
        animPooling.emplace_back(anim);
        Stamp(anim, kAnimations, id);
    }
    anim->SetActive(true);
    return anim;
}
