// The progress popup of home's option menu, as the window has it: the
// progress saved next to the store, loaded back over a changed store (home
// built again on it), and a damaged file refused with the store untouched.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ScreenTestKit.hpp"
#include "common/TempFolder.hpp"
#include "leveldata/LogCapture.hpp"
#include "platform/Log.hpp"
#include "shell/ProgressPlace.hpp"

namespace {

namespace fs = std::filesystem;

class ProgressKit : public ScreenKit {
public:
    // The members below are ready before this body runs, so the file path is known and the log is
    // captured before home opens.
    ProgressKit() {
        app().Shared<ProgressPlace>().file = file;
        store.SetInt("Policy", 1);
        store.SetInt("LevelUnlocked-2", 1);
        store.SetInt("LevelStar-1", 3);
        store.SetInt("coin", 77);
        Open("HomeScene");
    }
    // The second press waits for its button, which the option menu brings up.
    bool OpenPopup() { return Press("BtnSettings") && Press("BtnProgress"); }
    bool Said(const std::string& part) const {
        for (const std::string& line : log)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    // Order matters from here on: dir is built from folder, file from dir, and log refers into
    // capture.
    TempFolder folder{"progress-popup"};
    const fs::path dir = folder.path();
    const fs::path file = dir / "hatchpop-progress.json";
    LogCapture capture;
    std::vector<std::string>& log = capture.lines;
};

TEST(ProgressPopup, SavesBesideTheStoreAndLoadsItBackOverAChangedStore) {
    ProgressKit k;
    ASSERT_TRUE(k.OpenPopup());
    EXPECT_TRUE(k.Said(k.file.filename().string())) << "the popup does not say where the file goes";
    ASSERT_TRUE(k.Press("BtnProgressSave"));
    ASSERT_TRUE(fs::exists(k.file));
    const auto saved = k.store.Entries();

    k.store.SetInt("coin", 1);
    k.store.SetInt("LevelStar-1", 0);
    // A key the saved file does not hold, so the comparison after loading passes only if the load
    // also removes it.
    k.store.SetInt("LevelUnlocked-9", 1);
    ASSERT_TRUE(k.Press("BtnProgressLoad"));
    EXPECT_EQ(k.store.Entries(), saved);
    EXPECT_TRUE(k.Said("Progress loaded"));
    // Home is already the active screen, so its name cannot show that it was rebuilt; a growing
    // count of scenes can.
    const size_t scenes = k.scenesSeen.size();
    ASSERT_TRUE(k.TickUntil([&] { return k.scenesSeen.size() > scenes; }, 5));
    EXPECT_EQ(k.scenesSeen.back(), "HomeScene");
}

TEST(ProgressPopup, ADamagedFileIsRefusedWithAMessageAndNothingChanges) {
    ProgressKit k;
    ASSERT_TRUE(k.OpenPopup());
    ASSERT_TRUE(k.Press("BtnProgressSave"));
    std::string text;
    {
        std::ifstream in(k.file, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const size_t at = text.find("77");
    ASSERT_NE(at, std::string::npos);
    // The same length as before, so only the value differs.
    text.replace(at, 2, "99");  // coins added by hand
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Load is pressed.
    std::ofstream(k.file, std::ios::binary | std::ios::trunc) << text;
    // Neither 77 nor 99, so loading either the old or the edited amount would show in the
    // comparison.
    k.store.SetInt("coin", 5);
    const auto before = k.store.Entries();
    ASSERT_TRUE(k.Press("BtnProgressLoad"));
    EXPECT_EQ(k.store.Entries(), before);
    EXPECT_TRUE(k.Said("damaged"));
    k.TickSeconds(2);
    EXPECT_EQ(k.screen(), "HomeScene");
    EXPECT_TRUE(k.Press("BtnProgressClose"));
}

}  // namespace
