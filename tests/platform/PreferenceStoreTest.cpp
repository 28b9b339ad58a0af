#include "platform/PreferenceStore.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Log.hpp"

namespace {

namespace fs = std::filesystem;
using hp::PreferenceStore;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Each test gets its own folder and captures the log.
class PreferenceStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        previousSink_ = hp::SetLogSink([this](std::string_view line) { log_.emplace_back(line); });
    }
    void TearDown() override {
        hp::SetLogSink(std::move(previousSink_));
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }
    fs::path File() const { return dir_ / "prefs.sqlite3"; }

    fs::path dir_;
    std::vector<std::string> log_;
    hp::LogSink previousSink_;
};

TEST_F(PreferenceStoreTest, ValuesRoundTripWithDefaultsAcrossReopen) {
    {
        auto opened = PreferenceStore::Open(File());
        EXPECT_TRUE(opened.problem.empty());
        EXPECT_TRUE(opened.movedAside.empty());
        PreferenceStore store = std::move(opened.store);
        ASSERT_TRUE(store.IsPersistent());
        std::vector<std::pair<std::string, int>> writes;
        store.onWrite = [&](std::string_view key, int value) { writes.emplace_back(key, value); };

        EXPECT_EQ(store.GetInt("AudioEnable", 1), 1);
        EXPECT_EQ(store.GetInt("coin"), 0);
        EXPECT_FALSE(store.HasKey("coin"));

        store.SetInt("coin", 120);
        store.SetInt("coin", 80);
        store.SetInt("LevelStar-12", 3);
        store.SetInt("AudioEnable", 0);
        store.SetInt("LevelHighScore-1", INT_MAX);
        store.SetInt("WinStreak", INT_MIN);
        store.SetInt("Rated", 1);
        store.SetInt(std::string_view(), 4);  // an empty key is a key like any other
        store.DeleteKey("Rated");
        store.DeleteKey("NeverWritten");

        EXPECT_EQ(store.GetInt("coin"), 80);
        EXPECT_FALSE(store.HasKey("Rated"));
        EXPECT_THAT(writes,
                    ElementsAre(Pair("coin", 120), Pair("coin", 80), Pair("LevelStar-12", 3),
                                Pair("AudioEnable", 0), Pair("LevelHighScore-1", INT_MAX),
                                Pair("WinStreak", INT_MIN), Pair("Rated", 1), Pair("", 4)));
    }
    {
        PreferenceStore store = PreferenceStore::Open(File()).store;
        EXPECT_EQ(store.GetInt("coin"), 80);
        EXPECT_EQ(store.GetInt("LevelStar-12"), 3);
        EXPECT_EQ(store.GetInt("AudioEnable", 1), 0);
        EXPECT_EQ(store.GetInt("LevelHighScore-1"), INT_MAX);
        EXPECT_EQ(store.GetInt("WinStreak"), INT_MIN);
        EXPECT_EQ(store.GetInt("Rated", 7), 7);
        EXPECT_EQ(store.GetInt(""), 4);
        EXPECT_FALSE(store.HasKey("Rated"));
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("coin"));
    }
    PreferenceStore store = PreferenceStore::Open(File()).store;
    EXPECT_FALSE(store.HasKey("coin"));
    EXPECT_EQ(store.GetInt("AudioEnable", 1), 1);
    EXPECT_THAT(log_, ::testing::IsEmpty());
}

TEST_F(PreferenceStoreTest, WriteThatReturnedSurvivesKillOfTheProcess) {
    constexpr int kWrites = 300;
    auto key = [](int i) { return "LevelStar-" + std::to_string(i); };
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        auto opened = PreferenceStore::Open(File());
        for (int i = 0; i < kWrites; ++i) opened.store.SetInt(key(i), i * 7);
        const char verdict = opened.store.IsPersistent() ? 'k' : 'm';
        // The parent kills us as soon as this byte arrives: no close, no checkpoint.
        if (write(ready[1], &verdict, 1) != 1) _exit(1);
        for (;;) pause();
    }
    close(ready[1]);
    char verdict = 0;
    const ssize_t got = read(ready[0], &verdict, 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    ASSERT_EQ(got, 1);
    ASSERT_EQ(verdict, 'k') << "the child's store was not on disk";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    PreferenceStore store = PreferenceStore::Open(File()).store;
    std::vector<int> lost;
    for (int i = 0; i < kWrites; ++i) {
        if (store.GetInt(key(i), -1) != i * 7) lost.push_back(i);
    }
    EXPECT_THAT(lost, ::testing::IsEmpty());
}

// A store of the right shape with a broken b-tree page: the header of page 2,
// the root of the table, is overwritten.
void WriteCorruptStore(const fs::path& file) {
    {
        PreferenceStore store = PreferenceStore::Open(file).store;
        for (int i = 0; i < 300; ++i) store.SetInt("LevelHighScore-" + std::to_string(i), i);
        store.SetInt("coin", 500);
    }  // closing the last connection folds the log into the file
    std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 3 * 4096u);
    bytes.replace(4096, 16, 16, '\xff');
    WriteBytes(file, bytes);
}

// Readable rows, but the header points the free-page list at a page that does
// not exist: the next write that needs a page would fail mid-game.
void WriteStoreWithBrokenFreeList(const fs::path& file) {
    {
        PreferenceStore store = PreferenceStore::Open(file).store;
        store.SetInt("coin", 500);
    }
    std::string bytes = ReadBytes(file);
    ASSERT_GE(bytes.size(), 100u);
    // First trunk page 1000, one free page.
    bytes.replace(32, 8, std::string("\0\0\x03\xe8\0\0\0\x01", 8));
    WriteBytes(file, bytes);
}

void WriteForeignDatabase(const fs::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(name, score); INSERT INTO prefs VALUES('a', 1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(PreferenceStoreTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    };
    const std::vector<Case> cases = {
        {"garbage bytes, with a stale write-ahead log beside them",
         [](const fs::path& file) {
             WriteBytes(file, std::string(5000, 'x') + "not a database");
             WriteBytes(fs::path(file.string() + "-wal"), std::string(4000, 'w'));
         }},
        {"a broken page", WriteCorruptStore},
        {"a broken free-page list", WriteStoreWithBrokenFreeList},
        {"another program's database", WriteForeignDatabase},
        {"a folder where the file should be",
         [](const fs::path& file) { fs::create_directory(file); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir_ / std::to_string(&c - cases.data());
        const fs::path file = folder / "prefs.sqlite3";
        const fs::path wal = file.string() + "-wal";
        fs::create_directory(folder);
        c.damage(file);
        if (testing::Test::HasFatalFailure()) return;
        const bool wasFolder = fs::is_directory(file);
        const std::string oldBytes = wasFolder ? "" : ReadBytes(file);
        const std::optional<std::string> oldWal =
            fs::exists(wal) ? std::optional(ReadBytes(wal)) : std::nullopt;
        log_.clear();
        {
            auto opened = PreferenceStore::Open(file);

            ASSERT_EQ(log_.size(), 1u);
            EXPECT_EQ(opened.problem, log_[0]);
            EXPECT_THAT(log_[0], HasSubstr(file.string()));
            ASSERT_FALSE(opened.movedAside.empty());
            EXPECT_THAT(log_[0], HasSubstr(opened.movedAside.string()));
            EXPECT_EQ(opened.movedAside.parent_path(), folder);
            EXPECT_EQ(fs::is_directory(opened.movedAside), wasFolder);
            if (!wasFolder) {
                EXPECT_TRUE(ReadBytes(opened.movedAside) == oldBytes) << "the old bytes changed";
            }
            if (oldWal) {
                EXPECT_TRUE(ReadBytes(opened.movedAside.string() + "-wal") == *oldWal)
                    << "the old write-ahead log was not kept beside it";
            }

            PreferenceStore& fresh = opened.store;
            EXPECT_TRUE(fresh.IsPersistent());
            EXPECT_FALSE(fresh.HasKey("coin"));
            fresh.SetInt("coin", 7);
        }
        EXPECT_EQ(PreferenceStore::Open(file).store.GetInt("coin"), 7);
        EXPECT_EQ(log_.size(), 1u) << "the fresh store reopened with a complaint";
    }
}

TEST_F(PreferenceStoreTest, UnusableFolderFallsBackToAStoreInMemory) {
    struct Case {
        const char* name;
        fs::path file;
    };
    WriteBytes(dir_ / "plain-file", "x");
    std::vector<Case> cases = {
        {"a file where a folder should be", dir_ / "plain-file" / "hatchpop" / "prefs.sqlite3"},
    };
    // Permissions do not stop root, so this case only runs for a normal user.
    if (geteuid() != 0) {
        fs::create_directory(dir_ / "locked");
        fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        cases.push_back({"a read-only folder", dir_ / "locked" / "prefs.sqlite3"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.clear();

        auto opened = PreferenceStore::Open(c.file);

        ASSERT_EQ(log_.size(), 1u);
        EXPECT_THAT(log_[0], HasSubstr("progress will not be saved"));
        EXPECT_EQ(opened.problem, log_[0]);
        PreferenceStore& store = opened.store;
        EXPECT_FALSE(store.IsPersistent());
        int observed = 0;
        store.onWrite = [&](std::string_view, int value) { observed = value; };
        store.SetInt("LevelUnlocked-2", 1);
        EXPECT_EQ(store.GetInt("LevelUnlocked-2"), 1);
        EXPECT_EQ(observed, 1);
        EXPECT_FALSE(fs::exists(c.file));
        EXPECT_EQ(log_.size(), 1u);
    }
}

TEST_F(PreferenceStoreTest, StoreLockedByAnotherCopyIsLeftAloneAndMemoryIsUsed) {
    PreferenceStore::Open(File()).store.SetInt("coin", 3);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);

    auto opened = PreferenceStore::Open(File());

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_THAT(log_[0], HasSubstr("progress will not be saved"));
    EXPECT_TRUE(opened.movedAside.empty());
    EXPECT_FALSE(opened.store.IsPersistent());
    EXPECT_FALSE(opened.store.HasKey("coin"));
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir_)) files.push_back(entry.path().filename());
    EXPECT_THAT(files, ::testing::Not(::testing::Contains(HasSubstr("damaged"))));
    EXPECT_EQ(PreferenceStore::Open(File()).store.GetInt("coin"), 3);
}

TEST_F(PreferenceStoreTest, RefusedWriteIsLoggedOnceAndNotReportedAsSaved) {
    PreferenceStore store = PreferenceStore::Open(File()).store;
    std::vector<std::string> observed;
    store.onWrite = [&](std::string_view key, int) { observed.emplace_back(key); };
    // Another copy of the game holding the write lock longer than the store waits.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store.SetInt("coin", 5);
    store.SetInt("rainbow", 1);

    ASSERT_EQ(log_.size(), 1u);
    EXPECT_THAT(log_[0], HasSubstr("cannot save 'coin'"));
    EXPECT_THAT(observed, ::testing::IsEmpty());
    EXPECT_EQ(store.GetInt("coin"), 5) << "the running game should see its own write";

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store.SetInt("superaim", 2);
    EXPECT_THAT(observed, ElementsAre("superaim"));
    EXPECT_EQ(log_.size(), 1u);

    store = PreferenceStore::OpenInMemory();  // closes the file
    PreferenceStore reopened = PreferenceStore::Open(File()).store;
    EXPECT_EQ(reopened.GetInt("superaim"), 2);
    EXPECT_FALSE(reopened.HasKey("coin"));
    EXPECT_FALSE(reopened.HasKey("rainbow"));
}

TEST(PreferenceStoreDefaultPath, FollowsTheXdgDataFolder) {
    struct Case {
        const char* xdgDataHome;  // nullptr: unset
        const char* expected;
    };
    const Case cases[] = {
        {"/data/me", "/data/me/hatchpop/prefs.sqlite3"},
        {nullptr, "/home/me/.local/share/hatchpop/prefs.sqlite3"},
        {"", "/home/me/.local/share/hatchpop/prefs.sqlite3"},
        {"relative/dir", "/home/me/.local/share/hatchpop/prefs.sqlite3"},
    };
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    auto restore = [](const char* name, const std::optional<std::string>& value) {
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    };
    const auto home = saved("HOME"), xdg = saved("XDG_DATA_HOME");
    setenv("HOME", "/home/me", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdgDataHome ? c.xdgDataHome : "(unset)");
        c.xdgDataHome ? setenv("XDG_DATA_HOME", c.xdgDataHome, 1) : unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(PreferenceStore::DefaultPath(), fs::path(c.expected));
    }
    restore("HOME", home);
    restore("XDG_DATA_HOME", xdg);
}

}  // namespace
