#pragma once
// The game's vocabulary of bubble kinds: identifier constants, the
// family predicates, element effect codes, animation ids, timing constants
// (seconds), delay formulas, booster codes and skeletal-animation names.
// Nothing here changes at run time and nothing is read from files; Const is
// never instantiated. What each identifier is and does (its look, sounds,
// landing answer, ...) is its row in BubbleKinds.hpp.
#include <array>
#include <string>

#include "platform/Vec.hpp"

class Const final {
public:
    Const() = delete;

    // --- Bubble type identifiers -------------------------------------------
    // Normal colours. The level file's chance keys call 69 "Purple" and 70 "Pink".
    static constexpr int Normal_Blue = 0;
    static constexpr int Normal_Red = 1;
    static constexpr int Normal_Yellow = 2;
    static constexpr int Normal_Green = 3;
    static constexpr int Normal_Pink = 69;
    static constexpr int Normal_Gray = 70;

    // Element bubbles (effect codes 1, 2, 4, 8).
    static constexpr int FireBall = 5;
    static constexpr int WaterBall = 6;
    static constexpr int LeafBall = 7;
    static constexpr int SunBall = 8;

    static constexpr int Metal = 10;
    static constexpr int Spike = 11;
    static constexpr int Ice = 12;
    static constexpr int Death = 13;
    static constexpr int Badboon = 14;  // as a sub-type: the badboon figure
    static constexpr int Plus = 15;     // as a type: the dragon egg; as a sub-type: the plus figure
    static constexpr int Question = 26;
    static constexpr int Baby = 51;         // as a sub-type: a trapped baby, the level target
    static constexpr int LanternFill = 62;  // as a sub-type: the lantern-fill figure
    static constexpr int Cloud = 63;
    static constexpr int LanternDrain = 64;
    // What a cleared bad bubble becomes: empty to the eye, still a cell.
    static constexpr int Transparent = 999;

    static constexpr int Gift65 = 65;
    static constexpr int Gift66 = 66;
    static constexpr int Gift67 = 67;
    static constexpr int Gift68 = 68;

    static constexpr int Smoke72 = 72;
    static constexpr int Smoke73 = 73;
    static constexpr int Smoke76 = 76;
    static constexpr int Smoke77 = 77;

    // The six cannon slots 0 to 5 of a level, in this order.
    static constexpr int Cannon78 = 78;
    static constexpr int Cannon79 = 79;
    static constexpr int Cannon80 = 80;
    static constexpr int Cannon81 = 81;
    static constexpr int Cannon82 = 82;
    static constexpr int Cannon83 = 83;

    // Random placeholders, replaced by a colour when the level is built.
    static constexpr int randomID27 = 27;
    static constexpr int randomID28 = 28;
    static constexpr int randomID50 = 50;
    static constexpr int randomID52 = 52;
    static constexpr int randomID53 = 53;
    static constexpr int randomID54 = 54;
    static constexpr int randomID55 = 55;
    static constexpr int randomID56 = 56;
    static constexpr int randomID57 = 57;
    static constexpr int randomID58 = 58;
    static constexpr int randomID59 = 59;
    static constexpr int randomID60 = 60;
    static constexpr int randomID61 = 61;

    // Locks, chains and bumpers: "center"/"middle" pieces carry no side.
    static constexpr int Lock_Hor_Center = 19;
    static constexpr int Lock_Hor_Right = 44;
    static constexpr int Lock_Hor_Left = 47;
    static constexpr int Lock_Left_Center = 21;
    static constexpr int Lock_Left_Above = 46;
    static constexpr int Lock_Left_Below = 49;
    static constexpr int Lock_Right_Center = 20;
    static constexpr int Lock_Right_Above = 45;
    static constexpr int Lock_Right_Below = 48;

    static constexpr int Chain_Hor_Center = 16;
    static constexpr int Chain_Hor_Right = 35;
    static constexpr int Chain_Hor_Left = 38;
    static constexpr int Chain_Left_Center = 18;
    static constexpr int Chain_Left_Above = 40;
    static constexpr int Chain_Left_Below = 37;
    static constexpr int Chain_Right_Center = 17;
    static constexpr int Chain_Right_Above = 36;
    static constexpr int Chain_Right_Below = 39;

    static constexpr int Bumper_Hor_Middle = 22;
    static constexpr int Bumper_Hor_Left = 23;
    static constexpr int Bumper_Hor_Right = 41;
    static constexpr int Bumper_Left_Middle = 30;
    static constexpr int Bumper_Left_Top = 43;
    static constexpr int Bumper_Left_Bottom = 34;
    static constexpr int Bumper_Right_Middle = 29;
    static constexpr int Bumper_Right_top = 33;
    static constexpr int Bumper_Right_Bottom = 42;

    // --- Element effect codes (bit sums; rainbow is not combined) -----------
    static constexpr int Combine_Fire = 1;
    static constexpr int Combine_Water = 2;
    static constexpr int Combine2_Fire_Water = 3;
    static constexpr int Combine_Vine = 4;
    static constexpr int Combine2_Fire_Vine = 5;
    static constexpr int Combine2_Water_Vine = 6;
    static constexpr int Combine3_Fire_Water_Vine = 7;
    static constexpr int Combine_Sun = 8;
    static constexpr int Combine2_Fire_Sun = 9;
    static constexpr int Combine2_Water_Sun = 10;
    static constexpr int Combine3_Fire_Water_Sun = 11;
    static constexpr int Combine2_Sun_Vine = 12;
    static constexpr int Combine3_Fire_Sun_Vine = 13;
    static constexpr int Combine3_Water_Sun_Vine = 14;
    static constexpr int Combine4_Fire_Water_Sun_Vine = 15;
    static constexpr int RainbowEffect = 16;

    // --- Animation ids: two numberings share one template table -------------
    static constexpr int Anim_Bubble_Explosion = 0;
    static constexpr int Special_Effect_Explosion = 1;
    static constexpr int Anim_Ice_Break = 2;
    static constexpr int Anim_Cloud_Break = 3;
    static constexpr int Anim_Bubble_Drop = 4;
    static constexpr int Anim_Blue_trail = 5;
    static constexpr int Anim_Fire_Explosion = 6;
    static constexpr int Anim_Green_Explosion = 7;
    static constexpr int Anim_Sun_Explosion = 8;
    static constexpr int Anim_Bubble_Blue = 10;
    static constexpr int Anim_Bubble_Red = 11;
    static constexpr int Anim_Bubble_Yellow = 12;
    static constexpr int Anim_Bubble_Green = 13;
    static constexpr int Anim_Bubble_Rainbow = 4;
    static constexpr int Anim_Bubble_Win_Firework = 5;
    static constexpr int Anim_chain_Explosion = 6;

    // --- Timing constants, seconds ------------------------------------------
    static constexpr float Bubble_Explosion_Time = 1.2f;
    static constexpr float Ice_Break_Time = 0.5f;
    static constexpr float cloud_Break_Time = 0.5f;
    static constexpr float Bottle_Appear_Time = 0.65f;
    static constexpr float chain_break_time = 1.0f;
    static constexpr float popup_moving_time = 0.4f;
    static constexpr float delay_to_complete_trail = 0.75f;
    static constexpr float delay_to_next_water_trail = 0.2f;
    static constexpr float delay_to_complete_fire_explosion = 0.85f;
    static constexpr float delay_to_next_fire_explosion = 0.2f;
    static constexpr float delay_to_complete_green_explosion = 0.6f;
    static constexpr float delay_to_next_green_explosion = 0.2f;
    static constexpr float delay_to_complete_sun_explosion = 1.0f;
    static constexpr float delay_to_complete_first_effect_combine3 = 0.85f;
    static constexpr float delay_to_complete_first_effect_combine4 = 1.2f;
    static constexpr float delay_to_next_sun_explosion = 0.15f;
    static constexpr float delay_to_next_normal_explosion = 0.08f;

    // --- Booster codes a level lists in "@suiType" --------------------------
    static constexpr int suiType_Rainbow = 2;
    static constexpr int suiType_SuperAim = 3;
    static constexpr int suiType_SuperSwap = 5;
    static constexpr int suiType_Dragon = 48;
    static constexpr int suiType_AntiBadboon = 45;
    static constexpr int suiType_AntiDeath = 46;
    static constexpr int suiType_AntiLanternDrain = 47;
    // Every code a level may list, the loader's bound.
    static constexpr std::array<int, 7> suiTypes = {
        suiType_Rainbow,   suiType_SuperAim,         suiType_SuperSwap, suiType_AntiBadboon,
        suiType_AntiDeath, suiType_AntiLanternDrain, suiType_Dragon};

    // --- Class-wide values ---------------------------------------------------
    // Off-screen world position where popups are parked before they show.
    static constexpr hp::Vec3 back{-5, 0, 0};

    // Skeletal-animation names of the mother dragon and the babies. The names
    // are the game's own and stay as they are; what each one shows:
    static inline const std::string Momy_State_DungYen = "state1";             // idle
    static inline const std::string Momy_State_NemBong = "state2";             // throwing
    static inline const std::string Momy_State_Vui = "state3";                 // happy
    static inline const std::string Momy_State_Buon = "state4";                // sad
    static inline const std::string Momy_State_NguocMatLen = "nguoc mat len";  // looking up
    static inline const std::string Baby_State_NgoiYen = "ngoiyen";            // sitting still
    static inline const std::string Baby_State_RoiXuong = "roi xuong";         // falling
    static inline const std::string Baby_State_TiepDat = "tiep dat";           // landing
    static inline const std::string Baby_State_TrongBong = "trong bong";       // in the bubble
    static inline const std::string Baby_State_Vui = "vuimung";                // cheering

    // --- Family predicates: each is true for exactly the listed ids ----------
    static constexpr bool isNormal(int id) {
        // Unsigned on purpose: negative ids are never normal.
        return static_cast<unsigned>(id) <= 3u || id == Normal_Pink || id == Normal_Gray;
    }
    static constexpr bool isSpecial(int id) { return id >= FireBall && id <= SunBall; }

    static constexpr bool isLock(int id) {
        return isHorizontalLock(id) || isLeftLock(id) || isRightLock(id);
    }
    static constexpr bool isHorizontalLock(int id) {
        return id == Lock_Hor_Center || id == Lock_Hor_Right || id == Lock_Hor_Left;
    }
    static constexpr bool isLeftLock(int id) {
        return id == Lock_Left_Center || id == Lock_Left_Above || id == Lock_Left_Below;
    }
    static constexpr bool isRightLock(int id) {
        return id == Lock_Right_Center || id == Lock_Right_Above || id == Lock_Right_Below;
    }

    static constexpr bool isChain(int id) {
        return isHorizontalChain(id) || isLeftChain(id) || isRightChain(id);
    }
    static constexpr bool isHorizontalChain(int id) {
        return id == Chain_Hor_Center || id == Chain_Hor_Right || id == Chain_Hor_Left;
    }
    static constexpr bool isLeftHorizontalChain(int id) {
        return id == Chain_Hor_Center || id == Chain_Hor_Left;
    }
    static constexpr bool isRightHorizontalChain(int id) {
        return id == Chain_Hor_Center || id == Chain_Hor_Right;
    }
    static constexpr bool isLeftChain(int id) {
        return id == Chain_Left_Center || id == Chain_Left_Above || id == Chain_Left_Below;
    }
    static constexpr bool isAboveLeftChain(int id) {
        return id == Chain_Left_Center || id == Chain_Left_Above;
    }
    static constexpr bool isBelowLeftChain(int id) {
        return id == Chain_Left_Center || id == Chain_Left_Below;
    }
    static constexpr bool isRightChain(int id) {
        return id == Chain_Right_Center || id == Chain_Right_Above || id == Chain_Right_Below;
    }
    static constexpr bool isAboveRightChain(int id) {
        return id == Chain_Right_Center || id == Chain_Right_Above;
    }
    static constexpr bool isBelowRightChain(int id) {
        return id == Chain_Right_Center || id == Chain_Right_Below;
    }

    static constexpr bool isBumper(int id) {
        return isHorBumper(id) || isLeftBumper(id) || isRightBumper(id);
    }
    static constexpr bool isLeftBumper(int id) {
        return id == Bumper_Left_Middle || id == Bumper_Left_Top || id == Bumper_Left_Bottom;
    }
    static constexpr bool isRightBumper(int id) {
        return id == Bumper_Right_Middle || id == Bumper_Right_top || id == Bumper_Right_Bottom;
    }
    static constexpr bool isHorBumper(int id) {
        return id == Bumper_Hor_Middle || id == Bumper_Hor_Left || id == Bumper_Hor_Right;
    }

    static constexpr bool isHorChainLock(int id) {
        return isHorizontalChain(id) || isHorizontalLock(id);
    }
    static constexpr bool isLeftChainLock(int id) { return isLeftChain(id) || isLeftLock(id); }
    static constexpr bool isRightChainLock(int id) { return isRightChain(id) || isRightLock(id); }

    static constexpr bool isSmoke(int id) {
        return id == Smoke72 || id == Smoke73 || id == Smoke76 || id == Smoke77;
    }
    static constexpr bool isCannon(int id) { return id >= Cannon78 && id <= Cannon83; }
    static constexpr bool isGift(int id) { return id >= Gift65 && id <= Gift68; }
    // Not 51: that is the baby.
    static constexpr bool isRandomID(int id) {
        return id == randomID27 || id == randomID28 || id == randomID50 ||
               (id >= randomID52 && id <= randomID61);
    }

    // Which bubbles a rainbow shot takes and element effects may remove: as
    // the bubble kinds' rows say (BubbleKinds.hpp).
    static bool CanRemovable(int id);

    // Row of the level's random-colour table serving a placeholder: 27 -> 0,
    // 28 -> 1, 50 -> 2, 52..61 -> 3..12; anything else (51 too) -> 0.
    static constexpr int RandomListIndex(int id) {
        if (id == randomID27) return 0;
        if (id == randomID28) return 1;
        if (id == randomID50) return 2;
        if (id >= randomID52 && id <= randomID61) return id - randomID52 + 3;
        return 0;
    }

    // Seconds an effect animation of the given id plays.
    static constexpr float getDelayTime(int animID) {
        switch (animID) {
            case Anim_Ice_Break:
                return Ice_Break_Time;
            case Anim_Cloud_Break:
                return cloud_Break_Time;
            case Anim_Bubble_Drop:
            case Anim_Blue_trail:
                return Bubble_Explosion_Time;
            case Anim_Fire_Explosion:
                return chain_break_time;
            default:
                return Bubble_Explosion_Time;
        }
    }

    // --- Delay formulas of staggered element combinations (seconds) ---------
    static constexpr float delayTimeGreenCombine3() { return 1.4f; }
    static constexpr float delayTimeWaterCombine3() { return 1.95f; }
    // v * 0.15 + 1.0 + 0.85 with v = 11 - positionX for columns up to 4, else positionX.
    static constexpr float delayTimeSunExplosionCombine3(int positionX) {
        int v = positionX <= 4 ? 11 - positionX : positionX;
        return static_cast<float>(v) * delay_to_next_sun_explosion +
               delay_to_complete_sun_explosion + delay_to_complete_first_effect_combine3;
    }
    // The game passes a bubble; these take its grid cell (column positionX,
    // row positionY). "Steps to c" is the straight-line distance from
    // (c, positionY) to (positionX, positionY), truncated toward zero.
    static float delayTimeFireExplosionCombine3(int positionX, int positionY);  // steps to 0 x 0.2
    static float delayTimeWaterTrail(int positionX, int positionY);             // steps to 11 x 0.2
    static float delayTimeCombine4(int positionX, int positionY);  // steps to 5 x 0.2 + 1.2
};
