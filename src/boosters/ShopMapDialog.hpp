#pragma once
// What the shop asks of the level map it opens on: the map's play dialog,
// which a shop popup replaces for a while and gives back. The map
// implements it; on the game screen there is none.
class ShopMapDialog {
public:
    virtual ~ShopMapDialog() = default;
    virtual bool IsPlayDialogOpen() const = 0;
    // The dialog's panel slides out and its backdrop goes once it has left;
    // the picks and the scroll lock stay as they are.
    virtual void SlidePlayDialogOut() = 0;
    // The same dialog slides in again.
    virtual void SlidePlayDialogIn() = 0;
    // The dialog of the level last visited is shown anew (with the stocks
    // as they are now).
    virtual void QueuePlayDialog() = 0;
};
