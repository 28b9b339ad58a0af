// The bubble record and its looks: which pieces hang under the bubble object
// for a type, a figure and an inner colour, and how they go back.
#include "bubble/Bubble.hpp"

#include "bubble/BubbleTemplateManager.hpp"
#include "bubble/MSprite.hpp"
#include "bubble/MovingQueue.hpp"
#include "bubble/PoolingManager.hpp"
#include "level/LevelContext.hpp"
#include "leveldata/Const.hpp"
#include "platform/GameObject.hpp"
#include "platform/Physics.hpp"
#include "platform/Scene.hpp"

namespace {
// A piece placed in its holder at a local position with no turn of its own
// in the world.
void HangUnder(hp::GameObject* piece, hp::GameObject* holder, hp::Vec3 local) {
    // Parenting comes first: the local position and the world turn set below are both worked out
    // against the new holder.
    piece->SetParent(holder, false);
    piece->transform.localPosition = local;
    piece->transform.setEulerAngles({});
}

// Null when the level has no pool; ResetShowingPart then leaves the hidden visual where it hangs.
hp::Transform* PoolNode(const Bubble& b) {
    PoolingManager* pool = LevelContext::Of(b).pool;
    return pool ? pool->p_transform : nullptr;
}
}  // namespace

// rigid stays null for a bubble without a body; Drop and ShootUp look for one again and add it
// when they need it.
void Bubble::Awake() {
    m_transform = &transform();
    rigid = gameObject()->GetComponent<hp::Rigidbody2D>();
}

// The copied pointers still name the source bubble's pieces, so each is swapped for its
// counterpart in the clone. Without this, hiding the clone's visual would hide the source's.
void Bubble::OnCloned(const hp::CloneMap& map) {
    movingQueue = map.Remap(movingQueue);
    rigid = map.Remap(rigid);
    ShowingPart = map.Remap(ShowingPart);
    AccessoryPart = map.Remap(AccessoryPart);
    s_transform = map.Remap(s_transform);
}

// Writes the record first and builds the picture after it, so ID, subID, color and dataValue hold
// even when the lookup finds no visual. The previous visual is handed back before a new one is
// taken. The bubble must already have its place, since some pieces are set from its world
// position.
void Bubble::SetBubbleColor(int typeId, int subId, int value) {
    if (ShowingPart) ResetShowingPart();
    subID = subId;
    ID = typeId;
    dataValue = value;
    color = typeId;
    // A value other than -1 is an inner colour, and it is what the bubble counts as. With value 3,
    // ID keeps typeId while color becomes 3; with -1 both are typeId.
    if (dataValue != -1) color = dataValue;

    LevelContext& level = LevelContext::Of(*this);
    PoolingManager* pool = level.pool;
    ShowingPart = pool ? pool->GetBubbleSpriteByID(typeId) : nullptr;
    if (!ShowingPart) return;  // no visual for this identifier (logged by the lookup)
    s_transform = &ShowingPart->transform;
    ShowingPart->SetParent(gameObject(), false);
    // Clears whatever offset the pooled visual kept from its last use; the leaf's shift is then
    // measured from the bubble itself.
    s_transform->localPosition = {};
    // The leaf picture sits low in its frame.
    if (ID == Const::LeafBall) s_transform->setPosition(m_transform->position() + hp::Vec3{-0.02f, -0.2f, 0});

    // A figure is a fresh copy of a template, not a pooled piece. It sits at z -0.2, in front of
    // the visual, while an inner colour sits at +0.2, behind it. The baby is also set 0.13 lower
    // than other figures.
    if (subID != 0) {
        hp::GameObject* figure =
            level.templates ? level.templates->GetBubbleWithSubID(subID) : nullptr;
        if (figure) {
            AccessoryPart = scene().Instantiate(*figure);
            AccessoryPart->SetActive(true);
            hp::Vec3 at = subID == Const::Baby ? hp::Vec3{0, -0.13f, -0.2f} : hp::Vec3{0, 0, -0.2f};
            HangUnder(AccessoryPart, ShowingPart, at);
        }
    }
    // The pool needs no null test here: ShowingPart came from it, so the early return above has
    // already covered a missing pool.
    if (dataValue != -1) {
        // The inner colour shows through from behind the main visual.
        if (hp::GameObject* inner = pool->GetBubbleSpriteByID(dataValue)) {
            AccessoryPart = inner;
            HangUnder(inner, ShowingPart, {});
            // Replaces the local position just set by HangUnder with one measured from the bubble,
            // so an offset of the main visual does not move the inner colour.
            inner->transform.setPosition(m_transform->position() + hp::Vec3{0, 0, 0.2f});
        }
    }
}

void Bubble::ResetShowingPart() {
    if (ShowingPart) {
        ShowingPart->SetActive(false);
        // Clearing the mark is what makes the visual free for the pool to hand out again, so it is
        // switched off and released together.
        if (auto* mark = ShowingPart->GetComponent<MSprite>()) mark->isInUsed = false;
        // Park the visual's own node: s_transform may still name a piece that
        // an unlock has just replaced.
        if (hp::Transform* park = PoolNode(*this)) ShowingPart->SetParent(park->gameObject(), true);
        // SetBubbleColor sets a visual's parent and position but not its scale, so a scale left
        // here would show on the next bubble that takes it.
        ShowingPart->transform.localScale = {1, 1, 1};
    }
    if (AccessoryPart) scene().Destroy(AccessoryPart);
    ShowingPart = nullptr;
    AccessoryPart = nullptr;
    s_transform = nullptr;
}

// Swaps only the inner colour and leaves the main visual alone. It reads dataValue as it stands,
// so a new value must be written before the call; color is not updated here. Without a main visual
// or a pool the old inner piece is released and none takes its place.
void Bubble::ResetQuestionBubble() {
    if (AccessoryPart) {
        AccessoryPart->SetActive(false);
        if (auto* mark = AccessoryPart->GetComponent<MSprite>()) mark->isInUsed = false;
        AccessoryPart->SetParent(nullptr, true);
        AccessoryPart->transform.localScale = {1, 1, 1};
        AccessoryPart = nullptr;
    }
    PoolingManager* pool = LevelContext::Of(*this).pool;
    if (!ShowingPart || !pool) return;
    AccessoryPart = pool->GetBubbleSpriteByID(dataValue);
    if (!AccessoryPart) return;
    AccessoryPart->SetParent(ShowingPart, false);
    AccessoryPart->transform.setPosition(m_transform->position() + hp::Vec3{0, 0, 0.2f});
    AccessoryPart->transform.localScale = {1, 1, 1};
}

// Turns the bubble into a plain transparent one: its figure and inner colour are dropped, and
// color becomes the transparent type too.
void Bubble::ResetBadBubble() {
    SetBubbleColor(Const::Transparent, 0, -1);
}

// Adds one element picture to a shooter bubble. The first call makes a holder under the main
// visual and later calls add to the same holder, so several elements can show together.
// DeactiveBubble empties this holder when the bubble is recycled.
void Bubble::AttachFire2(int idx, int) {
    if (!ShowingPart) return;
    if (!AccessoryPart) {
        AccessoryPart = scene().CreateObject("AccessoryPart", ShowingPart);
        AccessoryPart->transform.localPosition = {};
    }
    hp::GameObject* piece = nullptr;
    LevelContext& level = LevelContext::Of(*this);
    // An index of -1 asks for the single picture of a finished combination, chosen by effectID, so
    // effectID must be up to date before the call. Other combinations have no such picture and add
    // nothing.
    if (idx == -1) {
        BubbleTemplateManager* templates = level.templates;
        hp::GameObject* booster = nullptr;
        if (templates && effectID == Const::RainbowEffect) booster = templates->rainbowTemplate;
        if (templates && effectID == Const::Combine4_Fire_Water_Sun_Vine)
            booster = templates->dragonEgg;
        if (booster) {
            piece = scene().Instantiate(*booster);
            piece->SetActive(true);
        }
    } else if (level.pool) {
        piece = level.pool->GetBubbleSpriteByID(idx);
    }
    if (!piece) return;
    piece->SetParent(AccessoryPart, false);
    piece->transform.localPosition = idx == Const::LeafBall ? hp::Vec3{-0.04f, -0.3f, 0} : hp::Vec3{};
}

// Elements add up in effectID, so the order in which they are collected does not matter, but
// adding the same one twice counts it twice. Other ids leave the sum unchanged.
void Bubble::UpdateEffectID(int id) {
    switch (id) {
        case Const::FireBall:
            effectID += Const::Combine_Fire;
            break;
        case Const::WaterBall:
            effectID += Const::Combine_Water;
            break;
        case Const::LeafBall:
            effectID += Const::Combine_Vine;
            break;
        case Const::SunBall:
            effectID += Const::Combine_Sun;
            break;
        default:
            break;
    }
}

// The effect is tested before the type, so a rainbow bubble keeps its own burst whatever its ID.
// Everything but rainbow and ice gets 0.
int Bubble::GetAnimID() const {
    if (effectID == Const::RainbowEffect) return Const::Anim_Bubble_Rainbow;
    if (ID == Const::Ice) return Const::Anim_Ice_Break;
    return 0;
}

// Only forgets the pieces, it does not give them back: DeactiveBubble must move them out first, or
// nothing would release them. The links and the chain are emptied on this side only; neighbours
// drop theirs in DisconnectBubble.
void Bubble::Reset() {
    isVisited = isAddedToContainer = markedToKill = isInSpecialList = false;
    isBounced = isForceKill = falling = isMoving = animStarted = false;
    ShowingPart = nullptr;
    AccessoryPart = nullptr;
    touchedBubble = nullptr;
    _positionX = _positionY = KillID = color = dataValue = -1;
    ID = subID = effectID = 0;
    velocity = {};
    dieDelayCount = 0;
    linkedBubbles.clear();
    ChainList.clear();
}
