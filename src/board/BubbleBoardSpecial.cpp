// The processes of element bubbles (fire, water, vine, sun and their
// combinations): each collects what it clears onto `_nextProcessList` with a
// pop delay so the pops spread out from the source in waves; removal itself
// is the processing's. Also the turning of bad bubbles into transparent ones
// and the gift draw.
#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <utility>

#include "board/BubbleBoard.hpp"
#include "gameplay/LevelContext.hpp"
#include "board/CannonBubbleManager.hpp"
#include "board/HexGrid.hpp"
#include "bubble/Bubble.hpp"
#include "gameplay/GameplayController.hpp"
#include "leveldata/Const.hpp"
#include "leveldata/MapData.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"

namespace {

constexpr float kStepDelay = 0.2f;  // one wave of fire, water or vine

int StepsBetween(const Bubble* a, const Bubble* b) {
    return HexGrid::Steps(a->_positionX, a->_positionY, b->_positionX, b->_positionY);
}

void RaiseDropDelay(float& dropDelay, float atLeast) {
    dropDelay = std::max(dropDelay, atLeast);
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

bool ParseInt(std::string_view s, int& out) {
    s = Trim(s);
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end && !s.empty();
}

// The `index`-th piece of `text` split at `sep`, or "" when there is none.
std::string_view Piece(std::string_view text, char sep, int index) {
    for (int i = 0; i < index; ++i) {
        const size_t at = text.find(sep);
        if (at == std::string_view::npos) return {};
        text.remove_prefix(at + 1);
    }
    return text.substr(0, text.find(sep));
}

}  // namespace

void BubbleBoard::UpdateProccessListForSpecialBubble(Bubble* root) {
    if (!root) return;
    const int x = root->_positionX, y = root->_positionY;
    switch (root->effectID) {
        case 1:
        case 9:
            FireProcess(root);
            break;
        case 2:
            WaterProcess(root, y, y);
            break;
        case 3:
            FireProcess(root);
            WaterProcess(root, y - 1, y + 1);
            break;
        case 4:
            VineBubbleProcess(root, x, x, y + 1, y + 6);
            break;
        case 5:
            FireProcess(root);
            VineBubbleProcess(root, x - 1, x + 1, y + 1, y + 6);
            break;
        case 6:
            WaterProcess(root, y - 1, y + 1);
            VineBubbleProcess(root, x - 1, x + 1, y + 1, y + 6);
            break;
        case 8:
            SunBubbleProcess(root);
            break;
        case 10:
            SunBubbleProcess(root);
            WaterProcess(root, y, y + 1);
            break;
        case 12:
            SunBubbleProcess(root);
            VineBubbleProcess(root, x, x, y + 1, y + 6);
            break;
        case 15:
            VineBubbleProcess(root, 0, 11, y - 4, y + 4);
            break;
        case 7:
        case 11:
        case 13:
        case 14:
            VineBubbleProcess(root, 0, 11, y - 3, y + 3);
            break;
        default:
            break;
    }
}

// -------------------------------------------------------------- fire

void BubbleBoard::FireProcess(Bubble* root) {
    AppendToProcessList(root);
    std::vector<Bubble*> collected;
    GetBubbleAround(root, collected, 2);
    std::vector<Bubble*> remembered;
    for (Bubble* b : collected) {
        if (IsInProcessList(b)) continue;
        b->isInSpecialList = true;
        AppendToProcessList(b);
        if (b->effectID == 0) b->effectID = -1;  // burnt: it pops with the fire
        if (b != root && b->effectID > 0) remembered.push_back(b);
    }
    for (Bubble* b : remembered) UpdateProccessListForSpecialBubble(b);
}

void BubbleBoard::GetBubbleAround(Bubble* root, std::vector<Bubble*>& container, int times) {
    if (!root) return;
    std::vector<V2> visited;
    UpdateAroundList(root->_positionX, root->_positionY, times, 1, visited, container, root);
}

void BubbleBoard::UpdateAroundList(int x, int y, int times, int circle,
                                   std::vector<V2>& lstPositionAround,
                                   std::vector<Bubble*>& container, Bubble* root) {
    for (int i = 0; i < 6; ++i) {
        const V2 c = HexGrid::RingNeighbour(x, y, i);
        AddBubbleAround(c.x, c.y, circle, container, lstPositionAround, root);
    }
    if (times <= 1) return;
    // The next ring grows from the cells visited so far, not from those it adds.
    const size_t visitedSoFar = lstPositionAround.size();
    for (size_t i = 0; i < visitedSoFar; ++i) {
        const V2 c = lstPositionAround[i];
        UpdateAroundList(c.x, c.y, times - 1, circle + 1, lstPositionAround, container, root);
    }
}

void BubbleBoard::AddBubbleAround(int x, int y, int circle, std::vector<Bubble*>& container,
                                  std::vector<V2>& lstPositionAround, Bubble* root) {
    const int row = StorageRow(y);
    if (!InStorage(x, row)) return;
    const V2 cell{x, y};
    if (std::find(lstPositionAround.begin(), lstPositionAround.end(), cell) !=
        lstPositionAround.end())
        return;
    lstPositionAround.push_back(cell);
    if (root->effectID == Const::Combine2_Fire_Sun) level().DROP_DELAY_TIME = 2;
    Bubble* b = _bubblesArray[row][x];
    if (!b || b == root || !CanRemovable(b) || IsInProcessList(b)) return;
    if (std::find(container.begin(), container.end(), b) != container.end()) return;
    if (b->dieDelayCount == 0)
        b->dieDelayCount = static_cast<float>(circle) * kStepDelay + root->dieDelayCount;
    RaiseDropDelay(level().DROP_DELAY_TIME, b->dieDelayCount + Const::delay_to_complete_fire_explosion);
    container.push_back(b);
}

// ------------------------------------------------------------- water

void BubbleBoard::WaterProcess(Bubble* root, int fromRow, int toRow) {
    AppendToProcessList(root);
    std::vector<Bubble*> collected;
    GetBubblesOnRows(root, collected, fromRow, toRow);
    std::vector<Bubble*> remembered;
    for (Bubble* b : collected) {
        if (b == root || IsInProcessList(b)) continue;
        b->isInSpecialList = true;
        float d = root->dieDelayCount + static_cast<float>(StepsBetween(root, b)) * kStepDelay;
        switch (root->effectID) {
            case Const::Combine_Water:
            case Const::Combine2_Water_Vine:
                b->dieDelayCount = d;
                break;
            case Const::Combine2_Fire_Water:
                d += Const::delay_to_complete_fire_explosion;
                if (b->dieDelayCount == 0) b->dieDelayCount = d;
                break;
            case Const::Combine2_Water_Sun:
                d += Const::delay_to_complete_sun_explosion;
                if (b->dieDelayCount == 0) b->dieDelayCount = d;
                break;
            default:
                break;
        }
        RaiseDropDelay(level().DROP_DELAY_TIME, d + Const::delay_to_complete_trail);
        // Water caught by water does not start a second water.
        if (b->effectID > 0 && b->effectID != Const::Combine_Water) remembered.push_back(b);
        AppendToProcessList(b);
    }
    for (Bubble* b : remembered) UpdateProccessListForSpecialBubble(b);
}

void BubbleBoard::GetBubblesOnRows(Bubble*, std::vector<Bubble*>& container, int fromRow,
                                   int toRow) {
    for (int y = fromRow; y <= toRow; ++y) {
        const int row = StorageRow(y);
        if (row < 0 || row >= lengthY) continue;
        for (int x = 0; x < HexGrid::COLUMNS; ++x) {
            Bubble* b = _bubblesArray[row][x];
            // Bubbles carrying combined effects beyond sun are not washed.
            if (b && CanRemovable(b) && b->effectID <= Const::Combine_Sun) container.push_back(b);
        }
    }
}

// -------------------------------------------------------------- vine

void BubbleBoard::VineBubbleProcess(Bubble* root, int fromCol, int toCol, int fromRow, int toRow) {
    std::vector<Bubble*> collected{root};
    GetBubbleByGrowedVine(root, collected, fromCol, toCol, fromRow, toRow);
    std::vector<Bubble*> remembered;
    for (Bubble* b : collected) {
        if (IsInProcessList(b) || !(CanRemovable(b) || b->effectID > 0)) continue;
        if (b != root) {
            const float d =
                root->dieDelayCount + static_cast<float>(StepsBetween(root, b)) * kStepDelay;
            RaiseDropDelay(level().DROP_DELAY_TIME, VineDelay(root, b, fromRow, d));
            if (b->effectID > 0) remembered.push_back(b);
        }
        b->isInSpecialList = true;
        AppendToProcessList(b);
    }
    for (Bubble* b : remembered) UpdateProccessListForSpecialBubble(b);
}

float BubbleBoard::VineDelay(Bubble* root, Bubble* b, int fromRow, float d) {
    const int bx = b->_positionX, by = b->_positionY;
    auto setIfUnset = [b](float v) {
        if (b->dieDelayCount == 0) b->dieDelayCount = v;
        return v;
    };
    auto set = [b](float v) {
        b->dieDelayCount = v;
        return v;
    };
    switch (root->effectID) {
        case 4:
            return set(d);
        case 5:
            return setIfUnset(d + Const::delay_to_complete_fire_explosion);
        case 6:
            return setIfUnset(static_cast<float>(HexGrid::Steps(bx, fromRow - 1, bx, by)) *
                                  kStepDelay +
                              Const::delay_to_complete_trail);
        case 7:
            return set(Const::delayTimeGreenCombine3() + Const::delayTimeWaterCombine3() +
                       Const::delayTimeFireExplosionCombine3(bx, by));
        case 11:
            return set(Const::delayTimeSunExplosionCombine3(root->_positionX) +
                       Const::delayTimeWaterCombine3() +
                       Const::delayTimeFireExplosionCombine3(bx, by));
        case 12:
            return setIfUnset(d + Const::delay_to_complete_sun_explosion);
        case 13:
            return set(Const::delayTimeSunExplosionCombine3(root->_positionX) +
                       Const::delayTimeGreenCombine3() +
                       Const::delayTimeFireExplosionCombine3(bx, by));
        case 14:
            return set(Const::delayTimeSunExplosionCombine3(root->_positionX) +
                       Const::delayTimeGreenCombine3() + Const::delayTimeWaterTrail(bx, by));
        case 15:
            b->dieDelayCount = Const::delayTimeCombine4(bx, by);
            return d;
        default:
            return d;
    }
}

void BubbleBoard::GetBubbleByGrowedVine(Bubble*, std::vector<Bubble*>& container, int fromCol,
                                        int toCol, int fromRow, int toRow) {
    for (int x = std::max(fromCol, 0); x <= std::min(toCol, 11); ++x) {
        for (int y = fromRow; y <= toRow; ++y) {
            const int row = StorageRow(y);
            if (row < 0 || row >= lengthY) continue;
            if (Bubble* b = _bubblesArray[row][x]) container.push_back(b);
        }
    }
}

// --------------------------------------------------------------- sun

void BubbleBoard::SunBubbleProcess(Bubble* root) {
    AppendToProcessList(root);
    std::vector<Bubble*> remembered;
    for (size_t i = 0; i < root->linkedBubbles.size(); ++i) {
        Bubble* n = root->linkedBubbles[i];
        if (!n || IsInProcessList(n) || !CanRemovable(n) || n->effectID > Const::Combine_Sun)
            continue;
        n->isInSpecialList = true;
        n->dieDelayCount = Const::delay_to_next_sun_explosion;
        AppendToProcessList(n);
        RaiseDropDelay(level().DROP_DELAY_TIME, Const::delay_to_complete_sun_explosion);
        if (n->effectID > 0) remembered.push_back(n);
    }
    for (Bubble* b : remembered) UpdateProccessListForSpecialBubble(b);
}

// ------------------------------------------------- bad bubbles, gifts

void BubbleBoard::ForgetSpecialRole(Bubble* b) {
    GameplayController* gc = _gameplayController;
    if (b->ID == Const::Cloud) {
        auto it = std::find(_CloudBubbles.begin(), _CloudBubbles.end(), b);
        if (it != _CloudBubbles.end()) _CloudBubbles.erase(it);
    }
    if (!gc) return;
    if (b->ID == Const::Question) {
        auto it = std::find(gc->lstQuestion.begin(), gc->lstQuestion.end(), b);
        if (it != gc->lstQuestion.end()) gc->lstQuestion.erase(it);
    } else if (Const::isSmoke(b->ID)) {
        gc->RemoveToLstSmokeBubble(b);
    } else if (Const::isCannon(b->ID) && b->ShowingPart) {
        if (auto* cannon = b->ShowingPart->GetComponent<CannonBubbleManager>())
            gc->RemoveToListCannon(cannon);
    }
}

void BubbleBoard::ResetBadBubbles(int typeID, int ID) {
    if (typeID != 0 && typeID != 1) return;
    for (size_t i = _bubbleList.size(); i-- > 0;) {
        Bubble* b = _bubbleList[i];
        if (!b || (typeID == 0 ? b->ID : b->subID) != ID) continue;
        // A transparent bubble is no longer a cloud, question, smoke or cannon.
        ForgetSpecialRole(b);
        b->ResetBadBubble();
    }
}

void BubbleBoard::ResetGiftBubble(Bubble* root) {
    if (!root || !mapData || !Const::isGift(root->ID)) return;
    const std::string section(Piece(mapData->gift, ':', root->ID - Const::Gift65));
    GetRandomGiftBubble(root, section);
}

void BubbleBoard::GetRandomGiftBubble(Bubble* root, const std::string& giftDB) {
    if (!root) return;
    std::vector<std::pair<int, int>> choices;
    std::string_view rest = giftDB;
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        const std::string_view entry = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        int first = 0, second = 0;
        const std::string_view onOff = Trim(Piece(entry, '|', 2));
        if (onOff.empty() || onOff == "0") continue;
        if (!ParseInt(Piece(entry, '|', 0), first) || !ParseInt(Piece(entry, '|', 1), second))
            continue;
        choices.emplace_back(first, second);
    }
    if (choices.empty()) {
        const int colour = FallbackColour(
            loggedGiftFallback, "gift " + std::to_string(root->ID) + " has no entry switched on");
        root->SetBubbleColor(colour, 0, -1);
        return;
    }
    const auto [first, second] =
        choices[engine().random.Range(0, static_cast<int>(choices.size()))];
    if (second == -1) {
        if (Const::isSpecial(first)) {
            root->transform().localScale = {1, 1, 1};
            root->UpdateEffectID(first);
        }
        root->SetBubbleColor(first, 0, -1);
    } else {
        root->SetBubbleColor(second, first, -1);
    }
}
