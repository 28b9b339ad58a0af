#pragma once
// What the rules decide, told to whoever listens: the headless runner writes
// these as its event lines, tests check them. The rules never wait on a
// listener; an empty sink is skipped.
#include <functional>

struct GameEvents {
    struct Shot { float angle; int id; int effect; };
    struct Settle { int x, y, id; };
    struct Pop { int x, y, id, sub, points; };  // a kill or a drop

    static inline std::function<void(int level, int shots, int target)> onStart;
    static inline std::function<void(const Shot&)> onShot;
    static inline std::function<void(const Settle&)> onSettle;
    static inline std::function<void(const Pop&)> onKill;
    static inline std::function<void(const Pop&)> onDrop;
    static inline std::function<void(int points)> onShootUp;
    static inline std::function<void(int score, int stars)> onWin;
    static inline std::function<void(int score)> onLose;

    static void Start(int level, int shots, int target) {
        if (onStart) onStart(level, shots, target);
    }
    static void ShotFired(const Shot& s) {
        if (onShot) onShot(s);
    }
    static void Settled(const Settle& s) {
        if (onSettle) onSettle(s);
    }
    static void Killed(const Pop& p) {
        if (onKill) onKill(p);
    }
    static void Dropped(const Pop& p) {
        if (onDrop) onDrop(p);
    }
    static void ShotUp(int points) {
        if (onShootUp) onShootUp(points);
    }
    static void Won(int score, int stars) {
        if (onWin) onWin(score, stars);
    }
    static void Lost(int score) {
        if (onLose) onLose(score);
    }
    static void Clear() {
        onStart = nullptr;
        onShot = nullptr;
        onSettle = nullptr;
        onKill = nullptr;
        onDrop = nullptr;
        onShootUp = nullptr;
        onWin = nullptr;
        onLose = nullptr;
    }
};
