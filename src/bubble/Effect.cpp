/*
 * Places and times the pictures of pops and element shots. A pooled piece is put at a grid cell or
 * world position, started at once or after a delay, then usually handed to HiddenEffect, which
 * switches it off and clears its in-use mark so the pool can give it out again. Vines, the light
 * hit and the combo burst bypass the pool and are reused through lists or kept references. Pool,
 * board and templates are looked up in LevelContext when needed, and nothing is shown when one is
 * absent. Delayed work holds checked references, because an object may be destroyed during the
 * wait.
 */
#include "bubble/Effect.hpp"

#include <array>

#include "board/BubbleBoard.hpp"
#include "bubble/Bubble.hpp"
#include "bubble/BubbleTemplateManager.hpp"
#include "bubble/MSprite.hpp"
#include "bubble/PoolingManager.hpp"
#include "bubble/ShowTimes.hpp"
#include "level/LevelContext.hpp"
#include "leveldata/Const.hpp"
#include "platform/Animation.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Sprite.hpp"

namespace {
// Fire, sun and water are states of this one pooled animation, so a piece taken for a flame may
// last have been a water drop.
constexpr int kElementCell = 1;  // the pooled animation with the element states
constexpr float kRingStep = Const::delay_to_next_fire_explosion;
constexpr float kSunStep = Const::delay_to_next_sun_explosion;
constexpr float kWaterStep = 0.15f;

struct RingCell {
    int x, y, angle;
};

// The cell (ring 0), its six neighbours (ring 1) and the twelve cells two
// steps away (ring 2), each with the angle that points away from the centre
// (0 up, 90 left, -90 right, 180 down).
std::array<RingCell, 19> HexRings(int x, int y) {
    // Odd rows sit half a cell further right, so the two neighbours above or below depend on the
    // row's parity: for (5, 4) they are columns 4 and 5, for (5, 5) columns 5 and 6.
    const int Lx = (y & 1) ? x : x - 1;
    const int Rx = Lx + 1;
    // The order matters: kRingStart cuts this list by position, so a cell moved between groups
    // changes its ring and its delay. The cells are not clipped to the board, so near an edge some
    // have negative or too large indices.
    return {{{x, y, 0},
             {x - 1, y, 90},
             {Lx, y + 1, 0},
             {Rx, y + 1, 0},
             {x + 1, y, -90},
             {Rx, y - 1, 180},
             {Lx, y - 1, 180},
             {x - 2, y, 90},
             {Lx - 1, y + 1, 40},
             {x - 1, y + 2, 20},
             {x, y + 2, 0},
             {x + 1, y + 2, -20},
             {Rx + 1, y + 1, -40},
             {x + 2, y, -90},
             {Rx + 1, y - 1, 230},
             {x + 1, y - 2, 210},
             {x, y - 2, 180},
             {x - 1, y - 2, 150},
             {Lx - 1, y - 1, 130}}};
}
constexpr size_t kRingStart[4] = {0, 1, 7, 19};  // ring r spans [kRingStart[r], kRingStart[r + 1])

// Clearing the mark is what returns a copy to its pool; a piece without an MSprite is only hidden.
void FreeForReuse(hp::GameObject* piece) {
    piece->SetActive(false);
    if (auto* mark = piece->GetComponent<MSprite>()) mark->isInUsed = false;
}

hp::GameObject* HolderOf(hp::Transform* node) {
    return node ? node->gameObject() : nullptr;
}
}  // namespace

void Effect::Awake() {
    LevelContext::Of(*this).effect = this;
}

void Effect::OnDestroy() {
    LevelContext& level = LevelContext::Of(*this);
    if (level.effect == this) level.effect = nullptr;
}

PoolingManager* Effect::pool() const {
    return LevelContext::Of(*this).pool;
}

BubbleBoard* Effect::board() const {
    return LevelContext::Of(*this).board;
}

void Effect::BuildDefaultLeafTemplates(hp::GameObject* root) {
    if (!root) {
        root = scene().CreateObject("EffectTemplates");
        root->SetActive(false);
    }
    LeafTemplates.clear();
    for (const char* picture : {"vine/green", "vine/red"}) {
        hp::GameObject* vine = scene().CreateObject(picture, root);
        auto* sr = vine->AddComponent<hp::SpriteRenderer>();
        sr->sprite = picture;
        sr->size = {0.5f, 0.9f};
        sr->sortingOrder = 3;
        // The push order fixes the slots: green lands in 0 and red in 1, which is how
        // KillLeafBubble picks them.
        LeafTemplates.push_back(vine);
    }
}

// ------------------------------------------------------------ piece helpers

hp::GameObject* Effect::BoardObject() const {
    BubbleBoard* b = board();
    return b ? b->gameObject() : nullptr;
}

bool Effect::CellPosition(int x, int y, hp::Vec3& out) const {
    BubbleBoard* b = board();
    if (!b) return false;
    out = b->IndexToPosition(x, y);
    return true;
}

hp::GameObject* Effect::TakeCellPiece(int animID, int x, int y, hp::Transform* parent) {
    hp::Vec3 cell;
    // The position is worked out before the pool is asked, so without a board no piece is taken
    // and left unused.
    if (!pool() || !CellPosition(x, y, cell)) return nullptr;
    hp::GameObject* piece = pool()->GetAnimationByID(animID);
    if (!piece) return nullptr;
    piece->SetParent(HolderOf(parent), false);
    // The cell is a local position, so the piece moves with its parent. The caller must still
    // arrange for the piece to be freed, through HideLater or PlayAfter.
    piece->transform.localPosition = cell;
    return piece;
}

void Effect::HideLater(hp::GameObject* piece, float waitTime) {
    StartSequence(HiddenEffect(0, piece, waitTime));
}

void Effect::PlayAfter(hp::GameObject* piece, float delay, const char* state, float showTime) {
    // Nothing shows before the piece's own moment.
    if (auto* animator = piece->GetComponent<hp::Animator>()) animator->SetEnabled(false);
    // Wipes the picture left from the last use; the animator is off and would not replace it until
    // the delay ends.
    if (auto* sr = piece->GetComponent<hp::SpriteRenderer>()) sr->sprite.clear();
    hp::Ref<Effect> self(this);
    hp::Ref<hp::GameObject> ref(piece);
    // The callback keeps the bare state pointer, not a copy of the text, so callers must pass a
    // string that outlives the delay, such as a literal.
    engine().tweens.DelayedCall(delay, [self, ref, state, showTime] {
        Effect* fx = self.get();
        hp::GameObject* p = ref.get();
        if (!fx || !p) return;
        if (auto* animator = p->GetComponent<hp::Animator>()) {
            animator->SetEnabled(true);
            animator->Play(state);
        }
        // The show time counts from the moment the state starts, so the piece is held for the
        // delay plus the show time.
        fx->HideLater(p, showTime);
    });
}

hp::Task Effect::HiddenEffect(int, hp::GameObject* obj, float waitTime) {
    // The reference is made before the wait because the raw pointer may dangle once the sequence
    // resumes.
    hp::Ref<hp::GameObject> ref(obj);
    co_await hp::WaitSeconds{waitTime};
    if (hp::GameObject* o = ref.get()) FreeForReuse(o);
}

hp::Task Effect::DisableObject(hp::GameObject* obj, float time) {
    // Unlike HiddenEffect, a null object ends the sequence at once, without waiting.
    if (!obj) co_return;
    hp::Ref<hp::GameObject> ref(obj);
    co_await hp::WaitSeconds{time};
    if (hp::GameObject* o = ref.get()) FreeForReuse(o);
}

// --------------------------------------------------------------------- fire

void Effect::CreateFireBall(int x, int y, int angle, hp::Transform* parent, float delay) {
    hp::GameObject* ball = TakeCellPiece(kElementCell, x, y, parent);
    if (!ball) return;
    if (auto* sr = ball->GetComponent<hp::SpriteRenderer>()) sr->sortingOrder = 2;
    // The flame is turned to point away from the blast; straight up is 0 and positive angles turn
    // left.
    ball->transform.setEulerAngles({0, 0, static_cast<float>(angle)});
    // Water drops use the same pooled animation and set the level's bubble scale on it, so the
    // scale is put back here.
    ball->transform.localScale = {1, 1, 1};
    PlayAfter(ball, delay, "FireActive", ShowTimes::Fire);
}

// Spreads 1, 6 and 12 pieces outwards: the centre has no delay, ring 1 waits one kRingStep and
// ring 2 waits two.
void Effect::FireRings(int x, int y, hp::Transform* parent, bool explosions) {
    const auto cells = HexRings(x, y);
    for (int ring = 0; ring < 3; ++ring)
        for (size_t i = kRingStart[ring]; i < kRingStart[ring + 1]; ++i) {
            const float delay = kRingStep * static_cast<float>(ring);
            // The two kinds differ in when they take a piece: a fire ball holds its piece, blank,
            // from now on, while an explosion asks the pool only when its delay ends.
            if (explosions)
                CreateFireExplosion(cells[i].x, cells[i].y, parent, delay);
            else
                CreateFireBall(cells[i].x, cells[i].y, cells[i].angle, parent, delay);
        }
}

void Effect::ActiveFire(int x, int y, hp::Transform* parent) {
    FireRings(x, y, parent, false);
}

void Effect::ActiveFireExplosion(int x, int y, hp::Transform* parent) {
    FireRings(x, y, parent, true);
}

void Effect::ActiveFireCombineEffect(hp::Transform* m_transform, int fromColumn, int toColumn,
                                     int fromRow, int toRow) {
    // The flames hang under the parent of the given node, not under the node itself.
    hp::Transform* parent = m_transform ? m_transform->parent() : nullptr;
    const bool leftwards = toColumn < fromColumn;
    const int step = leftwards ? -1 : 1;
    // 90 points left, and 270 is the same direction as -90, right.
    const int angle = leftwards ? 90 : 270;
    // Runs column by column in either direction, both ends included. From 5 to 2 the step is -1
    // and the loop stops at 1, so columns 5, 4, 3 and 2 burn after 0, 1, 2 and 3 steps. Rows only
    // count upwards, so fromRow above toRow shows nothing.
    for (int col = fromColumn, k = 0; col != toColumn + step; col += step, ++k)
        for (int row = fromRow; row <= toRow; ++row)
            CreateFireBall(col, row, angle, parent, kRingStep * static_cast<float>(k));
}

void Effect::CreateFireExplosion(int x, int y, hp::Transform* parent, float delay) {
    hp::Ref<Effect> self(this);
    hp::Ref<hp::GameObject> holder(HolderOf(parent));
    // Tells "no parent was asked for" from "the parent was destroyed during the delay". Without
    // it, a lost parent would look like none, and the piece would appear outside the board with
    // cell coordinates as its place.
    const bool hasParent = parent != nullptr;
    engine().tweens.DelayedCall(delay, [self, holder, hasParent, x, y] {
        Effect* fx = self.get();
        hp::GameObject* h = holder.get();
        if (!fx || (hasParent && !h)) return;
        if (hp::GameObject* piece =
                fx->TakeCellPiece(Const::Anim_Fire_Explosion, x, y, h ? &h->transform : nullptr))
            fx->HideLater(piece, ShowTimes::Fire);
    });
}

// ---------------------------------------------------------------------- sun

void Effect::CreateEarthBall(int x, int y, hp::Transform* parent, int type) {
    hp::Vec3 cell;
    if (!CellPosition(x, y, cell)) return;
    // The wave runs only across the board's width.
    if (type == 3 && (cell.x < 0 || cell.x > 12 * LevelContext::Of(*this).BUBBLE_RADIUS)) return;
    hp::GameObject* ball = TakeCellPiece(kElementCell, x, y, parent);
    if (!ball) return;
    if (auto* sr = ball->GetComponent<hp::SpriteRenderer>()) sr->sortingOrder = 2;
    // A fire ball may have left this pooled animation turned, so the rotation is cleared.
    ball->transform.setEulerAngles({});
    if (auto* animator = ball->GetComponent<hp::Animator>()) {
        animator->SetEnabled(true);
        animator->Play(type == 3 ? "SunExplore" : "EarthActive");
    }
    // Sun pieces start at once; the delays of the wave come from ActiveEarthRun's waits.
    HideLater(ball, ShowTimes::Sun);
}

void Effect::ActiveEarth(int x, int y, hp::Transform* parent) {
    const auto cells = HexRings(x, y);
    // Stops before kRingStart[2], which is 7: the centre and its six neighbours, all in the same
    // frame.
    for (size_t i = kRingStart[0]; i < kRingStart[2]; ++i)
        CreateEarthBall(cells[i].x, cells[i].y, parent, 1);
}

void Effect::ActiveEarthFire(int x, int y, hp::Transform* parent) {
    // All 19 cells at once; type 2 plays the same state as type 1.
    for (const RingCell& c : HexRings(x, y)) CreateEarthBall(c.x, c.y, parent, 2);
}

// Shows the light hit, then rings 0 to 2, then bands moving left and right, pausing kSunStep after
// each of these 12 stages. It is a sequence, so the caller has to start or await it.
hp::Task Effect::ActiveEarthRun(int x, int y, hp::Transform* parent) {
    // The board may not outlive the wave's waits: reach it through a reference.
    hp::Ref<hp::GameObject> holder(HolderOf(parent));
    const bool hasParent = parent != nullptr;
    // Looks the parent up again on each call. After the first wait the raw parent pointer must not
    // be used, since the board may be gone.
    auto node = [&]() -> hp::Transform* {
        hp::GameObject* h = holder.get();
        return h ? &h->transform : nullptr;
    };

    hp::Vec3 cell;
    BubbleTemplateManager* templates = LevelContext::Of(*this).templates;
    // Made on the first run and kept for later ones; if the kept object was destroyed, the
    // reference is empty and a new one is made. Without a template the light is missing but the
    // wave's timing is unchanged.
    if (!CombineFirstEffect && templates && templates->lighthit)
        CombineFirstEffect = scene().Instantiate(*templates->lighthit);
    if (hp::GameObject* light = CombineFirstEffect.get(); light && CellPosition(x, y, cell)) {
        light->SetParent(HolderOf(parent), false);
        light->transform.localPosition = cell;
        light->SetActive(true);
    }
    co_await hp::WaitSeconds{Const::delay_to_complete_first_effect_combine3};
    if (hp::GameObject* light = CombineFirstEffect.get()) light->SetActive(false);
    // Ends the wave when its board is gone; going on would pass a null parent and put pieces
    // outside it. The same test follows each later wait.
    if (hasParent && !node()) co_return;

    const auto rings = HexRings(x, y);
    for (int ring = 0; ring < 3; ++ring) {
        for (size_t i = kRingStart[ring]; i < kRingStart[ring + 1]; ++i)
            CreateEarthBall(rings[i].x, rings[i].y, node(), 3);
        co_await hp::WaitSeconds{kSunStep};
        if (hasParent && !node()) co_return;
    }

    // Outwards one column per step, seven rows high (y - 3 to y + 3).
    const int p = y & 1;
    const int Lx = p ? x : x - 1;
    const int Rx = Lx + 1;
    // Starts at 3 because the rings already covered distances 0 to 2.
    for (int i = 3; i <= 11; ++i) {
        // Seven cells on the left front, then seven on the right. For x 5, y 4 and i 3, the left
        // ones are (2, 4), (2, 5), (3, 6), (3, 7), (3, 1), (3, 2) and (2, 3), and the right front
        // begins at (8, 4). Fronts running over the sides are cut by CreateEarthBall's width test.
        const std::array<std::array<int, 2>, 14> band{{{x - i, y},
                                                       {x + p - i, y + 1},
                                                       {x - i + 1, y + 2},
                                                       {x + p - i + 1, y + 3},
                                                       {x + p - i + 1, y - 3},
                                                       {x - i + 1, y - 2},
                                                       {x + p - i, y - 1},
                                                       {x + i, y},
                                                       {x + i - 1 + p, y + 1},
                                                       {x + i - 1, y + 2},
                                                       {x + i - 2 + p, y + 3},
                                                       {x + i - 2 + p, y - 3},
                                                       {x + i - 1, y - 2},
                                                       {x + i - 1 + p, y - 1}}};
        for (const auto& c : band) CreateEarthBall(c[0], c[1], node(), 3);
        // The rings reach only two rows up and down, so in rows y - 3 and y + 3 the first band
        // leaves a gap. For x 5 and y 4, row 7 has columns 3 and 6 from the band, and Lx 4 and Rx
        // 5 fill the middle.
        if (i == 3) {
            // The corners of the band that ring 2 leaves out.
            for (const auto& c : {std::array<int, 2>{Lx, y + 3}, std::array<int, 2>{Rx, y + 3},
                                  std::array<int, 2>{Rx, y - 3}, std::array<int, 2>{Lx, y - 3}})
                CreateEarthBall(c[0], c[1], node(), 3);
        }
        co_await hp::WaitSeconds{kSunStep};
        if (hasParent && !node()) co_return;
    }
}

// -------------------------------------------------------------------- water

void Effect::ActiveWaterCombineEffect(hp::Transform* m_transform, int fromCol, int toCol,
                                      int fromRow, int toRow, int type) {
    // Equal columns count as rightwards and give a single column.
    const int step = toCol < fromCol ? -1 : 1;
    const float s = LevelContext::Of(*this).BUBBLE_SCALE;
    for (int col = fromCol, k = 0; col != toCol + step; col += step, ++k)
        for (int row = fromRow; row <= toRow; ++row) {
            // Drops hang under the given node itself, whereas the fire band uses that node's
            // parent.
            hp::GameObject* drop = TakeCellPiece(kElementCell, col, row, m_transform);
            if (!drop) continue;
            drop->transform.localScale = {s, s, 1};
            // Each column starts 0.15 s after the one before, so the third column waits 0.3 s; all
            // rows of a column start together.
            PlayAfter(drop, kWaterStep * static_cast<float>(k),
                      type != 0 ? "WaterExplore" : "WaterActive", ShowTimes::Water);
        }
}

void Effect::ActiveBlueTrail(hp::Transform* m_transform, int fromCol, int dx, int fromRow,
                             int toRow, int) {
    if (!pool()) return;
    // Trails live in world space, so the node's position is added to the cell by hand. Its
    // rotation and scale are not applied to the cell.
    const hp::Vec3 origin = m_transform ? m_transform->position() : hp::Vec3{};
    const float s = LevelContext::Of(*this).BUBBLE_SCALE;
    for (int row = fromRow; row <= toRow; ++row) {
        hp::Vec3 cell;
        // Leaves the whole loop, because the position fails only for lack of a board, which holds
        // for the other rows too.
        if (!CellPosition(fromCol, row, cell)) return;
        hp::GameObject* trail = pool()->GetAnimationByID(Const::Anim_Blue_trail);
        if (!trail) return;
        // Detached from any earlier parent, so a moving board does not drag the trail along.
        trail->SetParent(nullptr, true);
        const hp::Vec3 start = origin + cell;
        trail->transform.setPosition(start);
        trail->transform.localScale = {s, s, 1};
        hp::Ref<Effect> self(this);
        hp::Ref<hp::GameObject> ref(trail);
        // Slides the trail sideways by dx world units, not columns.
        engine()
            .tweens
            .Move(trail, start + hp::Vec3{static_cast<float>(dx), 0, 0},
                  Const::delay_to_complete_trail)
            .OnComplete([self, ref] {
                // The hide wait begins when the slide ends, so a trail is held for twice
                // delay_to_complete_trail: once moving, once standing.
                if (Effect* fx = self.get())
                    if (hp::GameObject* t = ref.get())
                        fx->HideLater(t, Const::delay_to_complete_trail);
            });
    }
}

// -------------------------------------------------------------------- vines

void Effect::KillLeafBubble(int max, int type, int x, int y) {
    hp::GameObject* templ = nullptr;
    const size_t slot = type == 1 ? 1 : 0;
    // With no template in the slot, templ stays null and CreateVine can then only reuse a vine it
    // already has.
    if (slot < LeafTemplates.size()) templ = LeafTemplates[slot];
    hp::GameObject* board = BoardObject();
    hp::Transform* parent = board ? &board->transform : nullptr;
    auto vineAt = [&](int cx) {
        hp::Vec3 cell;
        if (CellPosition(cx, y, cell)) CreateVine(type, cell, templ, VINE_TIME, parent);
    };
    // max chooses the width: 3 covers the cell and one on each side, 11 covers columns 0 to 10
    // whatever x is, and other values give one vine. The width of 3 is not clipped, so x 0 also
    // places a vine at column -1.
    if (max == 3) {
        for (int cx = x - 1; cx <= x + 1; ++cx) vineAt(cx);
    } else if (max == 11) {
        for (int cx = 0; cx <= 10; ++cx) vineAt(cx);
    } else {
        vineAt(x);
    }
}

void Effect::CreateVine(int type, hp::Vec3 pos, hp::GameObject* templ, float,
                        hp::Transform* parent) {
    std::vector<hp::GameObject*>& trees = type == 1 ? RedTrees : GreenTrees;
    hp::GameObject* vine = nullptr;
    // An inactive vine counts as free. The list grows only when none is free, so bursts that do
    // not overlap keep reusing the same objects.
    for (hp::GameObject* t : trees)
        if (t && !t->activeSelf() && !t->isDestroyed()) {
            vine = t;
            break;
        }
    if (!vine) {
        if (!templ) return;
        vine = scene().Instantiate(*templ);
        trees.push_back(vine);
    }
    vine->SetActive(true);
    // pos is read as local to the parent when there is one and as a world position otherwise, so
    // callers must pass the matching kind.
    if (parent) {
        vine->SetParent(parent->gameObject(), false);
        vine->transform.localPosition = pos;
    } else {
        vine->transform.setPosition(pos);
    }
    hp::Ref<hp::GameObject> ref(vine);
    // Switching the vine off is also what frees it for the search above. The callback needs only
    // the vine, so it works even if this component is gone.
    engine().tweens.DelayedCall(VINE_TIME, [ref] {
        if (hp::GameObject* v = ref.get()) v->SetActive(false);
    });
}

void Effect::CreateGreenExplosion(int x, int y, float delay) {
    hp::Ref<Effect> self(this);
    engine().tweens.DelayedCall(delay, [self, x, y] {
        Effect* fx = self.get();
        if (!fx) return;
        // The board is looked up when the delay ends, so the burst hangs under the board of that
        // moment.
        hp::GameObject* board = fx->BoardObject();
        if (hp::GameObject* piece = fx->TakeCellPiece(Const::Anim_Green_Explosion, x, y,
                                                      board ? &board->transform : nullptr))
            fx->HideLater(piece, Const::delay_to_complete_green_explosion);
    });
}

// Unlike the other overload, this one uses no vine objects: it sends seven green bursts up one
// column, rows rootY to rootY + 6, each one step later than the last.
void Effect::CreateVine(int rootX, int rootY) {
    for (int i = 0; i <= 6; ++i)
        CreateGreenExplosion(rootX, rootY + i,
                             Const::delay_to_next_green_explosion * static_cast<float>(i));
}

// -------------------------------------------------------- single animations

void Effect::CreateBubbleExplosion(hp::Vec3 pos, int AnimID) {
    hp::GameObject* piece = pool() ? pool()->GetAnimationByID(AnimID) : nullptr;
    if (!piece) return;
    piece->SetParent(nullptr,
                     true);  // a world piece: it must not ride on a board it once hung under
    piece->transform.setPosition(pos);
    // The hold time depends on the animation, so an identifier passed here needs a fitting time
    // from getDelayTime.
    HideLater(piece, Const::getDelayTime(AnimID));
}

void Effect::CreateIceBreak(hp::Vec3 pos) {
    CreateBubbleExplosion(pos, Const::Anim_Ice_Break);
}

void Effect::CreateCloutBreak(hp::Vec3 pos) {
    CreateBubbleExplosion(pos, Const::Anim_Cloud_Break);
}

void Effect::CreateComboEffect(hp::Vec3 pos) {
    BubbleTemplateManager* templates = LevelContext::Of(*this).templates;
    // One burst object serves all combos; it is created on first use, or again if it was
    // destroyed.
    if (!comboEffect && templates && templates->ComboEffect)
        comboEffect = scene().Instantiate(*templates->ComboEffect, pos, {});
    hp::GameObject* combo = comboEffect.get();
    if (!combo) return;
    combo->SetActive(true);
    // Needed on reuse, when the object still stands where the last combo was; a new call moves it,
    // so two bursts never show at once.
    combo->transform.setPosition(pos);
    hp::Ref<hp::GameObject> ref(combo);
    engine().tweens.DelayedCall(Const::delay_to_complete_first_effect_combine4, [ref] {
        if (hp::GameObject* c = ref.get()) c->SetActive(false);
    });
}

void Effect::CreateWinFirework() {
    hp::GameObject* piece =
        pool() ? pool()->GetAnimationByID(Const::Anim_Bubble_Win_Firework) : nullptr;
    if (!piece) return;
    // Placed in the world, independent of the board's position.
    piece->SetParent(nullptr, true);
    piece->transform.setPosition({2, -5, 0});
}
