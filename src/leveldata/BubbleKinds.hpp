#pragma once
// Every bubble type identifier and every figure the game knows, one row
// each (the fields are described in BubbleKind.hpp), and the lookups by
// identifier. An identifier without a row is unknown: the loader refuses it
// and KindOf answers with a row that does nothing.
//
// Adding a kind of bubble: its identifier in Const, its row here (with its
// picture under assets/art and its sounds in the sound service's table);
// only what it does that no field says needs code of its own.
//
// The rows of the visuals run in the order their templates are built.
#include <array>
#include <cstdint>

#include "leveldata/BubbleKind.hpp"
#include "leveldata/Const.hpp"

namespace leveldata {

namespace kindrows {

constexpr BubbleKind Colour(int id, const char* name, const char* templateName,
                            const char* picture) {
    return {.id = id,
            .name = name,
            .templateName = templateName,
            .picture = picture,
            .pooled = true,
            .elementsTake = true,
            .landing = Landing::Shields};
}
constexpr BubbleKind Element(int id, const char* name, const char* templateName,
                             const char* picture) {
    return {.id = id,
            .name = name,
            .templateName = templateName,
            .picture = picture,
            .pooled = true,
            .elementsTake = true,
            .previewMark = 'e',
            .extraShots = -0.5,  // an element bubble clears for you
            .reportFamily = "element"};
}
constexpr BubbleKind Bumper(int id, const char* name, const char* templateName,
                            const char* picture) {
    return {.id = id,
            .name = name,
            .templateName = templateName,
            .picture = picture,
            .removal = Removal::Falls,
            .dropSound = "BounceHit",
            .previewMark = 'U',
            .extraShots = 0.3,
            .reportFamily = "bumper"};
}
constexpr BubbleKind Lock(int id, const char* name, const char* templateName, const char* picture) {
    return {.id = id,
            .name = name,
            .templateName = templateName,
            .picture = picture,
            .elementsTake = true,
            .previewMark = 'L',
            .extraShots = 1.0,
            .reportFamily = "lock"};
}
// A chain's inner colour does not match while it is locked.
constexpr BubbleKind Chain(int id, const char* name, const char* templateName,
                           const char* picture) {
    return {.id = id,
            .name = name,
            .templateName = templateName,
            .picture = picture,
            .removal = Removal::Unlocks,
            .previewMark = '=',
            .extraShots = 0.2,
            .reportFamily = "chain"};
}
constexpr BubbleKind Gift(int id, const char* name) {
    return {.id = id,
            .name = name,
            .templateName = "Gift",
            .picture = "bubble/gift",
            .removal = Removal::Falls,
            .previewMark = 'g',
            .extraShots = 0.3,
            .reportFamily = "gift"};
}
// Smoke hides the colour inside it and clears with a landing beside it.
constexpr BubbleKind Smoke(int id, const char* name) {
    return {.id = id,
            .name = name,
            .templateName = "Smoke",
            .picture = "bubble/smoke",
            .elementsTake = true,
            .landing = Landing::Taken,
            .previewMark = 's',
            .extraShots = 0.3,
            .reportFamily = "smoke"};
}
constexpr BubbleKind Cannon(int id, const char* name) {
    return {.id = id,
            .name = name,
            .templateName = "Cannon",
            .picture = "bubble/cannon",
            .removal = Removal::Falls,
            .elementsTake = true,
            .previewMark = 'o',
            .extraShots = 2.0,
            .reportFamily = "cannon"};
}
constexpr BubbleKind Random(int id, const char* name) {
    return {.id = id,
            .name = name,
            .load = KindLoad::Placeholder,
            .previewMark = '*',
            .extraShots = 0.4,
            .reportFamily = "random"};
}

}  // namespace kindrows

inline constexpr BubbleKind kBubbleKinds[] = {
    kindrows::Colour(Const::Normal_Blue, "Normal_Blue", "Normal0", "bubble/0"),
    kindrows::Colour(Const::Normal_Red, "Normal_Red", "Normal1", "bubble/1"),
    kindrows::Colour(Const::Normal_Yellow, "Normal_Yellow", "Normal2", "bubble/2"),
    kindrows::Colour(Const::Normal_Green, "Normal_Green", "Normal3", "bubble/3"),
    kindrows::Colour(Const::Normal_Pink, "Normal_Pink", "Normal69", "bubble/69"),
    kindrows::Colour(Const::Normal_Gray, "Normal_Gray", "Normal70", "bubble/70"),
    // An old number of the pink bubble: shown as pink, but not a colour
    // that matches or that a rainbow takes.
    {.id = 4,
     .name = "(pink, old number)",
     .templateName = "Normal69",
     .picture = "bubble/69",
     .pooled = true},

    kindrows::Element(Const::FireBall, "FireBall", "Fire", "bubble/fire"),
    kindrows::Element(Const::WaterBall, "WaterBall", "Water", "bubble/water"),
    kindrows::Element(Const::LeafBall, "LeafBall", "Leaf", "bubble/leaf"),
    kindrows::Element(Const::SunBall, "SunBall", "Sun", "bubble/sun"),

    {.id = Const::Metal,
     .name = "Metal",
     .templateName = "Metal",
     .picture = "bubble/metal",
     .removal = Removal::Falls,
     .dropSound = "MetaPop",
     .repaintedForLanternShot = false,
     .previewMark = '#',
     .extraShots = 0.15,
     .reportFamily = "metal"},
    {.id = Const::Ice,
     .name = "Ice",
     .templateName = "Ice",
     .picture = "bubble/ice",
     .elementsTake = true,
     .previewMark = 'i',
     .extraShots = 0.3,
     .reportFamily = "ice"},
    {.id = Const::Spike,
     .name = "Spike",
     .templateName = "Spike",
     .picture = "bubble/spike",
     .removal = Removal::Falls,
     .landing = Landing::TakesShot,
     .answerSound = "SpikeHit",
     .dropSound = "SpikePop",
     .repaintedForLanternShot = false,
     .previewMark = '^',
     .extraShots = 0.4,
     .reportFamily = "spike"},
    // What a cleared bad bubble becomes: empty to the eye, still a cell.
    {.id = Const::Transparent,
     .name = "Transparent",
     .templateName = "Transparent",
     .picture = "bubble/transparent",
     .landing = Landing::Taken},
    {.id = Const::Death,
     .name = "Death",
     .templateName = "Death",
     .picture = "bubble/death",
     .removal = Removal::Falls,
     .elementsTake = true,
     .landing = Landing::GoesOff,
     .answerSound = "DeathActive",
     .goesOffWithBabies = true,
     .repaintedForLanternShot = false,
     .antiBooster = Const::suiType_AntiDeath,
     .previewMark = 'X',
     .extraShots = 1.0,
     .reportFamily = "death"},
    {.id = Const::Cloud,
     .name = "Cloud",
     .templateName = "Cloud",
     .picture = "bubble/cloud",
     .elementsTake = true,
     .landing = Landing::Taken,
     .previewMark = 'C',
     .reportFamily = "cloud"},
    // The rainbow shot's own look; never on a board.
    {.id = 9, .name = "(rainbow shot)", .templateName = "Rainbow", .picture = "bubble/rainbow"},
    // The dragon egg (as a figure, the same number is the plus).
    {.id = Const::Plus,
     .name = "Plus",
     .templateName = "DragonEgg",
     .picture = "bubble/dragon_egg",
     .reportFamily = "plus"},
    kindrows::Gift(Const::Gift65, "Gift65"),
    kindrows::Gift(Const::Gift66, "Gift66"),
    kindrows::Gift(Const::Gift67, "Gift67"),
    kindrows::Gift(Const::Gift68, "Gift68"),
    {.id = Const::LanternDrain,
     .name = "LanternDrain",
     .templateName = "LanternDrain",
     .picture = "bubble/lantern_drain",
     .elementsTake = true,
     .landing = Landing::Taken,
     .drainsLanterns = true,
     .antiBooster = Const::suiType_AntiLanternDrain,
     .previewMark = 'd',
     .extraShots = 0.5,
     .reportFamily = "lanterndrain"},

    kindrows::Bumper(Const::Bumper_Hor_Middle, "Bumper_Hor_Middle", "Bumper22", "bubble/bumper/22"),
    kindrows::Bumper(Const::Bumper_Hor_Left, "Bumper_Hor_Left", "Bumper23", "bubble/bumper/23"),
    kindrows::Bumper(Const::Bumper_Right_Middle, "Bumper_Right_Middle", "Bumper29",
                     "bubble/bumper/29"),
    kindrows::Bumper(Const::Bumper_Left_Middle, "Bumper_Left_Middle", "Bumper30",
                     "bubble/bumper/30"),
    kindrows::Bumper(Const::Bumper_Right_top, "Bumper_Right_top", "Bumper33", "bubble/bumper/33"),
    kindrows::Bumper(Const::Bumper_Left_Bottom, "Bumper_Left_Bottom", "Bumper34",
                     "bubble/bumper/34"),
    kindrows::Bumper(Const::Bumper_Hor_Right, "Bumper_Hor_Right", "Bumper41", "bubble/bumper/41"),
    kindrows::Bumper(Const::Bumper_Right_Bottom, "Bumper_Right_Bottom", "Bumper42",
                     "bubble/bumper/42"),
    kindrows::Bumper(Const::Bumper_Left_Top, "Bumper_Left_Top", "Bumper43", "bubble/bumper/43"),

    kindrows::Lock(Const::Lock_Hor_Center, "Lock_Hor_Center", "Lock19", "bubble/lock/19"),
    kindrows::Lock(Const::Lock_Right_Center, "Lock_Right_Center", "Lock20", "bubble/lock/20"),
    kindrows::Lock(Const::Lock_Left_Center, "Lock_Left_Center", "Lock21", "bubble/lock/21"),
    kindrows::Lock(Const::Lock_Hor_Right, "Lock_Hor_Right", "Lock44", "bubble/lock/44"),
    kindrows::Lock(Const::Lock_Right_Above, "Lock_Right_Above", "Lock45", "bubble/lock/45"),
    kindrows::Lock(Const::Lock_Left_Above, "Lock_Left_Above", "Lock46", "bubble/lock/46"),
    kindrows::Lock(Const::Lock_Hor_Left, "Lock_Hor_Left", "Lock47", "bubble/lock/47"),
    kindrows::Lock(Const::Lock_Right_Below, "Lock_Right_Below", "Lock48", "bubble/lock/48"),
    kindrows::Lock(Const::Lock_Left_Below, "Lock_Left_Below", "Lock49", "bubble/lock/49"),

    kindrows::Chain(Const::Chain_Hor_Center, "Chain_Hor_Center", "Chain16", "bubble/chain/16"),
    kindrows::Chain(Const::Chain_Right_Center, "Chain_Right_Center", "Chain17", "bubble/chain/17"),
    kindrows::Chain(Const::Chain_Left_Center, "Chain_Left_Center", "Chain18", "bubble/chain/18"),
    kindrows::Chain(Const::Chain_Hor_Right, "Chain_Hor_Right", "Chain35", "bubble/chain/35"),
    kindrows::Chain(Const::Chain_Right_Above, "Chain_Right_Above", "Chain36", "bubble/chain/36"),
    kindrows::Chain(Const::Chain_Left_Below, "Chain_Left_Below", "Chain37", "bubble/chain/37"),
    kindrows::Chain(Const::Chain_Hor_Left, "Chain_Hor_Left", "Chain38", "bubble/chain/38"),
    kindrows::Chain(Const::Chain_Right_Below, "Chain_Right_Below", "Chain39", "bubble/chain/39"),
    kindrows::Chain(Const::Chain_Left_Above, "Chain_Left_Above", "Chain40", "bubble/chain/40"),

    // Hides its colour until a bubble lands beside it; counts as a colour.
    {.id = Const::Question,
     .name = "Question",
     .templateName = "Question",
     .picture = "bubble/question",
     .elementsTake = true,
     .landing = Landing::Shields,
     .previewMark = '?',
     .extraShots = 0.5,
     .reportFamily = "question"},
    kindrows::Smoke(Const::Smoke72, "Smoke72"),
    kindrows::Smoke(Const::Smoke73, "Smoke73"),
    kindrows::Smoke(Const::Smoke76, "Smoke76"),
    kindrows::Smoke(Const::Smoke77, "Smoke77"),
    kindrows::Cannon(Const::Cannon78, "Cannon78"),
    kindrows::Cannon(Const::Cannon79, "Cannon79"),
    kindrows::Cannon(Const::Cannon80, "Cannon80"),
    kindrows::Cannon(Const::Cannon81, "Cannon81"),
    kindrows::Cannon(Const::Cannon82, "Cannon82"),
    kindrows::Cannon(Const::Cannon83, "Cannon83"),

    kindrows::Random(Const::randomID27, "randomID27"),
    kindrows::Random(Const::randomID28, "randomID28"),
    kindrows::Random(Const::randomID50, "randomID50"),
    kindrows::Random(Const::randomID52, "randomID52"),
    kindrows::Random(Const::randomID53, "randomID53"),
    kindrows::Random(Const::randomID54, "randomID54"),
    kindrows::Random(Const::randomID55, "randomID55"),
    kindrows::Random(Const::randomID56, "randomID56"),
    kindrows::Random(Const::randomID57, "randomID57"),
    kindrows::Random(Const::randomID58, "randomID58"),
    kindrows::Random(Const::randomID59, "randomID59"),
    kindrows::Random(Const::randomID60, "randomID60"),
    kindrows::Random(Const::randomID61, "randomID61"),
};

inline constexpr FigureKind kFigureKinds[] = {
    {.id = Const::Badboon,
     .name = "Badboon",
     .templateName = "Badboon",
     .picture = "figure/badboon",
     .previewMark = 'b',
     .extraShots = 2.0,
     .reportFamily = "badboon"},
    {.id = Const::Plus,
     .name = "Plus",
     .templateName = "Plus",
     .picture = "figure/plus",
     .previewMark = '+',
     .extraShots = -1.0,
     .reportFamily = "plus"},
    // A trapped baby, the level's target.
    {.id = Const::Baby, .name = "Baby", .templateName = "Kid", .picture = "figure/baby"},
    {.id = Const::LanternFill,
     .name = "LanternFill",
     .templateName = "LanternFillFigure",
     .picture = "figure/lantern_fill",
     .previewMark = 'f',
     .reportFamily = "lanternfill"},
};

// The answer for an identifier without a row: nothing, as the board treats
// a bubble it does not know.
inline constexpr BubbleKind kUnknownKind{};
inline constexpr FigureKind kNoFigure{};

namespace kindrows {
// Identifiers 0 to 999 cover every type and figure; a row's place by its
// identifier, -1 where there is none.
constexpr int kMaxId = 999;
template <class Row, size_t N>
constexpr std::array<int16_t, kMaxId + 1> IndexOf(const Row (&rows)[N]) {
    std::array<int16_t, kMaxId + 1> index{};
    for (auto& i : index) i = -1;
    for (size_t i = 0; i < N; ++i)
        if (rows[i].id >= 0 && rows[i].id <= kMaxId && index[rows[i].id] == -1)
            index[rows[i].id] = static_cast<int16_t>(i);
    return index;
}
// Every row within range and none for an identifier already given.
template <class Row, size_t N>
constexpr bool RowsAreUnique(const Row (&rows)[N]) {
    const std::array<int16_t, kMaxId + 1> index = IndexOf(rows);
    for (size_t i = 0; i < N; ++i)
        if (rows[i].id < 0 || rows[i].id > kMaxId || index[rows[i].id] != static_cast<int>(i))
            return false;
    return true;
}
static_assert(RowsAreUnique(kBubbleKinds), "one row a type identifier, 0 to 999");
static_assert(RowsAreUnique(kFigureKinds), "one row a figure, 0 to 999");
inline constexpr std::array<int16_t, kMaxId + 1> kKindIndex = IndexOf(kBubbleKinds);
inline constexpr std::array<int16_t, kMaxId + 1> kFigureIndex = IndexOf(kFigureKinds);
}  // namespace kindrows

// The row of a type identifier, or nullptr for an unknown one.
constexpr const BubbleKind* FindKind(int id) {
    if (id < 0 || id > kindrows::kMaxId) return nullptr;
    const int row = kindrows::kKindIndex[static_cast<size_t>(id)];
    return row < 0 ? nullptr : &kBubbleKinds[row];
}
// The row of a type identifier; an unknown one has the row that does nothing.
constexpr const BubbleKind& KindOf(int id) {
    const BubbleKind* kind = FindKind(id);
    return kind ? *kind : kUnknownKind;
}
// Where the row of a type identifier stands in kBubbleKinds, or -1.
constexpr int KindRow(int id) {
    return id < 0 || id > kindrows::kMaxId ? -1 : kindrows::kKindIndex[static_cast<size_t>(id)];
}

constexpr int FigureRow(int id) {
    return id < 0 || id > kindrows::kMaxId ? -1 : kindrows::kFigureIndex[static_cast<size_t>(id)];
}
constexpr const FigureKind* FindFigure(int id) {
    if (id < 0 || id > kindrows::kMaxId) return nullptr;
    const int row = kindrows::kFigureIndex[static_cast<size_t>(id)];
    return row < 0 ? nullptr : &kFigureKinds[row];
}
constexpr const FigureKind& FigureOf(int id) {
    const FigureKind* figure = FindFigure(id);
    return figure ? *figure : kNoFigure;
}

}  // namespace leveldata
