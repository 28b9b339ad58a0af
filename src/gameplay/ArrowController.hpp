#pragma once
// The dotted aim line from the shooter towards the finger. The dots lie along
// the guide's own rotation (local x); each update walks them outwards, stops
// at the first bubble, and at a wall or a bumper shows a short second row
// (the extension) that carries the path on after the bounce. The dots take
// the loaded bubble's colour. Turning the guide is the caller's business.
//
// Layout under the guide's object: `partsContainer` at its origin holds the
// main row and the `extender`, which holds the extension; hiding the
// container hides both.
#include <string>
#include <vector>

#include "board/BubbleBoard.hpp"
#include "leveldata/CheckPos.hpp"
#include "platform/Component.hpp"
#include "platform/Vec.hpp"

namespace hp {
class GameObject;
class SpriteRenderer;
}  // namespace hp

class Bubble;
class GameplayController;

class ArrowController final : public hp::ComponentOf<ArrowController> {
public:
    // The bend point of the last update that met a bumper; (0, 0, 0) after
    // any other update. The shot reads it.

    int lengthNormal = 45;  // dot slots of the main row; the first two get no dot
    int lengthExtend = 2;   // dots of the extension: 2 below LimitLevel, 20 from it on
    int LimitLevel = 11;    // first level with the long extension
    hp::GameObject* DotObject = nullptr;  // one dot: an object with a sprite renderer
    // Dot pictures by colour index: 0-3 the colours, 4 an element or booster,
    // 5 colour 70, 6 colour 69.
    std::vector<std::string> colorPack;
    std::vector<hp::SpriteRenderer*> ArrowParts;     // the main row, nearest first
    std::vector<hp::SpriteRenderer*> extenderParts;  // the extension, nearest first
    GameplayController* gameplayController = nullptr;
    hp::GameObject* extender = nullptr;
    hp::GameObject* partsContainer = nullptr;
    hp::GameObject* startPoint = nullptr;
    int currentID = -1;
    bool stopped = false;
    int needExtend = 0;  // 0 none, -1 left wall, 1 right wall, 2 a bumper
    float bounceY = 0;

    void Start() override;
    void OnCloned(const hp::CloneMap& map) override;

    // Builds both rows; once per level.
    void CreateDots();
    // Recomputes which dots show and places the extension; powerUp (after
    // Super Aim) shows up to ten extension dots.
    void UpdateArrow(bool powerUp = false);
    // Tests one dot position against the board and the walls.
    CheckPos CheckDirection(hp::Vec3 pos, float angle);
    void UpdateDotColor(int id, int effectID);
    void SetHighlightVisible(bool visible);

private:
    Bubble* BubbleAt(hp::Vec3 pos) const;
    // The board as it stands while one update walks its dots (nothing moves
    // meanwhile); outside an update BubbleAt asks the board itself.
    BubbleBoard::ContactView contacts_;
    bool walking_ = false;
    void WalkDots(bool powerUp);
    void PlaceExtension(hp::Vec3 bend, float bendAngle);
};
