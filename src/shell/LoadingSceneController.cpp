/*
 * Carries the player from one screen to the next while a bar shows how far the work is.
 * AsyncLoadScene leaves its request in the app's shared LoadingTarget, since the controller that
 * serves it lives in the screen being opened. Start decides how the bar is split, then Update
 * either continues the level check a batch at a time or follows the running scene load. The
 * outcome of the check goes to the shared LevelShelf, so a later loading screen finds it done and
 * goes straight to its target.
 */
#include "shell/LoadingSceneController.hpp"

#include <algorithm>
#include <cmath>

#include "leveldata/MapDataList.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Sprite.hpp"
#include "services/AppServices.hpp"
#include "shell/ShellState.hpp"
#include "services/UiKit.hpp"

namespace {
// The bar's share for reading the level files, when they are still to be
// read; the screen's load fills the rest.
constexpr float kLevelShare = 0.6f;
}  // namespace

LoadingSceneController::LoadingSceneController() = default;
// Copies the references and the data folder but not checking_, nextLevel_, load_ or levelShare_. A
// copy therefore starts its own check and load instead of sharing the source's half-finished ones.
LoadingSceneController::LoadingSceneController(const LoadingSceneController& other)
    : hp::ComponentOf<LoadingSceneController>(other),
      LoadingBar(other.LoadingBar),
      ProgressText(other.ProgressText),
      loadingCanvas(other.loadingCanvas),
      logo(other.logo),
      dataFolder(other.dataFolder) {}
LoadingSceneController::~LoadingSceneController() = default;

void LoadingSceneController::AsyncLoadScene(hp::Engine& engine, const std::string& name,
                                            bool needGraph) {
    // Filled in before the screen opens, because Start reads NeedGraphic and Update reads
    // NextSceneName from this shared object.
    LoadingTarget& target = AppServices::Of(engine).Shared<LoadingTarget>();
    target.NextSceneName = name;
    target.NeedGraphic = needGraph;
    UiKit::LoadScreen(engine, "LoadingScene");
}

void LoadingSceneController::Build(hp::Scene& scene, const std::filesystem::path& dataFolder) {
    hp::GameObject* canvas = UiKit::Canvas(scene, "LoadingCanvas", 100);
    UiKit::Stretched(canvas, "Background", "loading/background", 0);
    hp::GameObject* logo = UiKit::Image(canvas, "Logo", "loading/logo", {0, 150}, {400, 220}, 2);
    UiKit::Image(canvas, "BarFrame", "loading/bar_frame", {0, -170}, {360, 44}, 2);
    hp::GameObject* fill = UiKit::Image(canvas, "BarFill", "loading/bar_fill", {0, -170},
                                          {340, 28}, 3);
    auto* controller = canvas->AddComponent<LoadingSceneController>();
    controller->dataFolder = dataFolder;
    controller->loadingCanvas = canvas;
    controller->logo = logo;
    controller->LoadingBar = fill->GetComponent<hp::SpriteRenderer>();
    controller->LoadingBar->fillMethod = hp::FillMethod::Horizontal;
    controller->LoadingBar->fillAmount = 0;
    controller->ProgressText = UiKit::Text(canvas, "Progress", {0, -225}, 26, "Loading... 0%",
                                             UiKit::Cream());
    controller->ProgressText->outline = hp::Color::Rgba8(40, 30, 30, 200);
}

void LoadingSceneController::Start() {
    AppServices& app = AppServices::Of(engine());
    // Without its picture the screen still loads, showing only the bar.
    if (logo) logo->SetActive(app.Shared<LoadingTarget>().NeedGraphic);
    // With the levels already checked, the scene load gets the whole bar; otherwise it starts at
    // 0.6.
    levelShare_ = app.Shared<LevelShelf>().checked ? 0.f : kLevelShare;
    ShowProgress(0);
}

bool LoadingSceneController::CheckLevels() {
    LevelShelf& shelf = AppServices::Of(engine()).Shared<LevelShelf>();
    if (shelf.checked) return true;
    if (!checking_) {
        // Kept across frames: the size of its list becomes levelsLoaded once the check ends.
        checking_ = std::make_shared<MapDataList>();
        checking_->dataFolder = dataFolder;  // its own random source: the rules' draws stay
    }
    // The batch's last level, inclusive: from 1 it is 10, from 11 it is 20, and never past
    // LEVEL_COUNT.
    const int last = std::min(nextLevel_ + kLevelsPerFrame - 1, MapDataList::LEVEL_COUNT);
    for (; nextLevel_ <= last; ++nextLevel_) {
        const LoadResult r = checking_->LoadData(nextLevel_);
        if (r.ok) continue;
        // A file that does not exist past the first ends the levels quietly.
        if (!(r.fileMissing && nextLevel_ > 1)) {
            // Reached when level 1 is missing, or when a file fails for some other reason than
            // being absent.
            shelf.problem = r.message;
            hp::Log(r.message + " (levels from " + std::to_string(nextLevel_) +
                    " on stay locked)");
        }
        // The first failure ends the check, so no later level is tried. One past the count is the
        // same end state as a full read, and the test below takes both alike.
        nextLevel_ = MapDataList::LEVEL_COUNT + 1;
        break;
    }
    if (nextLevel_ <= MapDataList::LEVEL_COUNT) return false;
    // Only the count outlives the check; the level data goes with checking_ below.
    shelf.levelsLoaded = static_cast<int>(checking_->mapDataList.size());
    shelf.checked = true;
    checking_.reset();
    return true;
}

void LoadingSceneController::Update() {
    if (!load_) {
        if (!CheckLevels()) {
            // nextLevel_ is the next level to read, so one less is the number done: 10 after the
            // first batch.
            const float read = static_cast<float>(nextLevel_ - 1) / MapDataList::LEVEL_COUNT;
            ShowProgress(levelShare_ * read);
            return;
        }
        const LoadingTarget& target = AppServices::Of(engine()).Shared<LoadingTarget>();
        // Holding the load also marks it as started, so later frames only read its progress.
        load_ = engine().scenes.LoadSceneAsync(target.NextSceneName);
    }
    // With a level share of 0.6 and the load half done, this gives 0.6 + 0.4 * 0.5 = 0.8, shown as
    // 80%.
    ShowProgress(levelShare_ + (1 - levelShare_) * load_->progress);
}

void LoadingSceneController::ShowProgress(float share) {
    share = std::clamp(share, 0.f, 1.f);
    if (LoadingBar) LoadingBar->fillAmount = share;
    if (ProgressText)
        ProgressText->text =
            "Loading... " + std::to_string(static_cast<int>(std::lround(share * 100))) + "%";
}
