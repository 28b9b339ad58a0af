// The element show of a popped element or shooter bubble: one sequence per
// effect code, its sounds and the effects, timed to line up with the pops
// the board has already scheduled.
#include "bubble/Bubble.hpp"
#include "bubble/Effect.hpp"
#include "level/LevelContext.hpp"
#include "leveldata/Const.hpp"
#include "platform/GameObject.hpp"

// Plays the sounds and effects of one element combination, picked once by effectID, as a sequence
// whose waits let one element finish before the next begins. Kill hides the bubble's picture,
// waits for this sequence and only then recycles the bubble, so the record must stay intact until
// it ends. The small helpers pair a sound with its effect, and the cases string them together.
// With no Effect in the level the sounds and waits still run, so the timing stays the same. An
// effectID without a case ends at once.
hp::Task Bubble::ActiceEffectBubble() {
    LevelContext* level = &LevelContext::Of(*this);
    Effect* fx = level->effect;
    // Play holds a copy of the level pointer. The helpers below capture by reference, which holds
    // across the waits because the locals live in the sequence's own frame.
    auto Play = [level](const char* sound) { level->Sound(sound); };
    const int x = _positionX;
    const int y = _positionY;
    // A bubble at the scene root has no holder, and the effects are then given a null parent.
    hp::GameObject* holder = gameObject()->parent();
    hp::Transform* parent = holder ? &holder->transform : nullptr;
    const hp::Vec3 position = m_transform->position();

    // From the bubble's column to the right edge and to the left edge.
    auto waterPair = [&](int r1, int r2, int type) {
        if (!fx) return;
        // Two sweeps share the row without meeting: for a bubble in column 4 one runs from 4 to 12
        // and the other from 3 to 0, so its own column is covered once.
        fx->ActiveWaterCombineEffect(parent, x, 12, r1, r2, type);
        fx->ActiveWaterCombineEffect(parent, x - 1, 0, r1, r2, type);
    };
    auto fireBand = [&](int c1, int c2, int r1, int r2) {
        // Bands are tied to the bubble's own transform, unlike the other effects here, which are
        // given its holder.
        if (fx) fx->ActiveFireCombineEffect(m_transform, c1, c2, r1, r2);
    };
    auto fire = [&] {
        Play("Fire");
        if (fx) fx->ActiveFire(x, y, parent);
    };
    auto water = [&] { Play("Water"); };
    auto vine = [&](int max, int type, int vx, int vy) {
        Play("Vine");
        if (fx) fx->KillLeafBubble(max, type, vx, vy);
    };
    auto sun = [&] { Play("Sun"); };
    auto earth = [&] {
        sun();
        if (fx) fx->ActiveEarth(x, y, parent);
    };
    // The sun wave belongs to this bubble: it ends when the bubble is recycled.
    auto sunWave = [&] {
        sun();
        // Started beside this sequence instead of awaited, so the wait that follows in each case
        // counts from the start of the wave, not from its end.
        if (fx) StartSequence(fx->ActiveEarthRun(x, y, parent));
    };

    switch (effectID) {
        case Const::Combine_Fire:
            fire();
            break;
        case Const::Combine_Water:
            water();
            // The two row arguments bound the sweep: y to y is the bubble's row alone, while y - 1
            // to y + 1 makes three rows, 4 to 6 for a bubble in row 5.
            waterPair(y, y, 0);
            break;
        case Const::Combine2_Fire_Water:
            fire();
            co_await hp::WaitSeconds{Const::delay_to_complete_fire_explosion};
            water();
            waterPair(y - 1, y + 1, 1);
            break;
        case Const::Combine_Vine:
            vine(1, 0, x, y);
            break;
        case Const::Combine2_Fire_Vine:
            fire();
            co_await hp::WaitSeconds{Const::delay_to_complete_fire_explosion};
            vine(3, 1, x, y);
            break;
        case Const::Combine2_Water_Vine:
            water();
            waterPair(y - 1, y + 1, 0);
            co_await hp::WaitSeconds{Const::delay_to_complete_trail};
            vine(3, 0, x, y);
            break;
        case Const::Combine3_Fire_Water_Vine:
            // The three-element shows work on a band of seven rows around the bubble, y - 3 to y +
            // 3, so row 6 gives 3 to 9. The vine starts from the first row of that band, not from
            // the bubble's own cell.
            vine(11, 0, x, y - 3);
            co_await hp::WaitSeconds{Const::delayTimeGreenCombine3()};
            water();
            // One sweep across the whole band from column 11 to 0, not a pair parting at the
            // bubble's column.
            if (fx) fx->ActiveWaterCombineEffect(parent, 11, 0, y - 3, y + 3, 0);
            co_await hp::WaitSeconds{Const::delayTimeWaterCombine3()};
            Play("Fire");
            fireBand(0, 11, y - 3, y + 3);
            break;
        case Const::Combine_Sun:
            earth();
            break;
        case Const::Combine2_Fire_Sun:
            fire();
            co_await hp::WaitSeconds{Const::delay_to_complete_fire_explosion};
            sun();
            if (fx) fx->ActiveEarthFire(x, y, parent);
            break;
        case Const::Combine2_Water_Sun:
            earth();
            co_await hp::WaitSeconds{Const::delay_to_complete_sun_explosion};
            water();
            waterPair(y, y + 1, 0);
            break;
        case Const::Combine3_Fire_Water_Sun:
            sunWave();
            // This wait depends on the bubble's column, so it must be given the same x the wave
            // was started from.
            co_await hp::WaitSeconds{Const::delayTimeSunExplosionCombine3(x)};
            water();
            if (fx) fx->ActiveWaterCombineEffect(parent, 11, 0, y - 3, y + 3, 0);
            co_await hp::WaitSeconds{Const::delayTimeWaterCombine3()};
            Play("Fire");
            fireBand(0, 11, y - 3, y + 3);
            break;
        case Const::Combine2_Sun_Vine:
            earth();
            co_await hp::WaitSeconds{Const::delay_to_complete_sun_explosion};
            vine(1, 0, x, y);
            break;
        case Const::Combine3_Fire_Sun_Vine:
            sunWave();
            co_await hp::WaitSeconds{Const::delayTimeSunExplosionCombine3(x)};
            vine(11, 0, x, y - 3);
            co_await hp::WaitSeconds{Const::delayTimeGreenCombine3()};
            Play("Fire");
            fireBand(0, 11, y - 3, y + 3);
            break;
        case Const::Combine3_Water_Sun_Vine:
            sunWave();
            co_await hp::WaitSeconds{Const::delayTimeSunExplosionCombine3(x)};
            vine(11, 0, x, y - 3);
            co_await hp::WaitSeconds{Const::delayTimeGreenCombine3()};
            water();
            if (fx) fx->ActiveWaterCombineEffect(parent, 11, 0, y - 3, y + 3, 0);
            break;
        case Const::Combine4_Fire_Water_Sun_Vine:
            Play("Dragon1");
            if (fx) fx->CreateComboEffect(position);
            co_await hp::WaitSeconds{Const::delay_to_complete_first_effect_combine4};
            Play("Dragon2");
            // The four-element show splits nine rows, y - 4 to y + 4, between two elements
            // whatever the bubble's column: fire takes columns 5 down to 0 and water takes 6 to
            // 12.
            fireBand(5, 0, y - 4, y + 4);
            if (fx) fx->ActiveWaterCombineEffect(parent, 6, 12, y - 4, y + 4, 0);
            break;
        case Const::RainbowEffect:
            // GetAnimID gives the rainbow burst here, because it tests the same effectID that led
            // to this case.
            if (fx) fx->CreateBubbleExplosion(position, GetAnimID());
            break;
        default:
            break;
    }
}
