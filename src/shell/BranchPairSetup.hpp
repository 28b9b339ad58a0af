#pragma once
// The map's page loader: twelve page objects (a background and a group of
// ten level buttons each) recycled over the 24 page positions as the view
// scrolls. The loaded window holds twelve pages around the view; only the
// three button groups around it are active.
#include <array>
#include <vector>

#include "platform/Component.hpp"

namespace hp {
class GameObject;
class ScrollView;
}  // namespace hp

class SelectLevel;

class BranchPairSetup final : public hp::ComponentOf<BranchPairSetup> {
public:
    static constexpr int MAXLEVEL = 230;
    static constexpr int MAXFULLMAP = 23;
    static constexpr int NUMBER_OF_LEVEL_IN_MAP = 10;
    static constexpr int NUMBER_OF_MAP_FILE = 12;

    std::vector<hp::GameObject*> MapList;    // page backgrounds
    std::vector<hp::GameObject*> GroupList;  // page button groups, ten buttons each
    hp::GameObject* rt = nullptr;            // where pages are placed (page 0's origin)
    int curMap = -1;
    int minMap = 11, maxMap = 22;  // the active window
    int min = 0, max = 0;          // the loaded window

    // Lays out the loaded window around page `curMap`.
    void StarFirstLoad(int current);
    // Slides the loaded window by a page as the view scrolls.
    void LoadOnValueChanged(int current, bool isScrollUp);
    // Keeps the three button groups around page `current` active.
    void StartSetupMap(int current, bool isScrollUp);
    // The button object of a level; with checkPos its group is first moved
    // to the level's page, with resetID its ID becomes the level.
    hp::GameObject* GetButton(int id, bool checkPos, bool resetID);
    SelectLevel* ButtonOf(int id);
    // Lays out page `page` on the objects of index page mod 12.
    void PlacePage(int page);

    void OnCloned(const hp::CloneMap& map) override;
};
