/*
 * Checks how a picture's name leads to its SVG text. Pictures registered in code win over files;
 * files are looked up in the art folder on first use, and the outcome, found or missing, is kept
 * until the folder is set again. The fixture lays out a real temporary folder for this and removes
 * it afterwards. The check on names is also tested alone.
 */
#include "platform/PictureCatalog.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/AssetName.hpp"

namespace {

namespace fs = std::filesystem;

class PictureCatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the real name over the X's in place, so the string must be writable and
        // holds the path afterwards.
        std::string pattern = (fs::path(::testing::TempDir()) / "art-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        fs::create_directories(dir / "BG");
        std::ofstream(dir / "BG" / "1.svg") << "<svg>file</svg>";
        // This file exists beside the folder, so a null for "../outside" means the name was
        // refused, not that nothing was there.
        std::ofstream(dir.parent_path() / "outside.svg") << "<svg>secret</svg>";
    }
    void TearDown() override {
        fs::remove_all(dir);
        fs::remove(dir.parent_path() / "outside.svg");
    }
    fs::path dir;
    hp::PictureCatalog catalog;
};

TEST_F(PictureCatalogTest, RegisteredPicturesComeFirstAndGetNewIdsWhenReplaced) {
    catalog.Register("BG/1", "<svg>code</svg>");
    catalog.SetArtFolder(dir);
    const auto* p = catalog.Find("BG/1");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->svg, "<svg>code</svg>");
    // Copied out, because the next Register replaces the entry under this name.
    const uint64_t first = p->id;
    catalog.Register("BG/1", "<svg>again</svg>");
    EXPECT_NE(catalog.Find("BG/1")->id, first);
    EXPECT_EQ(catalog.Find("BG/1")->svg, "<svg>again</svg>");
}

TEST_F(PictureCatalogTest, ReadsTheArtFolderOnceAndRemembersWhatIsMissing) {
    EXPECT_EQ(catalog.Find("BG/1"), nullptr);  // no folder yet
    catalog.SetArtFolder(dir);
    const auto* p = catalog.Find("BG/1");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->svg, "<svg>file</svg>");
    fs::remove(dir / "BG" / "1.svg");
    EXPECT_EQ(catalog.Find("BG/1"), p);  // kept once read
    EXPECT_EQ(catalog.Find("BG/2"), nullptr);
    std::ofstream(dir / "BG" / "2.svg") << "<svg/>";
    EXPECT_EQ(catalog.Find("BG/2"), nullptr);  // remembered as missing
    catalog.SetArtFolder(dir);
    EXPECT_NE(catalog.Find("BG/2"), nullptr);  // a new folder looks again
}

TEST_F(PictureCatalogTest, NamesNeverReachOutsideTheArtFolder) {
    catalog.SetArtFolder(dir);
    for (const char* name : {"../outside", "BG/../../outside", "/etc/passwd", "BG", "BG/", ".", ""})
        EXPECT_EQ(catalog.Find(name), nullptr) << name;
}

// Dots within a part are fine, as in a.b; a part that is just . or .., an empty part as in a//b, a
// backslash or a tab is not.
TEST(AssetNameTest, SafeNames) {
    struct Case {
        const char* name;
        bool safe;
    };
    const Case cases[] = {{"bubble", true}, {"BG/1", true},       {"a.b/c_d-e", true},
                          {"", false},      {"../x", false},      {"a/../b", false},
                          {"/abs", false},  {"a//b", false},      {"a\\b", false},
                          {"a/./b", false}, {"tab\tname", false}, {"end/", false}};
    for (const Case& c : cases) EXPECT_EQ(hp::IsSafeAssetName(c.name), c.safe) << c.name;
}

}  // namespace
