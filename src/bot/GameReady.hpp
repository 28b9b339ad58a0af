#pragma once
// What a finger waits for before it acts, for the runner's scripts and the
// playtesting bot alike: whether the level on screen takes a shot, a swap,
// a lantern now, whether an offer waits for an answer (and giving it),
// whether a button can be pressed.
#include <string>

namespace hp {
class Engine;
class GameObject;
}  // namespace hp
class CartController;
class GameplayController;

// What the runner does besides the input of a tick: answers to the
// extra-shots offer are calls, not touches, so the tape keeps them too.
enum class OfferAnswer { None, Accept, AcceptVideo, Decline };

// Whether the game can take a command now.
namespace GameReady {
// The shop of the level on screen, or null.
CartController* Shop(hp::Engine& engine);
// The controller of the level on screen, or null.
GameplayController* Controller(hp::Engine& engine);
bool Shoot(const GameplayController& c);
bool Swap(const GameplayController& c);
bool Lantern(const GameplayController& c);
// The shop's offer of extra shots waits for an answer: its popup, the
// confirm of a decline, or the not-enough popup a purchase of them opened
// (each shown, arrived, nothing under way).
bool OfferOpen(hp::Engine& engine);
// Gives the answer to the waiting popup; false when none waits. The offer:
// accept buys ten shots for 40 coins, accept-video watches a video for them
// (when one is ready), decline opens the confirm. The confirm: either
// accept goes back to the offer, decline gives the level up. Not enough
// coins: accept-video watches a video for coins when one is ready; any other
// answer closes it.
bool AnswerOffer(hp::Engine& engine, OfferAnswer answer);
// The win or the lose menu is showing.
bool EndMenuOpen(hp::Engine& engine);
// A level is being played: started and not yet at its end menu.
bool LevelRunning(hp::Engine& engine);
// The active button of that name on screen, at rest (not sliding with its
// popup), that a press at its centre reaches (no popup over it), or null.
const hp::GameObject* PressableButton(hp::Engine& engine, const std::string& name);
// A button of that name is on screen, whether or not it can be pressed yet.
bool ButtonShown(hp::Engine& engine, const std::string& name);
}  // namespace GameReady
