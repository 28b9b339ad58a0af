// Inputs that once broke the loader or the game that read it (crashes, a
// level that never ends, a message that was not valid UTF-8), kept in
// tests/data/leveldata/fuzz/ and replayed through both loaders: a file named
// ok_* loads, any other is refused with a clean message. The fuzzers start
// from these files too.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "LogCapture.hpp"
#include "TempFolder.hpp"
#include "Utf8.hpp"
#include "leveldata/MapDataList.hpp"

namespace {

namespace fs = std::filesystem;

void ExpectCleanRefusal(const LoadResult& r, const std::string& file) {
    EXPECT_FALSE(r.ok);
    EXPECT_THAT(r.message, ::testing::StartsWith(file + ": "));
    EXPECT_TRUE(IsValidUtf8(r.message)) << r.message;
    EXPECT_LT(r.message.size(), 1024u);
    for (char c : r.message) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << r.message;
}

TEST(HostileInput, EachKeptInputIsRefusedCleanlyOrLoads) {
    const fs::path folder = fs::path(HATCHPOP_TEST_DATA) / "leveldata" / "fuzz";
    int inputs = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const std::string bytes = TempFolder::Read(entry.path());
        LogCapture log;
        MapDataList list;
        LoadResult level = list.LoadLevelDocument(bytes, name);
        if (name.starts_with("ok_")) {
            EXPECT_TRUE(level.ok) << level.message;
        } else {
            ExpectCleanRefusal(level, name);
        }
        LoadResult tutorial = list.LoadTutorialDocument(bytes, name);
        if (!tutorial.ok) ExpectCleanRefusal(tutorial, name);
        ++inputs;
    }
    EXPECT_GE(inputs, 9);
}

}  // namespace
