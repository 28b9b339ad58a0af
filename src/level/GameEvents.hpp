#pragma once
// What the rules of one running level decide, told to whoever listens: the
// event log of the headless runner, the sound service, the saving of
// progress, the screens and the tests. One hub per game screen (it lives in
// the screen's LevelContext); the rules emit and never wait on a listener.
#include <string_view>

#include "leveldata/DismissMethod.hpp"
#include "leveldata/TutorialAppear.hpp"
#include "platform/Signal.hpp"
#include "platform/Vec.hpp"

namespace hp {
class GameObject;
}

struct GameEvents final {
    struct Shot {
        float angle;
        int id;
        int effect;
    };
    struct Settle {
        int x, y, id;
    };
    struct Pop {  // a kill or a drop
        int x, y, id, sub, points;
        hp::Vec3 at{};  // where it popped or began to fall (world)
    };
    struct BabyFlight {  // a freed baby's figure leaving its bubble for the counter
        hp::GameObject* figure;
        hp::Vec3 from, to;  // world
        float wait;         // seconds before it sets off
        float seconds;      // of the flight
    };
    struct Bounce {  // a flying bubble sent off by a wall or a bumper
        float x, y;
        bool bumper;
    };
    struct Win {
        int level, score, highScore, stars;
        int bonusCoins;  // what the win gives the wallet
    };
    struct Lesson {  // a lesson of the tutorial list shown, or hidden
        int level = 0;
        TutorialAppear moment = TutorialAppear::afterReadyGo;
        DismissMethod method = DismissMethod::afterFiveSecond;
        int arrows = 0;  // arrows shown with it
        bool shown = true;
        std::string_view text;
        std::string_view by;  // hidden: what ended it ("click", "swap", ...)
    };

    hp::Signal<int, int, int> start;  // level, shots, target
    hp::Signal<const Shot&> shot;
    hp::Signal<const Settle&> settle;
    hp::Signal<const Pop&> kill;
    hp::Signal<const Pop&> drop;
    hp::Signal<const Bounce&> bounce;
    hp::Signal<int> shootUp;  // points
    hp::Signal<const BabyFlight&> babyFlight;
    // A won level's result, when it is recorded; listeners keep the progress.
    hp::Signal<const Win&> win;
    hp::Signal<int> lose;  // score
    hp::Signal<const Lesson&> tutorial;
    // A lantern-drain bubble was hit or popped: the lanterns empty.
    hp::Signal<> lanternDrain;
    // A sound the rules ask for, by the sound service's operation ("Pop").
    hp::Signal<std::string_view> sound;
};
