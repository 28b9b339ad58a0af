/*
 * Lets the player keep progress as a file and bring it back. Inside a web page the file passes
 * through the browser: Save offers a download, Load opens a picker, and Update collects the picked
 * file in some later frame. Elsewhere Save and Load work directly on the path in the shared
 * ProgressPlace, which may be empty. Each outcome is reported through Say, and a successful load
 * ends in Loaded, which reopens the home screen.
 */
#include "shell/ProgressPopup.hpp"

#include <algorithm>
#include <system_error>

#include "platform/BrowserFiles.hpp"
#include "platform/InPage.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/ProgressFile.hpp"
#include "platform/Sprite.hpp"
#include "platform/Tween.hpp"
#include "services/AppServices.hpp"
#include "shell/ProgressPlace.hpp"
#include "shell/ShellPopup.hpp"
#include "services/UiKit.hpp"

#ifndef HATCHPOP_VERSION
// Lets the file compile when the build defines no version.
#define HATCHPOP_VERSION "0"
#endif

namespace {

// Handed to ProgressFile on writing as well as on importing.
constexpr const char* kGameVersion = HATCHPOP_VERSION;
constexpr ShellPopup::Motion kMotion{0.5f, -480, 480};
constexpr float kMessageWidth = 400;  // canvas units a line of the message may take
constexpr float kMessageSize = 22;

// Makes a click handler from a method. It holds a Ref, so a click after the popup is gone does
// nothing.
template <class F>
std::function<void()> Call(ProgressPopup* self, F f) {
    hp::Ref<ProgressPopup> ref(self);
    return [ref, f] {
        if (ProgressPopup* p = ref.get()) (p->*f)();
    };
}

// A long line (a folder's path) is drawn smaller rather than off the panel.
float SizeFor(const std::string& text) {
    size_t longest = 0, start = 0;
    // The test includes the end of the text, so an empty text still makes one pass, with a line of
    // length 0.
    while (start <= text.size()) {
        // The last line has no newline and find returns npos; min turns that into the text's end,
        // and the next start then lies past it and stops the loop.
        const size_t end = std::min(text.find('\n', start), text.size());
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    // Comfortaa's letters are about 0.55 of the line height wide.
    const float fits = kMessageWidth / (0.55f * static_cast<float>(std::max<size_t>(longest, 1)));
    // A longest line of 20 characters would fit at about 36 and is held to 22; 40 characters give
    // about 18. Past 60 characters the size stays at 12, and the line may be wider than
    // kMessageWidth. Lengths are counted in bytes, so accented letters count more than once.
    return std::clamp(fits, 12.0f, kMessageSize);
}

// The file's place as two lines: the folder, then the name.
std::string TwoLines(const std::filesystem::path& file) {
    return file.parent_path().string() + "/\n" + file.filename().string();
}

}  // namespace

ProgressPopup* ProgressPopup::Build(hp::Scene& scene, int sortingOrder) {
    ShellPopup* popup = ShellPopup::Create(scene, "ProgressPopup", "popup/panel_tall", {440, 580},
                                           sortingOrder, kMotion);
    hp::GameObject* panel = popup->panel;
    auto* self = popup->gameObject()->AddComponent<ProgressPopup>();
    self->popup = popup;
    UiKit::Image(panel, "Ribbon", "ui/ribbon", {0, 265}, {380, 96}, 2);
    UiKit::Text(panel, "Title", {0, 270}, 34, "Your progress", hp::Color::White())->bold = true;
    UiKit::Image(panel, "Art", "ui/toggle/progress", {0, 150}, {110, 110}, 2);
    self->message = UiKit::Text(panel, "Message", {0, 20}, kMessageSize, "");
    UiKit::Button(panel, "BtnProgressSave", "ui/button/green", {-100, -125}, {170, 70},
                    Call(self, &ProgressPopup::Save), "Save");
    UiKit::Button(panel, "BtnProgressLoad", "ui/button/blue", {100, -125}, {170, 70},
                    Call(self, &ProgressPopup::Load), "Load");
    UiKit::Button(panel, "BtnProgressClose", "ui/button/grey", {0, -215}, {220, 64},
                    Call(self, &ProgressPopup::Close), "Close");
    return self;
}

void ProgressPopup::Show() {
    hp::Engine& e = engine();
    UiKit::ReleaseSound(e);
    const std::filesystem::path& file = AppServices::Of(e).Shared<ProgressPlace>().file;
    // The text is chosen anew at each opening, which also clears the result of an earlier save or
    // load.
    if (hp::kInPage) {
        Say("Save your progress as a file,\nor load one you saved,\nto play on in another "
            "browser.");
    } else if (!file.empty()) {
        Say("Saved to and loaded from\n" + TwoLines(file));
    } else {
        Say("This game has no place\nfor a progress file.");
    }
    if (popup) popup->Open();
}

void ProgressPopup::Close() {
    UiKit::ReleaseSound(engine());
    if (popup) popup->Close();
}

void ProgressPopup::Save() {
    hp::Engine& e = engine();
    UiKit::ReleaseSound(e);
    // Say returns nothing, so returning its call shows the message and leaves in one statement.
    if (!e.prefs) return Say("There is no progress to save.");
    if (hp::kInPage) {
        // A page has no path to write to, so the progress is made as text in memory and handed to
        // the browser.
        const std::string text = hp::ProgressFile::Write(*e.prefs, kGameVersion);
        const bool offered =
            hp::browser_files::Offer(hp::ProgressFile::kFileName, text, "application/json");
        return Say(offered ? "Your progress was downloaded as\n" +
                                 std::string(hp::ProgressFile::kFileName) + "."
                           : "This browser took no download.");
    }
    const std::filesystem::path& file = AppServices::Of(e).Shared<ProgressPlace>().file;
    if (file.empty()) return Say("This game has no place\nfor a progress file.");
    const hp::ProgressFile::Result result = hp::ProgressFile::Export(*e.prefs, kGameVersion, file);
    // On failure the player sees the reason that the export gave.
    Say(result.ok ? "Your progress is saved in\n" + TwoLines(file) : result.message);
}

void ProgressPopup::Load() {
    hp::Engine& e = engine();
    UiKit::ReleaseSound(e);
    if (!e.prefs) return Say("There is no store to load into.");
    if (hp::kInPage) {
        // The picked file comes in a later frame (Update).
        hp::browser_files::Pick(".json,application/json");
        return;
    }
    const std::filesystem::path& file = AppServices::Of(e).Shared<ProgressPlace>().file;
    if (file.empty()) return Say("This game has no place\nfor a progress file.");
    const hp::ProgressFile::Result result = hp::ProgressFile::Import(file, kGameVersion, *e.prefs);
    // The import's message is shown for success and failure alike; Loaded then acts only on
    // success.
    Say(result.message);
    Loaded(result.ok);
}

void ProgressPopup::Update() {
    // Asked every frame, because the player may take any time to choose. An empty path means there
    // is nothing to import.
    const std::filesystem::path picked = hp::browser_files::TakePicked();
    if (picked.empty()) return;
    hp::Engine& e = engine();
    if (!e.prefs) return;
    const hp::ProgressFile::Result result =
        hp::ProgressFile::Import(picked, kGameVersion, *e.prefs);
    std::error_code ec;
    // The picked file is no longer needed once imported, whether or not that worked. The
    // error_code form does not throw, so a failed removal cannot keep the result from being shown.
    std::filesystem::remove(picked, ec);
    Say(result.message);
    Loaded(result.ok);
}

void ProgressPopup::Loaded(bool ok) {
    // After a failed import the player stays on the popup with the message and can try again.
    if (!ok) return;
    // Home is built again on the new progress (the policy, the switches, the
    // rate button all read it), a moment after the player has read it worked.
    hp::Engine& e = engine();
    // The delayed call captures the engine, not this popup, so it does not depend on the popup
    // still existing 1.2 seconds later.
    e.tweens.DelayedCall(1.2f, [&e] { UiKit::LoadScreen(e, "HomeScene"); });
}

void ProgressPopup::Say(const std::string& text) {
    // Logged before the check below, so the outcome is recorded even without a text to show it.
    hp::Log("Progress: " + text);
    if (!message) return;
    message->text = text;
    // Worked out for each new text, so a short message after a long path returns to full size.
    message->fontSize = SizeFor(text);
}

// Gives a copy its own popup and message, so that it does not open or write on the source's.
void ProgressPopup::OnCloned(const hp::CloneMap& map) {
    popup = map.Remap(popup);
    message = map.Remap(message);
}
