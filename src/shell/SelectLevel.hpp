#pragma once
// One level button of the map: its number, its stars, open or locked, the
// current level's look. A tap (Select) is taken once the map is laid out.
#include <array>
#include <string>

#include "platform/Component.hpp"

namespace hp {
class SpriteRenderer;
class TextRenderer;
}  // namespace hp

class LevelSelectController;

class SelectLevel final : public hp::ComponentOf<SelectLevel> {
public:
    int ID = -1;
    int oldID = -1;
    hp::TextRenderer* MapName = nullptr;
    hp::SpriteRenderer* StarContainer = nullptr;  // the stars under the button
    // The pictures of 0 to 3 stars.
    static constexpr std::array<const char*, 4> starOn{"map/stars_0", "map/stars_1", "map/stars_2",
                                                       "map/stars_3"};
    LevelSelectController* map = nullptr;

    // Shows level `id`: open or locked, its number, its stars, current or not.
    void SetLevel(int id);
    void Select();
    void Selected();
    // Takes the current level's look, or an open level's.
    void ShowCurrent(bool current);
    bool unlocked() const { return unlocked_; }

    void OnCloned(const hp::CloneMap& map) override;

private:
    bool unlocked_ = false;
};
