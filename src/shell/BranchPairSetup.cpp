/*
 * Shows the whole map on one reused set of page objects: page p is drawn on the objects at index p
 * mod 12, so the loaded pages have to be consecutive or two of them would claim the same objects.
 * StarFirstLoad lays out the first window, after which LoadOnValueChanged carries the objects of
 * one edge page over to the other edge. StartSetupMap separately picks the active groups, and
 * GetButton and ButtonOf turn a level number into its button by the same arithmetic.
 */
#include "shell/BranchPairSetup.hpp"

#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/ui/UiRect.hpp"
#include "shell/MapLayout.hpp"
#include "shell/SelectLevel.hpp"

namespace {
void PlaceAt(hp::GameObject* obj, float y) {
    if (!obj) return;
    if (auto* rect = obj->GetComponent<hp::UiRect>()) {
        rect->anchoredPosition.y = y;
        rect->Apply();
    } else {
        obj->transform.localPosition.y = y;
    }
}
}  // namespace

// Page 13 takes the objects at index 1, and its fifth button (j = 4) becomes level 10 * 13 + 4 + 1
// = 135. Page 23 would begin at level 231, past MAXLEVEL, so its buttons are all hidden.
void BranchPairSetup::PlacePage(int page) {
    const int index = page % NUMBER_OF_MAP_FILE;
    if (index >= static_cast<int>(GroupList.size())) return;
    const float y = MapLayout::PageY(page);
    if (index < static_cast<int>(MapList.size())) PlaceAt(MapList[index], y);
    hp::GameObject* group = GroupList[index];
    PlaceAt(group, y);
    for (int j = 0; j < NUMBER_OF_LEVEL_IN_MAP; ++j) {
        hp::GameObject* button = group->child(static_cast<size_t>(j));
        if (!button) continue;
        const int level = NUMBER_OF_LEVEL_IN_MAP * page + j + 1;
        if (level <= MAXLEVEL) {
            button->SetActive(true);
            if (auto* select = button->GetComponent<SelectLevel>()) select->SetLevel(level);
        } else {
            button->SetActive(false);
        }
    }
}

// With twelve groups, page 10 loads 5..16; page 3 gives -2..9, which is shifted to 0..11, and page
// 20 gives 15..26, shifted to 12..23.
void BranchPairSetup::StarFirstLoad(int current) {
    const int L = static_cast<int>(GroupList.size());
    max = current + L / 2;
    min = max + 1 - L;
    if (min <= 0) {
        min = 0;
        max = L - 1;
    } else if (max >= MAXFULLMAP) {
        min = MAXFULLMAP + 1 - L;
        max = MAXFULLMAP;
    }
    for (int page = min; page <= max; ++page) PlacePage(page);
}

void BranchPairSetup::LoadOnValueChanged(int current, bool isScrollUp) {
    if (isScrollUp) {
        // Slides only one page short of the edge: with 5..16 loaded, page 15 brings in page 17 on
        // page 5's objects.
        if (max >= MAXFULLMAP || max != current + 1) return;
        ++min;
        ++max;
        PlacePage(max);  // the old min page's objects
    } else {
        if (min <= 0 || current != min + 1) return;
        --min;
        --max;
        PlacePage(min);  // the old max page's objects
    }
}

void BranchPairSetup::StartSetupMap(int current, bool isScrollUp) {
    // After the first call the window stays until the view reaches its edge: with 4..6 active,
    // scrolling up changes nothing before page 6.
    if (curMap != -1 && ((isScrollUp && current < maxMap) || (!isScrollUp && current > minMap)))
        return;
    curMap = current;
    if (current <= 0) {
        minMap = 0;
        maxMap = 2;
    } else if (current > MAXFULLMAP - 1) {
        minMap = MAXFULLMAP - 3;
        maxMap = MAXFULLMAP - 1;
    } else {
        minMap = current - 1;
        maxMap = current + 1;
    }
    for (size_t i = 0; i < GroupList.size(); ++i) {
        bool active = false;
        for (int p = minMap; p <= maxMap; ++p) active |= p % NUMBER_OF_MAP_FILE == static_cast<int>(i);
        GroupList[i]->SetActive(active);
    }
}

hp::GameObject* BranchPairSetup::GetButton(int id, bool checkPos, bool resetID) {
    if (id < 1 || GroupList.empty()) return nullptr;
    const int page = (id - 1) / NUMBER_OF_LEVEL_IN_MAP;
    hp::GameObject* group = GroupList[static_cast<size_t>(page % NUMBER_OF_MAP_FILE)];
    if (checkPos) PlaceAt(group, MapLayout::PageY(page));
    hp::GameObject* button = group->child(static_cast<size_t>((id - 1) % NUMBER_OF_LEVEL_IN_MAP));
    if (resetID && button)
        if (auto* select = button->GetComponent<SelectLevel>()) select->ID = id;
    return button;
}

SelectLevel* BranchPairSetup::ButtonOf(int id) {
    hp::GameObject* button = GetButton(id, false, false);
    auto* select = button ? button->GetComponent<SelectLevel>() : nullptr;
    // Levels 15 and 135 share one button, so its ID decides which of them it stands for now.
    return select && select->ID == id ? select : nullptr;
}

void BranchPairSetup::OnCloned(const hp::CloneMap& map) {
    for (auto*& o : MapList) o = map.Remap(o);
    for (auto*& o : GroupList) o = map.Remap(o);
    rt = map.Remap(rt);
}
