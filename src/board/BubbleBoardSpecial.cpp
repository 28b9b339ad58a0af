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

#include "board/BoardBlasts.hpp"
#include "board/BubbleBoard.hpp"
#include "board/BubbleBoardCells.hpp"
#include "board/HexGrid.hpp"
#include "bubble/Bubble.hpp"
#include "level/LevelContext.hpp"
#include "level/LevelRun.hpp"
#include "leveldata/Const.hpp"
#include "leveldata/MapData.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"

namespace {

// Strips plain spaces only; a tab or line break stays and makes a later number parse fail. The
// result is a view into the caller's text, so that text must outlive it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Succeeds only when the whole trimmed piece is one decimal number: " -1 " gives -1, while "3x",
// an empty piece or a value too large for int gives false. Read `out` only after true, because
// "3x" still writes 3 to it before failing.
bool ParseInt(std::string_view s, int& out) {
    s = Trim(s);
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end && !s.empty();
}

// The `index`-th piece of `text` split at `sep`, or "" when there is none.
std::string_view Piece(std::string_view text, char sep, int index) {
    // Each pass cuts off one piece with its separator. For "5|-1|1" and index 2 the text shrinks
    // to "-1|1", then to "1".
    for (int i = 0; i < index; ++i) {
        const size_t at = text.find(sep);
        if (at == std::string_view::npos) return {};
        text.remove_prefix(at + 1);
    }
    // For the last piece find returns npos, and substr then takes all that is left.
    return text.substr(0, text.find(sep));
}

}  // namespace

using Blast = BoardRules::ElementBlast<BubbleBoardCells>;

// The rules sit in the ElementBlast template, which works on the board through BubbleBoardCells.
// This method and the ones below build that view for a single call and pass their arguments on.
void BubbleBoard::UpdateProccessListForSpecialBubble(Bubble* root) {
    BubbleBoardCells cells(*this);
    Blast::GoOff(cells, root);
}

void BubbleBoard::FireProcess(Bubble* root) {
    BubbleBoardCells cells(*this);
    Blast::Fire(cells, root);
}

void BubbleBoard::GetBubbleAround(Bubble* root, std::vector<Bubble*>& container, int times) {
    // Without a root there is no centre to search around, so `container` is left as it was.
    if (!root) return;
    BubbleBoardCells cells(*this);
    Blast::RingSearch(cells, root, times, container);
}

void BubbleBoard::WaterProcess(Bubble* root, int fromRow, int toRow) {
    BubbleBoardCells cells(*this);
    Blast::Water(cells, root, fromRow, toRow);
}

// The bubble argument is ignored: the row bounds alone decide what is searched.
void BubbleBoard::GetBubblesOnRows(Bubble*, std::vector<Bubble*>& container, int fromRow,
                                   int toRow) {
    Blast::RowSearch(BubbleBoardCells(*this), fromRow, toRow, container);
}

void BubbleBoard::VineBubbleProcess(Bubble* root, int fromCol, int toCol, int fromRow, int toRow) {
    BubbleBoardCells cells(*this);
    Blast::Vine(cells, root, fromCol, toCol, fromRow, toRow);
}

// As with the row search, the bubble is ignored and only the column and row bounds count.
void BubbleBoard::GetBubbleByGrowedVine(Bubble*, std::vector<Bubble*>& container, int fromCol,
                                        int toCol, int fromRow, int toRow) {
    Blast::VineSearch(BubbleBoardCells(*this), fromCol, toCol, fromRow, toRow, container);
}

void BubbleBoard::SunBubbleProcess(Bubble* root) {
    BubbleBoardCells cells(*this);
    Blast::Sun(cells, root);
}

// ------------------------------------------------- bad bubbles, gifts

void BubbleBoard::ForgetSpecialRole(Bubble* b) {
    // Goes by the ID the bubble has now, so this must run before the bubble is given another one;
    // otherwise a cloud would keep its place in `_CloudBubbles`.
    if (b->ID == Const::Cloud) {
        auto it = std::find(_CloudBubbles.begin(), _CloudBubbles.end(), b);
        if (it != _CloudBubbles.end()) _CloudBubbles.erase(it);
    }
    if (LevelRun* gc = run()) gc->ForgetHazard(b);
}

void BubbleBoard::ResetBadBubbles(int typeID, int ID) {
    // 0 compares `ID` with the bubble's ID, 1 with its subID; with another typeID nothing on the
    // board changes.
    if (typeID != 0 && typeID != 1) return;
    // The index is unsigned, so it is tested before it is lowered: three bubbles are visited as 2,
    // 1, 0, and an empty list ends at once.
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
    // The map's gift text holds one section per gift ID, split at ':'. Gift65 reads the first, the
    // ID after it the second. A missing section comes out empty, and the draw then falls back to a
    // colour.
    const std::string section(Piece(mapData->gift, ':', root->ID - Const::Gift65));
    GetRandomGiftBubble(root, section);
}

// Reads entries of the form first|second|switch, split at commas, and draws one of those switched
// on with equal chance. From "4|-1|1,2|3|0" only (4, -1) remains. An entry listed twice counts
// twice.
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
        // A switch that is missing or "0" turns the entry off; other text turns it on.
        if (onOff.empty() || onOff == "0") continue;
        if (!ParseInt(Piece(entry, '|', 0), first) || !ParseInt(Piece(entry, '|', 1), second))
            continue;
        choices.emplace_back(first, second);
    }
    if (choices.empty()) {
        // The return below keeps the draw from running on an empty list, where no index would be
        // valid.
        const int colour = FallbackColour(
            loggedGiftFallback, "gift " + std::to_string(root->ID) + " has no entry switched on");
        root->SetBubbleColor(colour, 0, -1);
        return;
    }
    const auto [first, second] =
        choices[engine().random.Range(0, static_cast<int>(choices.size()))];
    // A second value of -1 means that the first stands alone as the bubble's colour. Otherwise the
    // second is the colour and the first goes in as the next argument: "7|3|1" ends in
    // SetBubbleColor(3, 7, -1).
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
