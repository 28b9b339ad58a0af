#pragma once
// The catalogue of templates: the bubble object, one main visual per type
// identifier (built from the bubble kinds' rows, leveldata/BubbleKinds.hpp:
// a row's template name and picture), the figures, the effect animations and
// the other pieces the game copies. The named slots below point at the
// kinds' templates the game reaches by name.
//
// Setting up a scene with templates and the pools (tests, tools, the app
// until the screen layout exists):
//
//     hp::Engine engine;
//     hp::Scene& scene = engine.scene();
//     auto* templates = scene.CreateObject("BubbleTemplateManager")
//                           ->AddComponent<BubbleTemplateManager>();
//     templates->BuildDefaultTemplates();  // inactive tree under "Templates"
//     scene.CreateObject("PoolingManager")->AddComponent<PoolingManager>();
//     hp::GameObject* obj = LevelContext::Of(scene).pool->GetABubble();  // active
//     auto* bubble = obj->GetComponent<Bubble>();
//     bubble->SetBubbleColor(2);  // a yellow bubble with its pooled visual
//
// Pops and element shows also want the effects (pieces are placed on the
// level's board, LevelContext::board):
//
//     auto* fx = scene.CreateObject("Effect")->AddComponent<Effect>();
//     fx->BuildDefaultLeafTemplates();  // the two vines
//
// BuildDefaultTemplates names pictures of assets/art (bubble/, figure/,
// effect/, ui/): a catalogue with that art folder shows them.
// Bubble objects live on physics layer 1. The cannon visual's
// CannonBubbleManager::anim points at the template's own Animator, as an
// editor-set reference would: a copy re-points it in OnCloned.
#include <string>
#include <vector>

#include "platform/Component.hpp"

namespace hp {
class GameObject;
}

class BubbleTemplateManager final : public hp::ComponentOf<BubbleTemplateManager> {
public:
    // The screen's catalogue: LevelContext::templates.
    void Awake() override;
    void OnDestroy() override;

    // Creates every slot below as an inactive object tree under an inactive
    // "Templates" root of the scene (placeholder art). Slots already filled
    // are replaced.
    void BuildDefaultTemplates();
    hp::GameObject* templatesRoot = nullptr;  // the root BuildDefaultTemplates made

    hp::GameObject* BubbleTemplate = nullptr;            // Bubble, MovingQueue, body, collider
    std::vector<hp::GameObject*> NormalBubbleTemplates;  // 0-3, then 69 and 70 at 4, 5
    hp::GameObject* fireTemplate = nullptr;
    hp::GameObject* waterTemplate = nullptr;
    hp::GameObject* leafTemplate = nullptr;
    hp::GameObject* sunTemplate = nullptr;
    hp::GameObject* metalTemplate = nullptr;
    hp::GameObject* iceTemplate = nullptr;
    hp::GameObject* spikeTemplate = nullptr;
    hp::GameObject* TransparentTemplate = nullptr;
    std::vector<hp::GameObject*> BumperTemplates;  // 9: 22, 23, 29, 30, 33, 34, 41, 42, 43
    hp::GameObject* DeathTemplate = nullptr;
    hp::GameObject* CloudTemplate = nullptr;
    std::vector<hp::GameObject*> LocksTemplate;   // 9: 19, 20, 21, 44 .. 49
    std::vector<hp::GameObject*> ChainsTemplate;  // 9: 16, 17, 18, 35 .. 40
    hp::GameObject* rainbowTemplate = nullptr;
    hp::GameObject* Question = nullptr;
    hp::GameObject* dragonEgg = nullptr;
    hp::GameObject* giftTemplate = nullptr;
    hp::GameObject* smokeTemplate = nullptr;
    hp::GameObject* cannonTemplate = nullptr;
    hp::GameObject* LanternDrain = nullptr;
    hp::GameObject* DogTemplate = nullptr;         // the badboon figure
    hp::GameObject* PlusTemplate = nullptr;        // the plus figure
    hp::GameObject* LanternFill = nullptr;         // the lantern-fill figure
    hp::GameObject* KidTemplate = nullptr;         // the baby figure
    std::vector<hp::GameObject*> BottleTemplates;  // 16, by effect code 1..16
    hp::GameObject* LanternDrainExplosion = nullptr;
    hp::GameObject* giftExplosion = nullptr;
    std::vector<hp::GameObject*> particles;          // one per lantern colour
    std::vector<hp::GameObject*> firstEffectBottle;  // one per lantern colour
    hp::GameObject* starEff = nullptr;
    hp::GameObject* deathExplosion = nullptr;
    std::vector<hp::GameObject*> explosionTemplates;  // by animation identifier 0..7
    hp::GameObject* Particle = nullptr;
    hp::GameObject* ComboEffect = nullptr;
    hp::GameObject* lighthit = nullptr;
    hp::GameObject* UIPauseTemplate = nullptr;
    hp::GameObject* UIWinTemplate = nullptr;
    hp::GameObject* UILoseTemplate = nullptr;
    hp::GameObject* UIRateTemplate = nullptr;

    // Main visual of a type identifier; logs and yields nullptr for an
    // identifier that has none.
    hp::GameObject* GetBubbleWithID(int id) const;
    // Figure of a sub-identifier (14, 15, 51, 62); logs otherwise.
    hp::GameObject* GetBubbleWithSubID(int subid) const;
    hp::GameObject* GetAnimID(int index) const;  // explosionTemplates[index]
    hp::GameObject* GetTemplateByEffectID(int effectID) const;  // BottleTemplates[effectID - 1]

private:
    // The main visual of each row of leveldata::kBubbleKinds, by its place.
    std::vector<hp::GameObject*> kindTemplates_;
    // The template of each row of leveldata::kFigureKinds, by its place.
    std::vector<hp::GameObject*> figureTemplates_;

    void BuildBubbleTemplates(hp::GameObject* root);
    void BuildSpecialTemplates(hp::GameObject* root);
    void BuildFigureTemplates(hp::GameObject* root);
    void BuildEffectTemplates(hp::GameObject* root);
};
