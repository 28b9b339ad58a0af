// What a bubble shows for its type, figure and inner colour, and how the
// pieces come from and go back to the pools.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/CannonBubbleManager.hpp"
#include "bubble/BubbleTestScene.hpp"
#include "bubble/MovingQueue.hpp"
#include "bubble/SpriteManager.hpp"
#include "platform/Physics.hpp"

namespace {

// The components are compared one by one with a strict bound, so a difference of exactly eps
// already fails. A NaN in either vector makes the answer false.
bool NearVec(hp::Vec3 a, hp::Vec3 b, float eps = 1e-4f) {
    return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps && std::fabs(a.z - b.z) < eps;
}

// Both a null object and an object without an MSprite count as not in use. A false answer
// therefore does not prove that a piece went back to the pool, which is why the release tests also
// check the active flag and the parent.
bool InUse(const hp::GameObject* obj) {
    auto* mark = obj ? obj->GetComponent<MSprite>() : nullptr;
    return mark && mark->isInUsed;
}

// One row gives the arguments for OnBoard and the look expected from them. accessoryDepthBehind
// also picks the check: above 0 the accessory is an inner colour, tested by its world place and
// its in-use mark; at 0 it is a figure, tested by its local place.
struct LookCase {
    const char* what;
    int id, sub, value;
    // In these rows color equals id when value is -1, and equals value otherwise: id 2 with value
    // -1 gives 2, while id 19 with value 3 gives 3.
    int color;
    const char* picture;
    // The expected result of InUse for ShowingPart, so false covers both a visual with no MSprite
    // and one whose mark is not set.
    bool pooled;
    const char* accessory;       // picture of AccessoryPart, "" for none
    hp::Vec3 accessoryLocal;     // its place in ShowingPart (figures)
    float accessoryDepthBehind;  // how far behind the bubble it sits in the world (inner colours)
};

TEST(BubbleLook, PiecesByTypeFigureAndInnerColour) {
    const LookCase cases[] = {
        {"yellow", 2, 0, -1, 2, "bubble/2", true, "", {}, 0},
        {"lock round green", 19, 0, 3, 3, "bubble/lock/19", false, "bubble/3", {}, 0.2f},
        {"red with a baby", 1, 51, -1, 1, "bubble/1", true, "figure/baby", {0, -0.13f, -0.2f}, 0},
        {"red with a badboon", 1, 14, -1, 1, "bubble/1", true, "figure/badboon", {0, 0, -0.2f}, 0},
        {"ice round blue", 12, 0, 0, 0, "bubble/ice", false, "bubble/0", {}, 0.2f},
        {"question", 26, 0, 1, 1, "bubble/question", false, "bubble/1", {}, 0.2f},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets its own scene, so no piece released or taken by an earlier row can
        // influence the next one.
        BubbleTestScene t;
        Bubble* b = t.OnBoard(4, 6, c.id, c.sub, c.value);
        EXPECT_EQ(b->ID, c.id);
        EXPECT_EQ(b->color, c.color);
        ASSERT_NE(b->ShowingPart, nullptr);
        EXPECT_EQ(b->ShowingPart->parent(), b->gameObject());
        EXPECT_TRUE(NearVec(b->ShowingPart->transform.localPosition, {}));
        // s_transform has to point into the current ShowingPart. If it kept the transform of an
        // earlier visual, code using it would move a piece that the bubble no longer owns.
        EXPECT_EQ(b->s_transform, &b->ShowingPart->transform);
        EXPECT_EQ(BubbleTestScene::Picture(b->ShowingPart), c.picture);
        EXPECT_EQ(InUse(b->ShowingPart), c.pooled);
        if (*c.accessory == 0) {
            EXPECT_EQ(b->AccessoryPart, nullptr);
            continue;
        }
        ASSERT_NE(b->AccessoryPart, nullptr);
        EXPECT_EQ(b->AccessoryPart->parent(), b->ShowingPart);
        EXPECT_EQ(BubbleTestScene::Picture(b->AccessoryPart), c.accessory);
        if (c.accessoryDepthBehind > 0) {
            // This is measured in world space from the bubble itself, so the expected 0.2 holds
            // whatever local offset or scale lies between the bubble and the accessory. A larger z
            // is further behind.
            const hp::Vec3 bubbleAt = b->transform().position();
            EXPECT_TRUE(NearVec(b->AccessoryPart->transform.position(),
                                bubbleAt + hp::Vec3{0, 0, c.accessoryDepthBehind}));
            EXPECT_TRUE(InUse(b->AccessoryPart));
        } else {
            EXPECT_TRUE(NearVec(b->AccessoryPart->transform.localPosition, c.accessoryLocal));
        }
    }
}

// Id 7 is an exception to the centred placing that the table above expects: its visual is shifted
// by -0.02 in x and -0.2 in y. As a shooter overlay the leaf has another offset again, see
// ShooterOverlaysStackAndGoBack.
TEST(BubbleLook, LeafSitsLowInItsFrame) {
    BubbleTestScene t;
    Bubble* b = t.OnBoard(3, 5, 7);
    EXPECT_TRUE(NearVec(b->ShowingPart->transform.position(),
                        b->transform().position() + hp::Vec3{-0.02f, -0.2f, 0}));
}

TEST(BubbleLook, ASecondLookGivesTheFirstVisualBackForReuse) {
    BubbleTestScene t;
    Bubble* first = t.NewBubble(2);
    hp::GameObject* yellow = first->ShowingPart;
    // Changing the colour has to release the old visual completely: switched off, mark cleared and
    // parent set back to the pool object. If the parent stayed the same, the yellow piece would
    // still move with the first bubble while the second one uses it.
    first->SetBubbleColor(3);
    EXPECT_FALSE(yellow->activeSelf());
    EXPECT_FALSE(InUse(yellow));
    EXPECT_EQ(yellow->parent(), t.pool->gameObject());
    EXPECT_EQ(BubbleTestScene::Picture(first->ShowingPart), "bubble/3");

    Bubble* second = t.NewBubble(2);
    // Comparing the pointers is what proves the reuse, because a fresh copy would show the same
    // picture.
    EXPECT_EQ(second->ShowingPart, yellow);
    EXPECT_TRUE(yellow->activeSelf());
    EXPECT_TRUE(InUse(yellow));
}

// A figure takes another way out than a colour piece: it is destroyed instead of being kept for
// reuse. The bubble drops its pointer at once, and the object itself is looked for only after a
// frame has run.
TEST(BubbleLook, ASecondLookDestroysTheFigure) {
    BubbleTestScene t;
    Bubble* b = t.NewBubble(1, 51);
    // The Ref turns null when its object is destroyed, so it can be asked afterwards. A raw
    // pointer would dangle here.
    hp::Ref<hp::GameObject> baby(b->AccessoryPart);
    b->SetBubbleColor(2);
    EXPECT_EQ(b->AccessoryPart, nullptr);
    t.Frames(1);
    EXPECT_EQ(baby.get(), nullptr);
}

// A pooled id adds one entry to spritePooling and gets its id and in-use mark. The other ids leave
// the pool's size alone, so nothing there will hand them out a second time.
TEST(BubbleLook, OnlyColoursAndElementsArePooled) {
    BubbleTestScene t;
    for (int id : {0, 1, 2, 3, 5, 6, 7, 8, 69, 70}) {
        SCOPED_TRACE(id);
        // Each id is requested once and never released, so there is no free piece to reuse and the
        // pool has to grow by exactly one.
        const size_t before = t.pool->spritePooling.size();
        hp::GameObject* v = t.pool->GetBubbleSpriteByID(id);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(t.pool->spritePooling.size(), before + 1);
        EXPECT_EQ(v->GetComponent<MSprite>()->id, id);
        EXPECT_TRUE(InUse(v));
    }
    for (int id : {4, 9, 10, 12, 19, 22, 26, 63, 999}) {
        SCOPED_TRACE(id);
        const size_t before = t.pool->spritePooling.size();
        hp::GameObject* a = t.pool->GetBubbleSpriteByID(id);
        hp::GameObject* b = t.pool->GetBubbleSpriteByID(id);
        ASSERT_NE(a, nullptr);
        // Two requests must give two objects. Sharing one would let two bubbles fight over its
        // parent and position.
        EXPECT_NE(a, b);
        EXPECT_EQ(t.pool->spritePooling.size(), before);
    }
    // 4 borrows the picture of 69 without being one of the pooled colours.
    EXPECT_EQ(BubbleTestScene::Picture(t.pool->GetBubbleSpriteByID(4)), "bubble/69");
}

// Slots are compared by template pointer, as several ids share one template and the numbering has
// jumps. Id 4 and id 69 both lead to colour slot 4, and 70 to slot 5; chains start at 16 for slot
// 0 but continue at 35 for slot 3. Changing the order of a template list breaks these pairs.
TEST(BubbleLook, MainVisualSlotsFollowTheIdentifierTable) {
    BubbleTestScene t;
    BubbleTemplateManager* m = t.templates;
    const std::pair<int, hp::GameObject*> slots[] = {{0, m->NormalBubbleTemplates[0]},
                                                     {3, m->NormalBubbleTemplates[3]},
                                                     {4, m->NormalBubbleTemplates[4]},
                                                     {69, m->NormalBubbleTemplates[4]},
                                                     {70, m->NormalBubbleTemplates[5]},
                                                     {5, m->fireTemplate},
                                                     {8, m->sunTemplate},
                                                     {9, m->rainbowTemplate},
                                                     {13, m->DeathTemplate},
                                                     {15, m->dragonEgg},
                                                     {16, m->ChainsTemplate[0]},
                                                     {35, m->ChainsTemplate[3]},
                                                     {40, m->ChainsTemplate[8]},
                                                     {19, m->LocksTemplate[0]},
                                                     {44, m->LocksTemplate[3]},
                                                     {49, m->LocksTemplate[8]},
                                                     {22, m->BumperTemplates[0]},
                                                     {30, m->BumperTemplates[3]},
                                                     {43, m->BumperTemplates[8]},
                                                     {26, m->Question},
                                                     {63, m->CloudTemplate},
                                                     {64, m->LanternDrain},
                                                     {65, m->giftTemplate},
                                                     {68, m->giftTemplate},
                                                     {72, m->smokeTemplate},
                                                     {77, m->smokeTemplate},
                                                     {78, m->cannonTemplate},
                                                     {83, m->cannonTemplate},
                                                     {999, m->TransparentTemplate}};
    for (const auto& [id, templ] : slots) {
        SCOPED_TRACE(id);
        // Without this check an empty slot would match a lookup that returns null, and the
        // comparison below would pass for the wrong reason.
        ASSERT_NE(templ, nullptr);
        EXPECT_EQ(m->GetBubbleWithID(id), templ);
    }
    // An empty colour slot falls back to the first colour.
    m->NormalBubbleTemplates[2] = nullptr;
    EXPECT_EQ(m->GetBubbleWithID(2), m->NormalBubbleTemplates[0]);

    // Figures have a number space of their own: 15 is the dragon egg as a main id but PlusTemplate
    // as a sub id, so the two lookups cannot replace each other.
    EXPECT_EQ(m->GetBubbleWithSubID(14), m->DogTemplate);
    EXPECT_EQ(m->GetBubbleWithSubID(15), m->PlusTemplate);
    EXPECT_EQ(m->GetBubbleWithSubID(51), m->KidTemplate);
    EXPECT_EQ(m->GetBubbleWithSubID(62), m->LanternFill);
    // Effect ids count from 1, so id 1 reads bottle 0 and id 16 reads bottle 15, and the
    // neighbours 0 and 17 give null. GetAnimID below uses its number directly as the index: 6
    // reads slot 6, and 8 is one past the eight templates.
    EXPECT_EQ(m->GetTemplateByEffectID(1), m->BottleTemplates[0]);
    EXPECT_EQ(m->GetTemplateByEffectID(16), m->BottleTemplates[15]);
    EXPECT_EQ(m->GetTemplateByEffectID(0), nullptr);
    EXPECT_EQ(m->GetTemplateByEffectID(17), nullptr);
    EXPECT_EQ(m->GetAnimID(6), m->explosionTemplates[6]);
    EXPECT_EQ(m->GetAnimID(8), nullptr);
}

// A failed lookup returns null and logs the id; it does not fall back to another template. Callers
// have to cope with a bubble that has no ShowingPart, as the second half of the test does.
TEST(BubbleLook, UnknownIdentifiersHaveNoVisualAndSaySo) {
    BubbleTestScene t;
    LogLines log;
    for (int id : {14, 24, 51, 71}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(t.templates->GetBubbleWithID(id), nullptr);
        EXPECT_EQ(log.lines.back(),
                  "WARNING !!!!!!!!!!!!!!!!!!! ID NOT EXIST  -> " + std::to_string(id));
    }
    EXPECT_EQ(t.templates->GetBubbleWithSubID(7), nullptr);
    EXPECT_EQ(log.lines.back(), "WARNING !!!!!!!!!!!!!!!!!!! SUB ID NOT EXIST  -> 7");

    // The badboon as a main type: no visual at all, the record still set.
    Bubble* b = t.NewBubble(14, 0, 2);
    EXPECT_EQ(b->ShowingPart, nullptr);
    EXPECT_EQ(b->AccessoryPart, nullptr);
    EXPECT_EQ(b->ID, 14);
    EXPECT_EQ(b->color, 2);
    EXPECT_EQ(log.lines.back(), "WARNING !!!!!!!!!!!!!!!!!!! ID NOT EXIST  -> 14");
    // A later look replaces nothing and works as usual.
    b->SetBubbleColor(1);
    EXPECT_EQ(BubbleTestScene::Picture(b->ShowingPart), "bubble/1");

    // The screen's catalogue goes with its object: no new copy is made then.
    LevelContext& level = t.screen.level();
    EXPECT_EQ(level.templates, t.templates);
    // The level must not keep a pointer to the destroyed catalogue. Its templates field reads null
    // after the next frame, and from then on the pool returns null where it would need a new copy.
    t.templates->gameObject()->scene()->Destroy(t.templates->gameObject());
    t.Frames(1);
    EXPECT_EQ(level.templates, nullptr);
    EXPECT_EQ(t.pool->GetBubbleSpriteByID(1), nullptr);  // the one made is in use
    EXPECT_EQ(t.pool->GetBubbleSpriteByID(Const::Spike), nullptr);
}

// effectID gathers codes: 5 and 6 together make 3, then 7 and 8 add 12 to reach 15. Codes 9 and 1
// leave it unchanged.
TEST(BubbleLook, EffectCodesAndAnimations) {
    BubbleTestScene t;
    Bubble* b = t.NewBubble(1);
    b->UpdateEffectID(5);
    b->UpdateEffectID(6);
    EXPECT_EQ(b->effectID, 3);
    b->UpdateEffectID(9);
    b->UpdateEffectID(1);
    EXPECT_EQ(b->effectID, 3);
    b->UpdateEffectID(7);
    b->UpdateEffectID(8);
    EXPECT_EQ(b->effectID, 15);

    // Expected animation number for a pair of id and effectID. Effect 16 gives 4 even for id 12;
    // with another effect id 12 gives 2, and the remaining rows give 0.
    struct AnimCase {
        int id, effect, anim;
    };
    // The rainbow test comes before the ice test.
    for (const AnimCase c : {AnimCase{12, 16, 4}, AnimCase{12, 0, 2}, AnimCase{12, -1, 2},
                             AnimCase{1, 16, 4}, AnimCase{1, 3, 0}, AnimCase{19, 0, 0}}) {
        // The two fields are written directly, so the visual stays that of the red bubble; only
        // the choice made by GetAnimID is under test.
        b->ID = c.id;
        b->effectID = c.effect;
        EXPECT_EQ(b->GetAnimID(), c.anim) << c.id << " " << c.effect;
    }
}

// Overlays do not replace each other. They become children of one holder named AccessoryPart, in
// the order they were attached, and each of them has to find its own way back to the pool.
TEST(BubbleLook, ShooterOverlaysStackAndGoBack) {
    BubbleTestScene t;
    Bubble* b = t.NewBubble(2);
    b->UpdateEffectID(5);
    b->AttachFire2(5);
    b->UpdateEffectID(7);
    b->AttachFire2(7);
    ASSERT_NE(b->AccessoryPart, nullptr);
    EXPECT_EQ(b->AccessoryPart->name, "AccessoryPart");
    EXPECT_EQ(b->AccessoryPart->parent(), b->ShowingPart);
    ASSERT_EQ(b->AccessoryPart->childCount(), 2u);
    hp::GameObject* fire = b->AccessoryPart->child(0);
    hp::GameObject* leaf = b->AccessoryPart->child(1);
    EXPECT_EQ(BubbleTestScene::Picture(fire), "bubble/fire");
    EXPECT_EQ(BubbleTestScene::Picture(leaf), "bubble/leaf");
    EXPECT_TRUE(NearVec(fire->transform.localPosition, {}));
    EXPECT_TRUE(NearVec(leaf->transform.localPosition, {-0.04f, -0.3f, 0}));

    // The piece is remembered before DeactiveBubble, because the bubble clears ShowingPart on its
    // way into the pool.
    hp::GameObject* yellow = b->ShowingPart;
    b->DeactiveBubble();
    // The overlays must hang directly under the pool object, like the main visual. Left under the
    // holder, they would not be free for another bubble.
    for (hp::GameObject* piece : {fire, leaf, yellow}) {
        EXPECT_FALSE(piece->activeSelf());
        EXPECT_FALSE(InUse(piece));
        EXPECT_EQ(piece->parent(), t.pool->gameObject());
    }
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(b->gameObject()->parent(), t.pool->gameObject());
    // Bubbles are reused, so a code left here would give the next user of this object the effects
    // of the previous shot.
    EXPECT_EQ(b->effectID, 0);
    EXPECT_EQ(b->ShowingPart, nullptr);
    EXPECT_EQ(b->AccessoryPart, nullptr);
}

// With -1 the picture depends on effectID instead of on the argument: 16 shows the rainbow, and
// 15, the sum of the four codes gathered above, shows the dragon egg.
TEST(BubbleLook, BoosterOverlayFollowsTheEffectCode) {
    BubbleTestScene t;
    for (const auto& [effect, picture] :
         {std::pair{16, "bubble/rainbow"}, std::pair{15, "bubble/dragon_egg"}}) {
        Bubble* b = t.NewBubble(1);
        b->effectID = effect;
        b->AttachFire2(-1);
        ASSERT_NE(b->AccessoryPart, nullptr);
        ASSERT_EQ(b->AccessoryPart->childCount(), 1u);
        EXPECT_EQ(BubbleTestScene::Picture(b->AccessoryPart->child(0)), picture);
        // activeInHierarchy is true only if every ancestor is active too, so this also covers the
        // holder, the visual and the bubble.
        EXPECT_TRUE(b->AccessoryPart->child(0)->activeInHierarchy());
    }
}

TEST(BubbleLook, QuestionBubbleShowsItsNewHiddenColour) {
    BubbleTestScene t;
    Bubble* b = t.OnBoard(2, 4, 26, 0, 1);
    hp::GameObject* red = b->AccessoryPart;
    // Both fields change before the reset, which reads the new colour from the record. Until
    // ResetQuestionBubble runs, the old red piece is still the one attached.
    b->dataValue = b->color = 3;
    b->ResetQuestionBubble();
    EXPECT_FALSE(red->activeSelf());
    EXPECT_FALSE(InUse(red));
    // Here the released piece has no parent at all, unlike the pieces given back by SetBubbleColor
    // or DeactiveBubble, which move under the pool object. It can still be handed out again, as
    // the last check shows.
    EXPECT_EQ(red->parent(), nullptr);
    ASSERT_NE(b->AccessoryPart, nullptr);
    EXPECT_EQ(BubbleTestScene::Picture(b->AccessoryPart), "bubble/3");
    EXPECT_EQ(b->AccessoryPart->parent(), b->ShowingPart);
    EXPECT_TRUE(NearVec(b->AccessoryPart->transform.position(),
                        b->transform().position() + hp::Vec3{0, 0, 0.2f}));
    // The freed red piece is the next red one handed out.
    EXPECT_EQ(t.pool->GetBubbleSpriteByID(1), red);
}

TEST(BubbleLook, BadBubbleBecomesTransparent) {
    BubbleTestScene t;
    Bubble* b = t.OnBoard(2, 4, 13, 14, 2);
    // The whole record has to change together with the visual. The old value 2 becomes -1 and the
    // figure 0, otherwise the bubble would still count as colour 2 while showing nothing.
    b->ResetBadBubble();
    EXPECT_EQ(b->ID, 999);
    EXPECT_EQ(b->subID, 0);
    EXPECT_EQ(b->dataValue, -1);
    EXPECT_EQ(b->color, 999);
    EXPECT_EQ(BubbleTestScene::Picture(b->ShowingPart), "bubble/transparent");
    EXPECT_EQ(b->AccessoryPart, nullptr);
}

// Being switched off is not enough for a bubble to be handed out again; it has to go through
// DeactiveBubble. Otherwise a board bubble that is hidden for a moment could be given away while
// the board still holds it.
TEST(BubblePool, BubblesComeBackButASwitchedOffBoardBubbleStaysTaken) {
    BubbleTestScene t;
    Bubble* a = t.NewBubble(1);
    Bubble* onBoard = t.OnBoard(3, 3, 2);
    a->DeactiveBubble();
    onBoard->gameObject()->SetActive(false);  // as a gift does while it renews
    EXPECT_EQ(t.pool->GetABubble(), a->gameObject());
    hp::GameObject* fresh = t.pool->GetABubble();
    EXPECT_NE(fresh, onBoard->gameObject());
    EXPECT_TRUE(fresh->activeSelf());
    // Three objects exist: the one taken for a, which is reused once, the one on the board, and
    // the fresh one made because no other was free.
    EXPECT_EQ(t.pool->bubblePooling.size(), 3u);
}

TEST(BubbleTemplates, CopiesCarryWhatTheGameNeeds) {
    BubbleTestScene t;
    // The root stays switched off, so anything below it is inactive in the hierarchy whatever its
    // own flag says.
    EXPECT_FALSE(t.templates->templatesRoot->activeSelf());

    hp::GameObject* obj = t.pool->GetABubble();
    auto* bubble = obj->GetComponent<Bubble>();
    ASSERT_NE(bubble, nullptr);
    // The pointers inside a copy must lead to the copy's own components. If they still led to the
    // template's, moving one bubble would act on an object shared by them all.
    EXPECT_EQ(bubble->movingQueue, obj->GetComponent<MovingQueue>());
    EXPECT_EQ(bubble->rigid, obj->GetComponent<hp::Rigidbody2D>());
    ASSERT_NE(bubble->rigid, nullptr);
    EXPECT_TRUE(bubble->rigid->isKinematic());
    auto* collider = obj->GetComponent<hp::CircleCollider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FLOAT_EQ(collider->radius, 0.3f);
    EXPECT_EQ(collider->layer, 1);
    EXPECT_EQ(bubble->KillID, -1);

    hp::GameObject* cannon = t.pool->GetBubbleSpriteByID(80);
    auto* manager = cannon->GetComponent<CannonBubbleManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->anim, cannon->GetComponent<hp::Animator>());

    hp::GameObject* smoke = t.pool->GetBubbleSpriteByID(72);
    // The skeleton sits on the first child, so the smoke visual must keep that child in front.
    auto* cloud = smoke->child(0)->GetComponent<hp::SkeletonAnimation>();
    ASSERT_NE(cloud, nullptr);
    for (const char* name : {"smoke_bubble", "smoke_bubble2", "smoke_bubble_fade_out"})
        EXPECT_TRUE(cloud->HasAnimation(name)) << name;

    // Gives false when the object has no Animator, and otherwise looks for a clip with exactly
    // this name.
    auto hasState = [](hp::GameObject* o, const char* state) {
        auto* a = o->GetComponent<hp::Animator>();
        return a && std::any_of(a->clips.begin(), a->clips.end(),
                                [&](auto& c) { return c->name == state; });
    };
    EXPECT_TRUE(hasState(t.pool->GetBubbleSpriteByID(26), "Fade"));
    // The size is asserted first because the checks below index slot 1 without looking.
    ASSERT_EQ(t.templates->explosionTemplates.size(), 8u);
    for (hp::GameObject* e : t.templates->explosionTemplates)
        EXPECT_NE(e->GetComponent<MSprite>(), nullptr);
    for (const char* state :
         {"FireActive", "EarthActive", "SunExplore", "WaterActive", "WaterExplore"})
        EXPECT_TRUE(hasState(t.templates->explosionTemplates[1], state)) << state;
    // These sizes match the highest slots reached by id: 8 for locks, chains and bumpers, 15 for
    // bottles. The colours need at least six, as id 70 reads slot 5.
    EXPECT_EQ(t.templates->LocksTemplate.size(), 9u);
    EXPECT_EQ(t.templates->ChainsTemplate.size(), 9u);
    EXPECT_EQ(t.templates->BumperTemplates.size(), 9u);
    EXPECT_EQ(t.templates->BottleTemplates.size(), 16u);
    EXPECT_GE(t.templates->NormalBubbleTemplates.size(), 6u);
    ASSERT_EQ(t.templates->particles.size(), 4u);
    ASSERT_EQ(t.templates->firstEffectBottle.size(), 4u);
}

// Id 4 gives the picture of 69, the same substitution that the pool makes for its visuals. Ids
// outside 0 to 4, negative ones included, give an empty name instead of an error.
TEST(SpriteManager, ColourPicturesOnlyForZeroToFour) {
    BubbleTestScene t;
    const SpriteManager* sm = t.screen.level().sprites;
    ASSERT_NE(sm, nullptr);  // the screen's own
    EXPECT_EQ(sm->GetSpriteWithID(0), "bubble/0");
    EXPECT_EQ(sm->GetSpriteWithID(1), "bubble/1");
    EXPECT_EQ(sm->GetSpriteWithID(4), "bubble/69");
    EXPECT_EQ(sm->GetSpriteWithID(5), "");
    EXPECT_EQ(sm->GetSpriteWithID(-1), "");
}

}  // namespace
