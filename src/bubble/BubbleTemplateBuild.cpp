// The default templates, built in code while there is no scene editor: every
// slot of the catalogue as an inactive object tree with placeholder art.
#include <iterator>
#include <string>

#include "board/CannonBubbleManager.hpp"
#include "bubble/Bubble.hpp"
#include "bubble/BubbleTemplateManager.hpp"
#include "bubble/MSprite.hpp"
#include "bubble/MovingQueue.hpp"
#include "bubble/ShowTimes.hpp"
#include "leveldata/BubbleKinds.hpp"
#include "leveldata/Const.hpp"
#include "platform/Animation.hpp"
#include "platform/GameObject.hpp"
#include "platform/Physics.hpp"
#include "platform/Scene.hpp"
#include "platform/Sprite.hpp"

namespace {
constexpr hp::Vec2 kBubbleSize{0.6f, 0.6f};  // one bubble at scale 1 (BUBBLE_SCALE = R / 0.6)
constexpr hp::Vec2 kFigureSize{0.42f, 0.42f};
constexpr hp::Vec2 kEffectSize{0.8f, 0.8f};
constexpr int kBubbleLayer = 1;  // the aiming areas use layer 0

hp::SpriteRenderer* AddSprite(hp::GameObject* obj, const std::string& picture, hp::Vec2 size,
                              int sortingOrder = 0) {
    auto* sr = obj->AddComponent<hp::SpriteRenderer>();
    sr->sprite = picture;
    sr->size = size;
    sr->sortingOrder = sortingOrder;
    return sr;
}

// The new object goes into root's own scene as its child. Root need not be the templates root: the
// smoke cloud and the popups hang their parts below themselves this way.
hp::GameObject* MakeSprite(hp::GameObject* root, const std::string& name,
                           const std::string& picture, hp::Vec2 size = kBubbleSize,
                           int sortingOrder = 0) {
    hp::GameObject* obj = root->scene()->CreateObject(name, root);
    AddSprite(obj, picture, size, sortingOrder);
    return obj;
}

hp::GameObject* MakePooledSprite(hp::GameObject* root, const std::string& name,
                                 const std::string& picture) {
    hp::GameObject* obj = MakeSprite(root, name, picture);
    obj->AddComponent<MSprite>();
    return obj;
}

// A clip that shows its pictures in turn and fades out over its last third.
hp::AnimationClip FlashClip(const std::string& name, std::vector<std::string> pictures,
                            float length, bool loop = false) {
    hp::AnimationClip clip;
    clip.name = name;
    clip.length = length;
    clip.loop = loop;
    // Each picture gets an equal share of the clip: two pictures over 1.2 s start at 0 and 0.6 s,
    // while a single one starts at 0 and stays.
    const float step = length / static_cast<float>(pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i)
        clip.sprites.push_back({step * static_cast<float>(i), std::move(pictures[i])});
    clip.alpha = {{0, 1}, {length * 0.66f, 1}, {length, 0}};
    return clip;
}

hp::GameObject* MakeParticles(hp::GameObject* root, const std::string& name,
                              const std::string& picture, hp::Color color, int count) {
    hp::GameObject* obj = root->scene()->CreateObject(name, root);
    auto* ps = obj->AddComponent<hp::ParticleSystem>();
    ps->sprite = picture;
    ps->color = color;
    ps->burstCount = count;
    return obj;
}

// Names and tints are matched by index, so both arrays must keep the same colour order;
// BuildEffectTemplates reads them side by side.
const char* const kLanternColours[4] = {"blue", "red", "yellow", "green"};
constexpr hp::Color kLanternTints[4] = {
    {0.3f, 0.6f, 1, 1}, {1, 0.35f, 0.3f, 1}, {1, 0.85f, 0.2f, 1}, {0.35f, 0.9f, 0.35f, 1}};
}  // namespace

void BubbleTemplateManager::BuildDefaultTemplates() {
    hp::Scene& s = scene();
    templatesRoot = s.CreateObject("Templates");
    templatesRoot->SetActive(false);  // copies come out active, templates never run
    // This call comes before BuildSpecialTemplates, which adds components to the bumper, question,
    // smoke and cannon templates found here.
    BuildBubbleTemplates(templatesRoot);
    BuildSpecialTemplates(templatesRoot);
    BuildFigureTemplates(templatesRoot);
    BuildEffectTemplates(templatesRoot);
}

// Builds the plain bubble body, which has physics but no picture, then one visual per catalogue
// template name, and last points the named slots and lists at those visuals. The slots hold the
// same objects as kindTemplates_, not copies, so a change through one shows in the others.
void BubbleTemplateManager::BuildBubbleTemplates(hp::GameObject* root) {
    BubbleTemplate = scene().CreateObject("Bubble", root);
    auto* bubble = BubbleTemplate->AddComponent<Bubble>();
    bubble->movingQueue = BubbleTemplate->AddComponent<MovingQueue>();
    BubbleTemplate->AddComponent<hp::Rigidbody2D>()->SetKinematic(true);
    auto* collider = BubbleTemplate->AddComponent<hp::CircleCollider2D>();
    // Half of kBubbleSize, so the collider fits the bubble's picture at scale 1.
    collider->radius = 0.3f;
    collider->layer = kBubbleLayer;
    bubble->rigid = BubbleTemplate->GetComponent<hp::Rigidbody2D>();

    // One main visual a kind's row names; rows naming one template share it.
    kindTemplates_.assign(std::size(leveldata::kBubbleKinds), nullptr);
    // kindTemplates_ runs parallel to kBubbleKinds: entry i belongs to row i. A row without a
    // template name or picture keeps its null entry, so that later rows don't shift.
    for (size_t i = 0; i < kindTemplates_.size(); ++i) {
        const leveldata::BubbleKind& kind = leveldata::kBubbleKinds[i];
        if (!kind.templateName || !kind.picture) continue;
        // Looks for an earlier row with the same template name and stops at the first hit. If rows
        // 2 and 5 share a name, row 5 takes row 2's object, and row 5's own picture and pooled
        // flag go unused.
        for (size_t j = 0; j < i && !kindTemplates_[i]; ++j)
            if (kindTemplates_[j] && kindTemplates_[j]->name == kind.templateName)
                kindTemplates_[i] = kindTemplates_[j];
        if (!kindTemplates_[i])
            kindTemplates_[i] = kind.pooled
                                    ? MakePooledSprite(root, kind.templateName, kind.picture)
                                    : MakeSprite(root, kind.templateName, kind.picture);
    }
    // Goes from a kind's id to its row and from there to the template. The row is used as an index
    // without a range check, so the id needs a row in the catalogue; a row without a visual gives
    // null.
    auto slot = [this](int id) { return kindTemplates_[leveldata::KindRow(id)]; };

    NormalBubbleTemplates.clear();
    // The position in this list is not the id: 0 to 3 match, but id 69 sits at index 4 and id 70
    // at index 5.
    for (int id : {0, 1, 2, 3, 69, 70}) NormalBubbleTemplates.push_back(slot(id));
    fireTemplate = slot(Const::FireBall);
    waterTemplate = slot(Const::WaterBall);
    leafTemplate = slot(Const::LeafBall);
    sunTemplate = slot(Const::SunBall);
    metalTemplate = slot(Const::Metal);
    iceTemplate = slot(Const::Ice);
    spikeTemplate = slot(Const::Spike);
    TransparentTemplate = slot(Const::Transparent);
    DeathTemplate = slot(Const::Death);
    CloudTemplate = slot(Const::Cloud);
    rainbowTemplate = slot(9);
    dragonEgg = slot(Const::Plus);
    giftTemplate = slot(Const::Gift65);
    LanternDrain = slot(Const::LanternDrain);
    // The lists are emptied first, so building again replaces the entries instead of adding to
    // them.
    BumperTemplates.clear();
    LocksTemplate.clear();
    ChainsTemplate.clear();
    // The lists follow the order of the catalogue rows, with one entry per matching row.
    // Reordering the catalogue therefore changes which template an index gives.
    for (size_t i = 0; i < kindTemplates_.size(); ++i) {
        const int id = leveldata::kBubbleKinds[i].id;
        if (Const::isBumper(id)) BumperTemplates.push_back(kindTemplates_[i]);
        if (Const::isLock(id)) LocksTemplate.push_back(kindTemplates_[i]);
        if (Const::isChain(id)) ChainsTemplate.push_back(kindTemplates_[i]);
    }
    Question = slot(Const::Question);
    smokeTemplate = slot(Const::Smoke72);
    cannonTemplate = slot(Const::Cannon78);
}

// The root is not needed, since the parts added here go onto templates that BuildBubbleTemplates
// has already made. Those pointers are used without a null test, so their catalogue rows must have
// a template name and a picture.
void BubbleTemplateManager::BuildSpecialTemplates(hp::GameObject*) {
    hp::Scene& s = scene();
    for (hp::GameObject* bumper : BumperTemplates) {
        // The bar is a shape the aim guide can meet; it lives with the bubbles.
        auto* bar = bumper->AddComponent<hp::CircleCollider2D>();
        bar->radius = 0.3f;
        bar->layer = kBubbleLayer;
    }

    auto* fade = Question->AddComponent<hp::Animator>();
    hp::AnimationClip fadeClip;
    fadeClip.name = "Fade";
    fadeClip.length = 1.3f;
    // Down to 0.15 within 0.5 s, then a slower 0.8 s back to full. It ends on the alpha it began
    // with, so a repeat shows no jump.
    fadeClip.alpha = {{0, 1}, {0.5f, 0.15f}, {fadeClip.length, 1}};
    fade->AddClip(std::move(fadeClip));
    // Left off in the template, so a fresh copy doesn't fade until its animator is enabled.
    fade->SetEnabled(false);

    // The smoke bubble: its first child is the cloud, which toggles.
    hp::GameObject* cloud = s.CreateObject("SmokeCloud", smokeTemplate);
    cloud->transform.localPosition = {0, 0, -0.1f};
    MakeSprite(cloud, "Puff", "bubble/smoke_cloud", {0.7f, 0.7f}, 1);
    auto* skeleton = cloud->AddComponent<hp::SkeletonAnimation>();
    // Wraps one scale track and one alpha track as an animation with a single part. Animation and
    // clip get the same length.
    auto puffAnimation = [](const std::string& name, float length,
                            std::vector<hp::AnimationClip::VecKey> scale,
                            std::vector<hp::AnimationClip::FloatKey> alpha) {
        hp::CharacterAnimation a;
        a.name = name;
        a.length = length;
        hp::AnimationClip clip;
        clip.length = length;
        clip.scale = std::move(scale);
        clip.alpha = std::move(alpha);
        // The part is named after the child made above; rename one and the other must follow.
        a.parts.push_back({"Puff", std::move(clip)});
        return a;
    };
    // The resting loop: it swells by 6% at 1 s and is back at scale 1 at 2 s, so the end meets the
    // beginning. The single alpha key holds the cloud opaque.
    skeleton->AddAnimation(puffAnimation(
        "smoke_bubble", 2.0f, {{0, {1, 1, 1}}, {1, {1.06f, 1.06f, 1}}, {2, {1, 1, 1}}}, {{0, 1}}));
    // Grows from 0.3 to full size, where the resting loop begins. The alpha is full at 0.6 s, a
    // time that doesn't follow SmokeAppear if that is changed.
    skeleton->AddAnimation(puffAnimation(
        "smoke_bubble2", ShowTimes::SmokeAppear,
        {{0, {0.3f, 0.3f, 1}}, {ShowTimes::SmokeAppear, {1, 1, 1}}}, {{0, 0}, {0.6f, 1}}));
    // Starts at the resting scale and opacity, then spreads to 1.4 while it thins out; both tracks
    // end together at SmokeFadeOut.
    skeleton->AddAnimation(
        puffAnimation("smoke_bubble_fade_out", ShowTimes::SmokeFadeOut,
                      {{0, {1, 1, 1}}, {ShowTimes::SmokeFadeOut, {1.4f, 1.4f, 1}}},
                      {{0, 1}, {ShowTimes::SmokeFadeOut, 0}}));

    auto* shot = cannonTemplate->AddComponent<hp::Animator>();
    hp::AnimationClip shotClip;
    shotClip.name = "CannonShot";
    shotClip.length = 0.3f;
    // A squash, wider and flatter at 0.1 s, that returns to the normal scale by the end so the
    // cannon keeps its shape after the shot.
    shotClip.scale = {{0, {1, 1, 1}}, {0.1f, {1.15f, 0.85f, 1}}, {shotClip.length, {1, 1, 1}}};
    shot->AddClip(std::move(shotClip));
    shot->SetEnabled(false);
    cannonTemplate->AddComponent<CannonBubbleManager>()->anim = shot;
}

void BubbleTemplateManager::BuildFigureTemplates(hp::GameObject* root) {
    figureTemplates_.clear();
    // Unlike the bubble kinds, each row gets its own object even if names repeat, so the list
    // index equals the figure's row, as the lookup below needs.
    for (const leveldata::FigureKind& figure : leveldata::kFigureKinds) {
        // The baby shows larger than the other figures.
        const hp::Vec2 size = figure.id == Const::Baby ? hp::Vec2{0.5f, 0.5f} : kFigureSize;
        figureTemplates_.push_back(MakeSprite(root, figure.templateName, figure.picture, size, 1));
    }
    auto figure = [this](int id) { return figureTemplates_[leveldata::FigureRow(id)]; };
    DogTemplate = figure(Const::Badboon);
    // The same id also picks dragonEgg from the bubble catalogue; this one comes from the figure
    // catalogue and is a separate object.
    PlusTemplate = figure(Const::Plus);
    KidTemplate = figure(Const::Baby);
    LanternFill = figure(Const::LanternFill);
    BottleTemplates.clear();
    // Codes count from 1 but the list from 0: code 1 is at index 0 and code 16 at index 15. The
    // code is also the picture's file name.
    for (int code = 1; code <= 16; ++code) {
        const std::string n = std::to_string(code);
        BottleTemplates.push_back(
            MakeSprite(root, "Bottle" + n, "effect/bottle/" + n, kBubbleSize, 1));
    }
}

void BubbleTemplateManager::BuildEffectTemplates(hp::GameObject* root) {
    // By animation identifier: pop, element cell, ice break, cloud break,
    // rainbow pop, blue trail / firework, chain break / fire explosion,
    // green explosion.
    const char* const pictures[8] = {"effect/pop",         "effect/element",     "effect/ice_break",
                                     "effect/cloud_break", "effect/rainbow_pop", "effect/trail",
                                     "effect/chain_break", "effect/green"};
    explosionTemplates.clear();
    // The loop index serves as picture index, MSprite id and place in explosionTemplates, so all
    // three agree. A new effect belongs at the end of the array, with the array size and loop
    // bound raised.
    for (int id = 0; id < 8; ++id) {
        hp::GameObject* anim =
            MakeSprite(root, "Explosion" + std::to_string(id), pictures[id], kEffectSize, 2);
        anim->AddComponent<MSprite>()->id = id;
        auto* animator = anim->AddComponent<hp::Animator>();
        if (id == 1) {
            // The element cell: one state per element, drawn from nothing.
            anim->GetComponent<hp::SpriteRenderer>()->sprite.clear();
            // With two pictures the second comes in halfway through ShowTimes::Fire. None of these
            // clips loops.
            animator->AddClip(
                FlashClip("FireActive", {"effect/fire", "effect/fire2"}, ShowTimes::Fire));
            animator->AddClip(FlashClip("EarthActive", {"effect/earth"}, ShowTimes::Sun));
            animator->AddClip(
                FlashClip("SunExplore", {"effect/sun", "effect/earth"}, ShowTimes::Sun));
            animator->AddClip(FlashClip("WaterActive", {"effect/water"}, ShowTimes::Water));
            animator->AddClip(
                FlashClip("WaterExplore", {"effect/water_explore"}, ShowTimes::Water));
        }
        animator->SetEnabled(false);
        explosionTemplates.push_back(anim);
    }

    LanternDrainExplosion =
        MakeSprite(root, "LanternDrainExplosion", "effect/lantern_drain", kEffectSize, 3);
    giftExplosion = MakeSprite(root, "GiftExplosion", "effect/gift", kEffectSize, 3);
    deathExplosion =
        MakeParticles(root, "DeathExplosion", "effect/death", {0.6f, 0.2f, 0.8f, 1}, 24);
    // The death effect carries a sprite as well as its particles, both on one object.
    AddSprite(deathExplosion, "effect/death", {1.2f, 1.2f}, 3);
    Particle = MakeParticles(root, "Particle", "effect/particle", hp::Color::White(), 14);
    starEff = MakeParticles(root, "StarEffect", "effect/star", {1, 0.9f, 0.3f, 1}, 16);
    // Sorting orders rise from bubbles at 0 through figures at 1 and explosions at 2 to this one
    // at 4; the popups at 20 leave a wide gap above.
    ComboEffect = MakeSprite(root, "ComboEffect", "effect/combo", {2.4f, 2.4f}, 4);
    lighthit = MakeSprite(root, "LightHit", "effect/lighthit", {1.2f, 1.2f}, 3);

    particles.clear();
    firstEffectBottle.clear();
    // Both lists are filled in the same pass, so one index gives the same colour in each: index 2
    // is yellow in both.
    for (int i = 0; i < 4; ++i) {
        const std::string colour = kLanternColours[i];
        particles.push_back(MakeParticles(root, "LanternParticle_" + colour, "effect/particle",
                                          kLanternTints[i], 12));
        hp::GameObject* first =
            MakeSprite(root, "FirstEffect_" + colour, "effect/lighthit", kEffectSize, 4);
        // The four share one picture, and only this tint tells them apart.
        first->GetComponent<hp::SpriteRenderer>()->color = kLanternTints[i];
        firstEffectBottle.push_back(first);
    }

    // Makes a panel with a title as its child, so the title moves with the panel. The title's
    // sorting order is one above the panel's; if the panel's is raised, the title's must rise too
    // or the panel can cover it.
    auto popup = [&](const std::string& name, const std::string& title) {
        hp::GameObject* panel = MakeSprite(root, name, "ui/panel", {4.2f, 3.4f}, 20);
        hp::GameObject* label = scene().CreateObject("Title", panel);
        label->transform.localPosition = {0, 1.1f, -0.1f};
        auto* text = label->AddComponent<hp::TextRenderer>();
        text->text = title;
        text->sortingOrder = 21;
        return panel;
    };
    UIPauseTemplate = popup("UIPause", "Paused");
    UIWinTemplate = popup("UIWin", "Level complete");
    UILoseTemplate = popup("UILose", "Out of bubbles");
    UIRateTemplate = popup("UIRate", "Enjoying Hatchpop?");
}
