/*
 * Checks that progress written out as signed JSON text comes back as the same store entries, and
 * that refused input leaves the receiving store as it was. The helpers build in-memory stores from
 * fixed entries and re-sign edited documents, so each refusal can be traced to one defect. Text
 * goes through Write and Read directly in the first tests; the fixture's tests take the same data
 * through Export and Import with real paths in a temporary folder. A refusal is judged by its
 * message and by comparing the store's entries with a newly built copy.
 */
#include "platform/ProgressFile.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "common/TempFolder.hpp"
#include "leveldata/LogCapture.hpp"
#include "platform/Log.hpp"
#include "platform/PreferenceStore.hpp"

namespace {

namespace fs = std::filesystem;
using hp::PreferenceStore;
using hp::ProgressFile;
using ::testing::HasSubstr;
using Json = nlohmann::json;
using Entries = std::vector<std::pair<std::string, int>>;

constexpr const char* kVersion = "0.4.2";

PreferenceStore StoreWith(const Entries& entries) {
    PreferenceStore store = PreferenceStore::OpenInMemory();
    for (const auto& [key, value] : entries) store.SetInt(key, value);
    return store;
}

// Covers the largest 32-bit int, zero and a negative value. The refusal test searches the written
// text for 2147483647, so coin must keep that value: without a match, the replace there would
// throw.
const Entries kPlayed = {{"LevelStar-1", 3},      {"LevelUnlocked-2", 1}, {"coin", 2147483647},
                         {"LevelHighScore-1", 0}, {"rainbow", -5},        {"Policy", 1}};
// Shares coin with kPlayed under another value and adds LevelStar-9, which kPlayed lacks, so a
// read has one key to overwrite and one to remove.
const Entries kOther = {{"coin", 10}, {"LevelStar-9", 2}};

// A document with its checksum made right again after a change, so that
// only the change itself can be what refuses it.
std::string Resigned(Json document) {
    // The sum is taken over the compact dump without its own member, so the erase has to come
    // before the dump. The document arrives by value, which leaves the caller's copy alone.
    document.erase("checksum");
    // Eight hex digits, padded with zeros, plus the terminator.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", ProgressFile::Crc32(document.dump()));
    document["checksum"] = hex;
    return document.dump();
}

class ProgressFileTest : public ::testing::Test {
protected:
    // Must stay declared above dir_, which is initialised from it.
    TempFolder folder_{"progress"};
    const fs::path dir_ = folder_.path();
    LogCapture quiet_;  // the refusals' lines are not what these tests read
};

TEST(ProgressFileChecksum, IsTheCommonCrc32) {
    // The customary check input for CRC-32, with its published result.
    EXPECT_EQ(ProgressFile::Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(ProgressFile::Crc32(""), 0u);
}

TEST(ProgressFileVersions, ComparePartByPartAsNumbers) {
    struct Case {
        const char* a;
        const char* b;
        bool newer;
    };
    // Parts compare as numbers, so 0.10 beats 0.9 because 10 > 9, though as text it would sort
    // lower. A missing part counts as zero: 1.0 and 1.0.0 are equal, while 1.0.1 is newer than
    // 1.0. Equal versions are not newer.
    for (const Case& c :
         {Case{"0.2", "0.1", true}, Case{"0.10", "0.9", true}, Case{"1.0", "1.0.0", false},
          Case{"1.0.1", "1.0", true}, Case{"0.1", "0.1", false}, Case{"0.1", "0.2", false},
          Case{"2", "1.9.9", true}}) {
        EXPECT_EQ(ProgressFile::IsNewer(c.a, c.b), c.newer) << c.a << " vs " << c.b;
    }
}

TEST(ProgressFileRoundTrip, ReplacesTheWholeStoreWithWhatWasWritten) {
    const PreferenceStore played = StoreWith(kPlayed);
    const std::string text = ProgressFile::Write(played, kVersion);
    const Json document = Json::parse(text);
    EXPECT_EQ(document["format"], "hatchpop-progress");
    EXPECT_EQ(document["formatVersion"], ProgressFile::kFormatVersion);
    EXPECT_EQ(document["gameVersion"], kVersion);
    EXPECT_EQ(document["keys"]["coin"], 2147483647);

    PreferenceStore other = StoreWith(kOther);
    const ProgressFile::Result result = ProgressFile::Read(text, kVersion, other);
    EXPECT_TRUE(result.ok) << result.message;
    // Keys only the receiving store had are gone: the file is the progress.
    EXPECT_EQ(other.Entries(), played.Entries());

    // Whitespace a hand or a mail program adds changes nothing of the content.
    PreferenceStore third = StoreWith(kOther);
    // Indenting by 8 changes the bytes but not the parsed values, so the checksum must not depend
    // on the layout of the text.
    EXPECT_TRUE(ProgressFile::Read(document.dump(8), kVersion, third).ok);
    EXPECT_EQ(third.Entries(), played.Entries());
    // An older game's file is read by a newer one.
    PreferenceStore newer = StoreWith(kOther);
    EXPECT_TRUE(ProgressFile::Read(text, "0.5", newer).ok);
}

TEST(ProgressFileRefusal, ADamagedOrNewerFileChangesNothing) {
    const std::string good = ProgressFile::Write(StoreWith(kPlayed), kVersion);
    const Json doc = Json::parse(good);
    // Edits a copy, so the cases stay independent. Indexing by pointer creates a member that is
    // absent: "/keys/drop table" adds a key, and "/keys/" addresses the one with an empty name.
    auto with = [&doc](const char* pointer, Json value) {
        Json changed = doc;
        changed[Json::json_pointer(pointer)] = std::move(value);
        return changed;
    };
    std::string flipped = good;
    // Same length, still valid JSON and still within 32 bits, so only the checksum, left as it
    // was, can give the change away.
    flipped.replace(flipped.find("2147483647"), 10, "2147483646");
    struct Case {
        std::string name, text, says;
    };
    // Edits meant to reach the checks beyond the checksum go through Resigned. The two range cases
    // sit one step outside int: 2147483648 is one above the maximum, -2147483649 one below the
    // minimum.
    const std::vector<Case> cases = {
        {"cut short", good.substr(0, good.size() / 2), "damaged"},
        {"empty", "", "damaged"},
        {"not JSON", "\x89PNG\r\n\x1a\n", "damaged"},
        {"a list", "[1, 2, 3]", "damaged"},
        {"another program's JSON", R"({"coin": 5})", "not a Hatchpop"},
        {"a value changed", flipped, "checksum"},
        {"no checksum",
         [&] {
             // Not re-signed, since that would put back the member whose absence is being tested.
             Json d = doc;
             d.erase("checksum");
             return d.dump();
         }(),
         "checksum"},
        {"no version",
         [&] {
             Json d = doc;
             d.erase("gameVersion");
             return Resigned(d);
         }(),
         "damaged"},
        {"a newer format", Resigned(with("/formatVersion", ProgressFile::kFormatVersion + 1)),
         "newer"},
        {"a newer game", Resigned(with("/gameVersion", "0.5")), "newer"},
        {"a fraction", Resigned(with("/keys/coin", 1.5)), "damaged"},
        {"a text value", Resigned(with("/keys/coin", "10")), "damaged"},
        {"beyond 32 bits", Resigned(with("/keys/coin", 2147483648LL)), "damaged"},
        {"below 32 bits", Resigned(with("/keys/coin", -2147483649LL)), "damaged"},
        {"an odd key", Resigned(with("/keys/drop table", 1)), "damaged"},
        {"an empty key", Resigned(with("/keys/", 1)), "damaged"},
        {"keys not an object", Resigned(with("/keys", Json::array({1}))), "damaged"},
    };
    for (const Case& c : cases) {
        // A new store for each case, so a change made by one cannot carry over into the next.
        PreferenceStore store = StoreWith(kOther);
        const ProgressFile::Result result = ProgressFile::Read(c.text, kVersion, store);
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_THAT(result.message, HasSubstr(c.says)) << c.name;
        EXPECT_EQ(store.Entries(), StoreWith(kOther).Entries()) << c.name << ": the store changed";
    }
}

TEST_F(ProgressFileTest, AnExportedFileImportedIntoAStoreOnDiskLastsPastItsClose) {
    // The "moved" folder is not created here, so the export has to make it.
    const fs::path file = dir_ / "moved" / ProgressFile::kFileName;
    const ProgressFile::Result exported = ProgressFile::Export(StoreWith(kPlayed), kVersion, file);
    ASSERT_TRUE(exported.ok) << exported.message;
    EXPECT_THAT(exported.message, HasSubstr(file.string()));
    EXPECT_FALSE(fs::exists(fs::path(file.string() + ".new")));
    {
        // The inner scope closes this store before the file is opened again, so the later
        // comparison reads what reached the disk. The coin value of 3 must give way to the
        // imported one.
        PreferenceStore store = PreferenceStore::Open(dir_ / "prefs.sqlite3").store;
        store.SetInt("coin", 3);
        const ProgressFile::Result imported = ProgressFile::Import(file, kVersion, store);
        EXPECT_TRUE(imported.ok) << imported.message;
    }
    const PreferenceStore reopened = PreferenceStore::Open(dir_ / "prefs.sqlite3").store;
    EXPECT_EQ(reopened.Entries(), StoreWith(kPlayed).Entries());
}

TEST_F(ProgressFileTest, ImportRefusesWhatIsNoFileAndLeavesTheStore) {
    PreferenceStore store = StoreWith(kOther);
    EXPECT_THAT(ProgressFile::Import(dir_ / "absent.json", kVersion, store).message,
                HasSubstr("No progress file"));
    // A folder exists but is no readable file; only the failure is checked, not its wording.
    EXPECT_FALSE(ProgressFile::Import(dir_, kVersion, store).ok);
    const fs::path big = dir_ / "big.json";
    // One byte over the limit. The unnamed stream closes at the end of this statement, so the
    // whole file is on disk before the import looks at it.
    std::ofstream(big) << std::string(ProgressFile::kMaxBytes + 1, ' ');
    EXPECT_THAT(ProgressFile::Import(big, kVersion, store).message, HasSubstr("too large"));
    EXPECT_EQ(store.Entries(), StoreWith(kOther).Entries());
    // A folder in the file's place: the export says so and leaves no copy.
    fs::create_directories(dir_ / "taken" / "hatchpop-progress.json" / "x");
    // The child "x" keeps the folder in the way non-empty, so a plain remove or rename cannot
    // clear it.
    const ProgressFile::Result blocked =
        ProgressFile::Export(store, kVersion, dir_ / "taken" / "hatchpop-progress.json");
    EXPECT_FALSE(blocked.ok);
    EXPECT_THAT(blocked.message, HasSubstr("Could not write"));
}

}  // namespace
