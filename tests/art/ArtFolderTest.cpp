// The art folder as the game reads it: every picture is a document librsvg
// can draw, every picture name the game uses is a file there, and the
// catalogue (README.md) names every picture the screen builders can use.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "artsheet/ArtFolder.hpp"
#include "artsheet/SvgPicture.hpp"
#include "boosters/CoinManager.hpp"
#include "bubble/SpriteManager.hpp"
#include "platform/Animation.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/PictureCatalog.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/Sprite.hpp"
#include "services/AppServices.hpp"
#include "shell/GameSceneShell.hpp"
#include "shell/HomeScene.hpp"
#include "shell/LevelSelectController.hpp"
#include "shell/Screens.hpp"
#include "shell/SelectLevel.hpp"
#include "shell/ShellArt.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kArt = HATCHPOP_SOURCE_ASSETS "/art";

TEST(ArtFolder, EveryPictureParsesAndPaintsSomething) {
    const std::vector<std::string> names = artsheet::ListPictures(kArt);
    ASSERT_FALSE(names.empty()) << kArt;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::string error;
        const auto picture = artsheet::SvgPicture::Load(artsheet::PicturePath(kArt, name), error);
        ASSERT_TRUE(picture) << error;
        // Drawn at its own aspect, 96 pixels on its longer side.
        const double scale = 96 / std::max(picture->width(), picture->height());
        const int w = std::max(1, static_cast<int>(picture->width() * scale));
        const int h = std::max(1, static_cast<int>(picture->height() * scale));
        EXPECT_GT(picture->PaintedPixels(w, h), 0) << "draws nothing at " << w << "x" << h;
    }
}

// The pictures of everything a scene holds: the sprites, frame clips and
// particles of every object, shown or not (templates included).
void Collect(const hp::Scene& scene, std::set<std::string>& used) {
    for (const auto& obj : scene.objects()) {
        for (const auto& component : obj->components()) {
            const hp::Component* c = component.get();
            if (auto* sprite = dynamic_cast<const hp::SpriteRenderer*>(c))
                used.insert(sprite->sprite);
            if (auto* particles = dynamic_cast<const hp::ParticleSystem*>(c))
                used.insert(particles->sprite);
            if (auto* animator = dynamic_cast<const hp::Animator*>(c))
                for (const auto& clip : animator->clips)
                    for (const auto& key : clip->sprites) used.insert(key.sprite);
            if (auto* sprites = dynamic_cast<const SpriteManager*>(c))
                used.insert(sprites->BubbleSprites.begin(), sprites->BubbleSprites.end());
            if (dynamic_cast<const SelectLevel*>(c))
                used.insert(SelectLevel::starOn.begin(), SelectLevel::starOn.end());
        }
    }
}

// Every screen and every popup of the game, walked headless: each screen is
// opened, its popups made and shown, and what it holds collected.
std::set<std::string> PicturesOfEveryScreen() {
    hp::PreferenceStore store = hp::PreferenceStore::OpenInMemory();
    hp::Engine engine(3);
    engine.viewport = {0, 0, 480, 800};
    AppServices::UseStore(engine, &store);
    store.SetInt("WinStreak", 12);  // the home screen's rate button shows
    ScreensOptions screens;
    screens.dataFolder = HATCHPOP_SOURCE_ASSETS "/mapdata";
    RegisterScreens(engine, screens);
    std::set<std::string> used;
    auto open = [&](const std::string& name, int ticks) {
        engine.scenes.LoadScene(name);
        engine.scenes.EndOfTick(engine);
        for (int i = 0; i < ticks; ++i) engine.Tick();
        Collect(engine.scene(), used);
    };
    open("LoadingScene", 3);
    open("HomeScene", 2);
    auto* home = engine.scene().Find("HomeCanvas")->GetComponent<HomeScene>();
    home->ShowOptionMenu();
    home->ShowRateMene();
    for (int i = 0; i < 40; ++i) engine.Tick();
    Collect(engine.scene(), used);
    store.SetInt("LevelUnlocked-2", 1);
    store.SetInt("LevelStar-1", 2);
    LevelSelectController::ShowPlayDialog(engine, 2);
    open("LevelSelect", 120);  // the fade-in, the dialog
    AppServices::Of(engine).globalData.SetCurrentLevel(12);  // boosters, lanterns, a lesson
    open("GameScene", 600);  // the pan, "Ready...Go", the shooter
    GameSceneShell* shell = GameSceneShell::Of(engine.scene());
    shell->PauseGame();
    shell->ShowRateMenu({});
    shell->ShowWinMenu(3, 12);
    shell->ShowLoseMenu();
    shell->ShowAddExtraBubblePopup();
    for (int i = 0; i < 60; ++i) engine.Tick();
    Collect(engine.scene(), used);
    used.erase("");
    return used;
}

TEST(ArtFolder, EveryPictureTheGameNamesIsAFile) {
    std::set<std::string> used = PicturesOfEveryScreen();
    EXPECT_GT(used.size(), 150u) << "the walk found too little to be every screen";
    for (const std::string& dot : AimDotPictures()) used.insert(dot);
    // The buy popup shows any item of the catalogue.
    for (int item = 0; item < kBoosterTypes; ++item) used.insert(BoosterKinds::Of(item).icon);
    for (int colour = 0; colour < 4; ++colour) {
        used.insert(LanternFramePicture(colour));
        used.insert(LanternFillPicture(colour));
    }
    hp::PictureCatalog catalog;
    catalog.SetArtFolder(kArt);
    for (const std::string& name : used) EXPECT_TRUE(catalog.Has(name)) << name << " has no file";
}

TEST(ArtFolder, TheCatalogueNamesEveryPictureAndOnlyThose) {
    std::ifstream in(kArt / "README.md");
    ASSERT_TRUE(in.is_open());
    const std::string readme{std::istreambuf_iterator<char>(in), {}};
    const std::vector<std::string> files = artsheet::ListPictures(kArt);
    std::set<std::string> folders;  // "bubble/", "ui/", ...
    for (const std::string& name : files) folders.insert(name.substr(0, name.find('/') + 1));

    std::set<std::string> named;  // every `name` in backticks that starts with a picture folder
    for (size_t open = readme.find('`'); open != std::string::npos;) {
        const size_t close = readme.find('`', open + 1);
        if (close == std::string::npos) break;
        const std::string quoted = readme.substr(open + 1, close - open - 1);
        const size_t slash = quoted.find('/');
        if (slash != std::string::npos && folders.count(quoted.substr(0, slash + 1)))
            named.insert(quoted);
        open = readme.find('`', close + 1);
    }
    for (const std::string& name : files)
        EXPECT_TRUE(named.count(name)) << name << " is not in the catalogue";
    for (const std::string& name : named)
        EXPECT_TRUE(std::binary_search(files.begin(), files.end(), name))
            << name << " is in the catalogue but has no file";
}

}  // namespace
