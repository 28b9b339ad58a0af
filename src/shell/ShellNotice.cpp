/*
 * Builds a scene's notice for the first message and finds it again by object name for later ones.
 * Show stamps the time and switches the body on; Update switches it off when the time is up. Only
 * the body is switched, not the root that carries the component.
 */
#include "shell/ShellNotice.hpp"

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/Sprite.hpp"
#include "platform/ui/UiRect.hpp"
#include "services/UiKit.hpp"

namespace {
constexpr int kNoticeLayer = 900;  // over every popup of every screen
constexpr hp::Vec2 kAt{0, 230};
constexpr hp::Vec2 kSize{420, 64};
}  // namespace

ShellNotice* ShellNotice::Show(hp::Scene& scene, const std::string& message) {
    ShellNotice* notice = nullptr;
    if (hp::GameObject* root = scene.Find("ShellNotice"))
        notice = root->GetComponent<ShellNotice>();
    if (!notice) {
        hp::GameObject* root = UiKit::Canvas(scene, "ShellNotice", kNoticeLayer);
        notice = root->AddComponent<ShellNotice>();
        notice->body = scene.CreateObject("NoticeBody", root);
        notice->body->AddComponent<hp::UiRect>()->stretchToParent = true;
        hp::GameObject* pill =
            UiKit::Image(notice->body, "NoticePill", "game/level_plate", kAt, kSize, 1);
        pill->GetComponent<hp::UiRect>()->raycastTarget = false;  // presses go on to the screen
        notice->text = UiKit::Text(notice->body, "NoticeText", kAt, 20, {}, hp::Color::White());
        notice->text->bold = true;
        notice->text->sortingOrder = 2;
        notice->body->SetActive(false);
    }
    hp::Engine& e = scene.engine();
    // Read before the body is switched on. A message that replaces another restarts the time but
    // sends no second opening event, so the single closing event still matches.
    const bool wasShowing = notice->IsShowing();
    notice->text->text = message;
    notice->shownAt_ = e.clock.unscaledTime;
    notice->body->SetActive(true);
    if (!wasShowing) UiKit::PopupShown(e, kPopupName, true);
    return notice;
}

bool ShellNotice::IsShowing() const {
    return body && body->activeSelf();
}

void ShellNotice::Update() {
    // A notice shown at 10.0 goes at 12.5; kEpsilon lets a frame that falls a hair short of that
    // count.
    if (!IsShowing() || engine().clock.unscaledTime + hp::Clock::kEpsilon < shownAt_ + kSeconds)
        return;
    body->SetActive(false);
    UiKit::PopupShown(engine(), kPopupName, false);
}

void ShellNotice::OnCloned(const hp::CloneMap& map) {
    body = map.Remap(body);
    text = map.Remap(text);
}
