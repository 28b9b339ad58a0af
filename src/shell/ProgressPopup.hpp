#pragma once
// The home screen's progress popup, opened from the option menu: saves the
// player's progress to a file and loads it back, on another device or in
// another browser. The window writes and reads one file next to its store
// (the popup says where); a page offers a download and opens the browser's
// file picker. What happened is said on the popup and in the log; a file
// that is refused changes nothing.
#include <string>

#include "platform/Component.hpp"

namespace hp {
class GameObject;
class Scene;
class TextRenderer;
}  // namespace hp

class ShellPopup;

class ProgressPopup final : public hp::ComponentOf<ProgressPopup> {
public:
    ShellPopup* popup = nullptr;
    hp::TextRenderer* message = nullptr;

    // Builds it closed, over the home screen.
    static ProgressPopup* Build(hp::Scene& scene, int sortingOrder);

    void Update() override;

    void Show();
    void Save();
    void Load();
    void Close();
    void OnCloned(const hp::CloneMap& map) override;

private:
    // Shows `text` on the popup and logs it.
    void Say(const std::string& text);
    void Loaded(bool ok);
};
