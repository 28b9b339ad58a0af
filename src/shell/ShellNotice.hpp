#pragma once
// A short message on a pill near the top of the screen, for a few seconds:
// what a button could not do ("no store page in this version"), so that no
// press goes unanswered. It tells the app as the popup "Notice", opening and
// closing. One per screen; a new message replaces the one showing.
#include <string>

#include "platform/Component.hpp"

namespace hp {
class GameObject;
class Scene;
class TextRenderer;
}  // namespace hp

class ShellNotice final : public hp::ComponentOf<ShellNotice> {
public:
    static constexpr double kSeconds = 2.5;
    static constexpr const char* kPopupName = "Notice";

    hp::GameObject* body = nullptr;  // the pill and its text, hidden between messages
    hp::TextRenderer* text = nullptr;

    // Shows `message` on the scene's notice, made on first use.
    static ShellNotice* Show(hp::Scene& scene, const std::string& message);

    bool IsShowing() const;
    void Update() override;
    void OnCloned(const hp::CloneMap& map) override;

private:
    double shownAt_ = 0;
};
