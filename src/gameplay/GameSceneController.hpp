#pragma once
// What a running level asks of the screen around it: the win, lose and
// extra-shots popups and whether a popup stands over the level. The level's
// controller owns this interface; the screen shell implements it, so the
// rules never know the screens.
class GameSceneController {
public:
    virtual ~GameSceneController() = default;

    // The win popup, once the result is kept; a rating popup may come first.
    virtual void ShowWinMenu(int star, int bonusCoin) = 0;
    // The lose popup, at the end of the defeat.
    virtual void ShowLoseMenu() = 0;
    // Out of shots: ten more are offered. The defeat waits while a popup's
    // backdrop stands over the level (IsPopupShown).
    virtual void ShowAddExtraBubblePopup() = 0;
    virtual bool IsPopupShown() const = 0;
};
