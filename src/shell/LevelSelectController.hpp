#pragma once
// The level map, "LevelSelect": 230 levels on 23 pages of ten, scrolled by
// drag with inertia, the mouse wheel and the arrow keys. Each open level
// shows its number and stars, locked ones are greyed; the marker and the
// highlight stand on the current level, and after a win the marker walks to
// the level it opened. A tap on a level opens the play dialog: "Level N",
// its best stars, the player's coins, two booster picks, Play.
//
// What the map keeps between screens is the app's MapState; ShowPlayDialog
// queues the dialog from anywhere (the game screen's next level, the shop).
#include <array>

#include "boosters/ShopMapDialog.hpp"
#include "platform/Component.hpp"
#include "platform/Task.hpp"
#include "platform/Vec.hpp"

namespace hp {
class Button;
class Engine;
class GameObject;
class Scene;
class ScrollView;
class SpriteRenderer;
class TextRenderer;
}  // namespace hp

class BoosterItem;
class BranchPairSetup;
class CartController;
class SelectLevel;
class ShellPopup;
struct MapState;

class LevelSelectController final : public hp::ComponentOf<LevelSelectController>,
                                    public ShopMapDialog {
public:
    hp::ScrollView* scrollRect = nullptr;
    hp::GameObject* rt = nullptr;  // the scrolled content
    hp::GameObject* FadeInScene = nullptr;
    ShellPopup* ConfirmPlayMenu = nullptr;  // the play dialog
    hp::TextRenderer* LevelText = nullptr;
    hp::TextRenderer* PlayDialogRemailCoinText = nullptr;
    std::array<hp::GameObject*, 3> HighestStars{};
    hp::GameObject* SquirrelIcon = nullptr;  // the marker
    hp::GameObject* Shine = nullptr;
    hp::GameObject* IconPos = nullptr;  // the button the marker stands on
    hp::TextRenderer* StarCounterDisplay = nullptr;
    BranchPairSetup* mapLoader = nullptr;
    hp::Button* PlayButton = nullptr;
    CartController* shop = nullptr;
    BoosterItem* Item1 = nullptr;  // Super Aim
    BoosterItem* Item2 = nullptr;  // Super Swap
    float firstPositionY = 0;
    bool FinishedPositioning = false;
    bool FinishedMoveSquirrelIcon = true;
    bool FinishFadeIn = true;

    static void Build(hp::Scene& scene);

    // Queues the play dialog of a level (clamped to the last one) with its
    // best stars; the map shows it when it is ready.
    static void ShowPlayDialog(hp::Engine& engine, int level);
    // Leaving a level for the map: the map lays itself out anew.
    static void ResetAllValue(hp::Engine& engine);

    void Start() override;
    void Update() override;

    void PlayGame();
    void ClosePlayDialog();
    void BackToHomeScene();
    void UpdateBackClick();
    void OnValueChage();
    void SetRemainCoin();
    // The picks as they stand: stocks, and a pick made before kept.
    void ShowBoosterItem();
    void SetActiveObject(bool status);

    // For the buttons: the button of a level on its page, if laid out.
    SelectLevel* ButtonOf(int level);
    void LockScroll(bool locked);
    void PlaceShine(const SelectLevel* button);
    // The content's scroll position: 0 shows the first page, lower values
    // show higher pages.
    float ContentY() const;
    void SetContentY(float y);
    // Where a level's button is on the content.
    hp::Vec2 ButtonPosition(int level) const;

    void OnCloned(const hp::CloneMap& map) override;

    // What the shop asks of the play dialog.
    bool IsPlayDialogOpen() const override;
    void SlidePlayDialogOut() override;
    void SlidePlayDialogIn() override;
    void QueuePlayDialog() override;

private:
    MapState& state() const;
    void SetLastPos();
    void SetPositionCam();
    void focusViewToCurrentObject(int level);
    void LoadMap(bool needCheckFadein);
    void PlaceMarker(int level);
    void ShowQueuedDialog();
    void ShowTotalStars();
    void ScrollByKeys();
    hp::Task FadeIn();
    hp::Task MoveSquirrelIcon();
};
