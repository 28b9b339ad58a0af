// The pool hands out the free copy that was made first, whatever happened to
// the copies in between: checked against a plain search of its lists in
// order, over long seeded runs of takes, releases and the odd things the game
// does to pooled objects (switching one off while it keeps its cell, parking
// it under a switched-off parent, destroying it).
#include <gtest/gtest.h>

#include <string>

#include "BubbleTestScene.hpp"
#include "platform/Random.hpp"

namespace {

hp::GameObject* Alive(const hp::Ref<hp::GameObject>& ref) {
    hp::GameObject* o = ref.get();
    return o && !o->isDestroyed() ? o : nullptr;
}

// What a search of the list in order would hand out; nullptr: a new copy.
hp::GameObject* FirstFreeBubble(const PoolingManager& pool) {
    for (const auto& ref : pool.bubblePooling) {
        hp::GameObject* o = Alive(ref);
        if (!o || o->activeSelf()) continue;
        const auto* b = o->GetComponent<Bubble>();
        if (!b || b->_positionX < 0) return o;
    }
    return nullptr;
}

hp::GameObject* FirstFreeVisual(const std::vector<hp::Ref<hp::GameObject>>& list, int id) {
    for (const auto& ref : list) {
        hp::GameObject* o = Alive(ref);
        auto* mark = o ? o->GetComponent<MSprite>() : nullptr;
        if (mark && mark->id == id && !mark->isInUsed) return o;
    }
    return nullptr;
}

hp::GameObject* Pick(const std::vector<hp::Ref<hp::GameObject>>& list, hp::Random& r) {
    if (list.empty()) return nullptr;
    return Alive(list[static_cast<size_t>(r.Range(0, static_cast<int>(list.size())))]);
}

TEST(PoolingManagerOrder, BubblesComeOutAsASearchInOrderWouldGiveThem) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        BubbleTestScene t;
        PoolingManager& pool = *t.pool;
        hp::GameObject* shelf = t.scene().CreateObject("Shelf");  // switched on and off
        hp::Random r(seed);
        for (int step = 0; step < 3000; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            hp::GameObject* o = Pick(pool.bubblePooling, r);
            Bubble* b = o ? o->GetComponent<Bubble>() : nullptr;
            switch (r.Range(0, 9)) {
                case 0:
                case 1:
                case 2: {  // taken
                    hp::GameObject* expected = FirstFreeBubble(pool);
                    const size_t made = pool.bubblePooling.size();
                    hp::GameObject* got = pool.GetABubble();
                    ASSERT_NE(got, nullptr);
                    if (expected) {
                        ASSERT_EQ(got, expected);
                    } else {
                        ASSERT_EQ(pool.bubblePooling.size(), made + 1);
                    }
                    got->GetComponent<Bubble>()->_positionX = r.Range(0, 2) ? 3 : -1;
                    break;
                }
                case 3:  // done with: off the board and switched off
                    if (b) {
                        b->_positionX = -1;
                        o->SetActive(false);
                    }
                    break;
                case 4:  // switched off for a moment while it keeps its cell
                    if (b) {
                        b->_positionX = 4;
                        o->SetActive(false);
                    }
                    break;
                case 5:  // its cell let go while it is off: no new switch-off
                    if (b) b->_positionX = -1;
                    break;
                case 6:  // switched on again by someone else
                    if (o) o->SetActive(true);
                    break;
                case 7:  // parked under the shelf, or taken off it
                    if (o) o->SetParent(o->parent() ? nullptr : shelf, false);
                    if (r.Range(0, 2)) shelf->SetActive(!shelf->activeSelf());
                    break;
                default:  // now and then one goes for good
                    if (o && r.Range(0, 6) == 0) t.scene().Destroy(o);
                    if (r.Range(0, 4) == 0) t.Frames(1);
                    break;
            }
        }
    }
}

TEST(PoolingManagerOrder, VisualsAndAnimationsComeOutAsASearchInOrderWouldGiveThem) {
    const int kIds[] = {0, 1, 69};
    BubbleTestScene t;
    PoolingManager& pool = *t.pool;
    hp::Random r(11);
    for (int step = 0; step < 4000; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const bool sprites = r.Range(0, 2) == 0;
        auto& list = sprites ? pool.spritePooling : pool.animPooling;
        const int id = sprites ? kIds[r.Range(0, 3)] : r.Range(0, 3);
        hp::GameObject* o = Pick(list, r);
        MSprite* mark = o ? o->GetComponent<MSprite>() : nullptr;
        switch (r.Range(0, 6)) {
            case 0:
            case 1: {
                hp::GameObject* expected = FirstFreeVisual(list, id);
                const size_t made = list.size();
                hp::GameObject* got =
                    sprites ? pool.GetBubbleSpriteByID(id) : pool.GetAnimationByID(id);
                ASSERT_NE(got, nullptr);
                if (expected) {
                    ASSERT_EQ(got, expected);
                } else {
                    ASSERT_EQ(list.size(), made + 1);
                }
                break;
            }
            case 2:
            case 3:  // given back, sometimes twice, switched off or not
                if (mark) mark->isInUsed = false;
                if (o && r.Range(0, 2)) o->SetActive(false);
                break;
            case 4:  // held again by someone who did not ask the pool
                if (mark) mark->isInUsed = true;
                break;
            default:
                if (o && r.Range(0, 8) == 0) t.scene().Destroy(o);
                if (r.Range(0, 4) == 0) t.Frames(1);
                break;
        }
    }
}

}  // namespace
