#pragma once
// The pictures of the colours 0-4 that other screens ask for (the booster
// pictures and texts are the booster catalogue's, CoinManager). Pictures
// are names in the picture catalogue; an empty name draws nothing.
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
    // The picture of colour 0..4; empty otherwise.
    std::string GetSpriteWithID(int id) const;
};
