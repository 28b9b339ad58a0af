#pragma once
// A few pictures and texts other screens ask for: the pictures of the
// colours 0-4, and one help picture and one description per booster (by
// booster index) for the shop's booster popup. Pictures are names in the
// picture catalogue; an empty name draws nothing.
#include <string>
#include <vector>

#include "platform/Component.hpp"

class SpriteManager final : public hp::ComponentOf<SpriteManager> {
public:
    // The screen's copy: LevelContext::sprites.
    void OnEnable() override;
    void OnDestroy() override;

    std::vector<std::string> BubbleSprites{"bubble/0", "bubble/1", "bubble/2", "bubble/3",
                                           "bubble/69"};
    // By booster index: rainbow, super aim, super swap, dragon egg, anti
    // badboon, anti death, anti lantern drain, ten extra shots, the four
    // lantern fills (blue, red, yellow, green).
    std::vector<std::string> helps{"booster/rainbow",
                                   "booster/superaim",
                                   "booster/superswap",
                                   "booster/dragonegg",
                                   "booster/antibadboon",
                                   "booster/antideath",
                                   "booster/antilanterndrain",
                                   "booster/10extra",
                                   "booster/lanternfill_blue",
                                   "booster/lanternfill_red",
                                   "booster/lanternfill_yellow",
                                   "booster/lanternfill_green"};
    std::vector<std::string> descs{
        "Your next bubble turns into a rainbow: it pops every colour it touches.",
        "A longer aim guide for the rest of the level, and the bubbles worth hitting stand out.",
        "Hold a third bubble for the rest of the level and swap through all three.",
        "Your next bubble is a dragon egg: fire, water, vine and sun at once.",
        "Clears every badboon from the board.",
        "Clears every death bubble from the board.",
        "Clears every lantern drain from the board.",
        "Ten more bubbles to throw.",
        "Fills the blue lantern at once.",
        "Fills the red lantern at once.",
        "Fills the yellow lantern at once.",
        "Fills the green lantern at once."};

    // The picture of colour 0..4; empty otherwise.
    std::string GetSpriteWithID(int id) const;
};
