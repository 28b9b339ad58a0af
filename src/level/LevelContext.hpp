#pragma once
// One running level: what its parts share for the life of the game screen.
// The screen's builder makes it before any of the screen's objects, and it
// goes after them, so a new screen starts clean by construction. The parts
// register themselves as they wake (the controller, the board, the counters,
// the pools, the templates, the effects) and find each other here; the level's
// class-wide values (walls, bubble size, drop delay) live here too.
//
//     LevelContext& level = LevelContext::Of(*this);  // from any component
//     level.events.settle.Emit({x, y, id});
//     if (GameManager* gm = level.gameManager) ...
//
// A scene that was built without one (a small test scene) gets an empty one
// on first use.
//
// The hub is on the rules' floor. The parts of the floors above (the
// controller, the screen, the lanterns, the bar, the shop, the lessons) are
// named here only so that those floors find one another: the board and the
// bubbles cannot include their headers, and ask the level through `run` and
// tell it through `events` instead.
#include "level/GameEvents.hpp"
#include "platform/Scene.hpp"
#include "platform/Vec.hpp"

namespace hp {
class Component;
}

class GameplayController;
class LevelRun;
class BubbleBoard;
class GameManager;
class PoolingManager;
class BubbleTemplateManager;
class SpriteManager;
class Effect;
class GameSceneController;
class BoosterManager;
class BottleController;
class CartController;
class TutorialController;

class LevelContext final : public hp::SceneContext {
public:
    // The level's parts; each sets itself when it wakes and clears itself when
    // it goes.
    GameplayController* controller = nullptr;
    // The same controller as the board and the bubbles see it (level/LevelRun).
    LevelRun* run = nullptr;
    // The level's board; the effects and the cannons find it here.
    BubbleBoard* board = nullptr;
    GameManager* gameManager = nullptr;
    PoolingManager* pool = nullptr;
    BubbleTemplateManager* templates = nullptr;
    SpriteManager* sprites = nullptr;
    Effect* effect = nullptr;
    // The screen around the level; none on a bare level (tests, tools).
    GameSceneController* screen = nullptr;
    // The lanterns, the booster bar and the shop of the screen, each while
    // it lives.
    BottleController* bottles = nullptr;
    BoosterManager* booster = nullptr;
    CartController* cart = nullptr;
    // The lessons of the tutorial list and what they wait for; the swap,
    // the aim, the lanterns, the bar and the pause ask it first.
    TutorialController* tutorial = nullptr;

    // The play area: the side walls the flight bounces off, the top limit a
    // settled shot glides below, the bottom line. The level start fits the
    // walls to the screen.
    float LeftWall = -2.15f;
    float RightWall = 2.2f;
    float BotLimit = 0;
    float TopLimit = 3.2f;
    // The bubble's size, set with the walls: twelve bubbles span the screen.
    float BUBBLE_RADIUS = 0.43f;
    float BUBBLE_COLLIDE_RADIUS = 0.32f;
    float BUBBLE_SCALE = 1.0f;
    // The latest pop of the current shot plus margins: the fall and the
    // board's scroll wait for it.
    float DROP_DELAY_TIME = 0;
    // Holds the kill list while an element process is still collecting.
    bool WAIT_TO_KILL = false;
    // A flying bubble is being settled against the bubble it met.
    bool isMeetAnyBubble = false;
    // Where the aim guide's last dot touched the board.
    hp::Vec3 punchPosition;

    GameEvents events;

    // Asks for a sound by the sound service's operation name ("Pop").
    void Sound(std::string_view operation) { events.sound.Emit(operation); }

    static LevelContext& Of(hp::Scene& scene);
    // The scene's level, or null for a screen with none (the level map).
    static LevelContext* Find(hp::Scene& scene);
    static LevelContext& Of(const hp::Component& component);
    // Makes a fresh context the scene's own (a screen builder's first step).
    static LevelContext& Install(hp::Scene& scene);
};
