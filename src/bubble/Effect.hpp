#pragma once
// The visual side of popping and of the element shots: pop and break
// animations, fire balls in hexagonal rings or column bands, water columns,
// sun bursts and the sun wave that runs sideways across the board, vines and
// the dragon-egg burst. Purely visual: the board decides what dies and when,
// and times each pop to line up with these pieces. Every piece is reused:
// pooled animations by identifier, vines through their two lists, and one
// object each for the light hit and the combo burst.
#include <vector>

#include "platform/Component.hpp"
#include "platform/Handle.hpp"
#include "platform/Task.hpp"
#include "platform/Vec.hpp"

namespace hp {
class GameObject;
class Transform;
}  // namespace hp

class BubbleBoard;
class PoolingManager;

class Effect final : public hp::ComponentOf<Effect> {
public:
    // The screen's effects: LevelContext::effect.
    void Awake() override;
    void OnDestroy() override;

    std::vector<hp::GameObject*> RedTrees;       // burning vines; an inactive one is free
    std::vector<hp::GameObject*> GreenTrees;     // green vines
    std::vector<hp::GameObject*> LeafTemplates;  // 0 the green vine, 1 the red one

    // Makes the two vine templates with placeholder art under `root` (an
    // inactive root of its own when none is given).
    void BuildDefaultLeafTemplates(hp::GameObject* root = nullptr);

    // Rings and bands; x, y are grid cells, parent the node the pieces hang
    // under (the board).
    void ActiveFire(int x, int y, hp::Transform* parent);
    void CreateFireBall(int x, int y, int angle, hp::Transform* parent, float delay = 0);
    void ActiveFireCombineEffect(hp::Transform* m_transform, int fromColumn, int toColumn,
                                 int fromRow, int toRow);
    void ActiveEarth(int x, int y, hp::Transform* parent);
    void ActiveEarthFire(int x, int y, hp::Transform* parent);
    hp::Task ActiveEarthRun(int x, int y, hp::Transform* parent);
    void CreateEarthBall(int x, int y, hp::Transform* parent, int type = 3);
    void ActiveWaterCombineEffect(hp::Transform* m_transform, int fromCol, int toCol, int fromRow,
                                  int toRow, int type = 0);
    void KillLeafBubble(int max, int type, int x, int y);
    // TIME is not used: a vine shows for VINE_TIME.
    void CreateVine(int type, hp::Vec3 pos, hp::GameObject* templ, float TIME,
                    hp::Transform* parent = nullptr);

    // Single animations at a world position.
    void CreateBubbleExplosion(hp::Vec3 pos, int AnimID = 0);
    void CreateIceBreak(hp::Vec3 pos);
    void CreateCloutBreak(hp::Vec3 pos);
    void CreateComboEffect(hp::Vec3 pos);
    void CreateWinFirework();

    // Other available pieces.
    void ActiveFireExplosion(int x, int y, hp::Transform* parent);
    void CreateFireExplosion(int x, int y, hp::Transform* parent, float delay = 0);
    void CreateVine(int rootX, int rootY);
    void CreateGreenExplosion(int x, int y, float delay = 0);
    void ActiveBlueTrail(hp::Transform* m_transform, int fromCol, int dx, int fromRow, int toRow,
                         int type = 0);

    // Wait, then switch the piece off and free it for reuse.
    hp::Task HiddenEffect(int type, hp::GameObject* obj, float waitTime);
    hp::Task DisableObject(hp::GameObject* obj, float time);

private:
    PoolingManager* pool() const;
    BubbleBoard* board() const;  // the level's: cells are placed on it
    bool CellPosition(int x, int y, hp::Vec3& out) const;
    hp::GameObject* TakeCellPiece(int animID, int x, int y, hp::Transform* parent);
    void PlayAfter(hp::GameObject* piece, float delay, const char* state, float showTime);
    void HideLater(hp::GameObject* piece, float waitTime);
    void FireRings(int x, int y, hp::Transform* parent, bool explosions);
    hp::GameObject* BoardObject() const;

    hp::Ref<hp::GameObject> CombineFirstEffect;  // the one light hit, made on first use
    hp::Ref<hp::GameObject> comboEffect;         // the one combo burst, made on first use
    float VINE_TIME = 1.385f;                    // how long a vine shows
};
