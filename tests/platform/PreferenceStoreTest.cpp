/*
 * Exercises PreferenceStore on real files in a temporary folder: plain use and reopening, damaged,
 * foreign, locked, empty and read-only files, transactions, and death of the process in the middle
 * of writing. Open hands back a store together with a problem text and the path a damaged file was
 * moved to, and the tests hold these against the captured log and the bytes on disk. A second
 * SQLite connection plays another copy of the game, and forked children are killed or stripped of
 * their rights where the test process itself cannot be. Most checks need the store closed before
 * the file is looked at or reopened, which is why so many stores live in a block of their own. The
 * default path is tested apart, through the environment.
 */
#include "platform/PreferenceStore.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/TempFolder.hpp"
#include "leveldata/LogCapture.hpp"
#include "platform/Log.hpp"

namespace {

namespace fs = std::filesystem;
using hp::PreferenceStore;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

// A file that cannot be opened reads as an empty string, the same as an empty file, so callers
// that must tell the two apart ask fs::exists first.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces what the file held. The stream is a temporary, so it is closed and flushed by the end
// of the statement and the next line can open the file.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Each test gets its own folder and captures the log.
class PreferenceStoreTest : public ::testing::Test {
protected:
    // Just a name: the file does not exist until a test opens a store there or writes it.
    fs::path File() const { return dir_ / "prefs.sqlite3"; }

    TempFolder folder_{"prefs"};
    // Members are initialised in the order they are declared, so this has to stay below folder_,
    // whose path it takes.
    const fs::path dir_ = folder_.path();
    LogCapture capture_;
    // Another name for the captured lines, so clearing it makes a later size check count only what
    // was logged since.
    std::vector<std::string>& log_ = capture_.lines;
};

TEST_F(PreferenceStoreTest, ValuesRoundTripWithDefaultsAcrossReopen) {
    {
        auto opened = PreferenceStore::Open(File());
        EXPECT_TRUE(opened.problem.empty());
        EXPECT_TRUE(opened.movedAside.empty());
        PreferenceStore store = std::move(opened.store);
        ASSERT_TRUE(store.IsPersistent());
        std::vector<std::pair<std::string, int>> writes;
        // The key arrives as a view; building the pair copies it into a string, so the list can
        // outlive the call.
        store.onWrite = [&](std::string_view key, int value) { writes.emplace_back(key, value); };

        EXPECT_EQ(store.GetInt("AudioEnable", 1), 1);
        EXPECT_EQ(store.GetInt("coin"), 0);
        // Asking with a default must not create the key: the read just above left nothing behind.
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
        // One report for each SetInt in order, overwritten values included. The two deletions
        // report nothing, whether the key was there or not.
        EXPECT_THAT(writes,
                    ElementsAre(Pair("coin", 120), Pair("coin", 80), Pair("LevelStar-12", 3),
                                Pair("AudioEnable", 0), Pair("LevelHighScore-1", INT_MAX),
                                Pair("WinStreak", INT_MIN), Pair("Rated", 1), Pair("", 4)));
    }
    {
        PreferenceStore store = PreferenceStore::Open(File()).store;
        EXPECT_EQ(store.GetInt("coin"), 80);
        EXPECT_EQ(store.GetInt("LevelStar-12"), 3);
        // A stored 0 is a value and must win over the default of 1.
        EXPECT_EQ(store.GetInt("AudioEnable", 1), 0);
        EXPECT_EQ(store.GetInt("LevelHighScore-1"), INT_MAX);
        EXPECT_EQ(store.GetInt("WinStreak"), INT_MIN);
        // An odd default shows that the key is gone and was not kept as 0.
        EXPECT_EQ(store.GetInt("Rated", 7), 7);
        EXPECT_EQ(store.GetInt(""), 4);
        EXPECT_FALSE(store.HasKey("Rated"));
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("coin"));
    }
    // A third opening shows that DeleteAll reached the file and did not just empty the copy in
    // memory.
    PreferenceStore store = PreferenceStore::Open(File()).store;
    EXPECT_FALSE(store.HasKey("coin"));
    EXPECT_EQ(store.GetInt("AudioEnable", 1), 1);
    EXPECT_THAT(log_, ::testing::IsEmpty());
}

// The child writes, reports over a pipe and then waits to be killed, so no destructor gets a
// chance to finish the saving. The parent then opens the same file and looks for each value.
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
        // Tells the parent whether the store was on disk at all; with a store in memory the losses
        // would say nothing about durability.
        const char verdict = opened.store.IsPersistent() ? 'k' : 'm';
        // The parent kills us as soon as this byte arrives: no close, no checkpoint.
        if (write(ready[1], &verdict, 1) != 1) _exit(1);
        // pause returns after a handled signal, so the loop keeps the child from running on into
        // the rest of the test.
        for (;;) pause();
    }
    // With the parent's copy of the write end closed, read returns 0 if the child dies early
    // instead of waiting for ever.
    close(ready[1]);
    char verdict = 0;
    const ssize_t got = read(ready[0], &verdict, 1);
    // The child is killed and reaped before the first assertion, since a failing ASSERT returns at
    // once and would leave it waiting.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    ASSERT_EQ(got, 1);
    ASSERT_EQ(verdict, 'k') << "the child's store was not on disk";
    // An ordinary exit would not test the promise, so the death must be the one by SIGKILL.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    PreferenceStore store = PreferenceStore::Open(File()).store;
    std::vector<int> lost;
    for (int i = 0; i < kWrites; ++i) {
        // The default of -1 cannot be a written value, as i * 7 starts at 0; a missing first key
        // is noticed too.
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
    // More than three pages of 4096 bytes shows that the 300 rows have outgrown a single page, so
    // there is a tree to break.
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
    // The SQLite header fills the first 100 bytes, with the first free-list page at offset 32 and
    // the count of free pages at 36, both big-endian: 0x03e8 is 1000. The string gets its length
    // of 8 explicitly because the literal contains zero bytes.
    ASSERT_GE(bytes.size(), 100u);
    // First trunk page 1000, one free page.
    bytes.replace(32, 8, std::string("\0\0\x03\xe8\0\0\0\x01", 8));
    WriteBytes(file, bytes);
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The position of the case in the vector names its folder, so files of one case cannot be
        // mistaken for those of another.
        const fs::path folder = dir_ / std::to_string(&c - cases.data());
        const fs::path file = folder / "prefs.sqlite3";
        const fs::path wal = file.string() + "-wal";
        fs::create_directory(folder);
        c.damage(file);
        // An ASSERT inside a helper only leaves the helper; this ends the test when the damaged
        // file could not be made.
        if (testing::Test::HasFatalFailure()) return;
        const std::string oldBytes = ReadBytes(file);
        // Stays empty when the damage step left no write-ahead log, and the comparison further
        // down is then skipped.
        const std::optional<std::string> oldWal =
            fs::exists(wal) ? std::optional(ReadBytes(wal)) : std::nullopt;
        log_.clear();
        {
            auto opened = PreferenceStore::Open(file);

            ASSERT_EQ(log_.size(), 1u);
            // What the caller is told and what the log says must be the same sentence, naming both
            // the old path and the new one.
            EXPECT_EQ(opened.problem, log_[0]);
            EXPECT_THAT(log_[0], HasSubstr(file.string()));
            ASSERT_FALSE(opened.movedAside.empty());
            EXPECT_THAT(log_[0], HasSubstr(opened.movedAside.string()));
            EXPECT_EQ(opened.movedAside.parent_path(), folder);
            // Compared inside EXPECT_TRUE so that a failure prints the message and not thousands
            // of raw bytes.
            EXPECT_TRUE(ReadBytes(opened.movedAside) == oldBytes) << "the old bytes changed";
            if (oldWal) {
                EXPECT_TRUE(ReadBytes(opened.movedAside.string() + "-wal") == *oldWal)
                    << "the old write-ahead log was not kept beside it";
            }

            PreferenceStore& fresh = opened.store;
            EXPECT_TRUE(fresh.IsPersistent());
            EXPECT_FALSE(fresh.HasKey("coin"));
            fresh.SetInt("coin", 7);
        }
        // The fresh store was closed with its block, so this value comes from the new file. The
        // count of one below still stands for the first opening.
        EXPECT_EQ(PreferenceStore::Open(file).store.GetInt("coin"), 7);
        EXPECT_EQ(log_.size(), 1u) << "the fresh store reopened with a complaint";
    }
}

TEST_F(PreferenceStoreTest, UnusableFolderFallsBackToAStoreInMemory) {
    struct Case {
        const char* name;
        fs::path file;
    };
    // A plain file in the middle of a path makes it impossible to create the folders below it,
    // even for root.
    WriteBytes(dir_ / "plain-file", "x");
    std::vector<Case> cases = {
        {"a file where a folder should be", dir_ / "plain-file" / "hatchpop" / "prefs.sqlite3"},
    };
    // Permissions do not stop root, so this case only runs for a normal user.
    if (geteuid() != 0) {
        fs::create_directory(dir_ / "locked");
        // Read and execute let the folder be listed and entered; without write nothing can be
        // created in it.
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
        // A store that lives in memory by fallback does report its writes, unlike a store on a
        // file whose write was refused.
        store.onWrite = [&](std::string_view, int value) { observed = value; };
        store.SetInt("LevelUnlocked-2", 1);
        EXPECT_EQ(store.GetInt("LevelUnlocked-2"), 1);
        EXPECT_EQ(observed, 1);
        // The failed opening must not leave a file behind.
        EXPECT_FALSE(fs::exists(c.file));
        EXPECT_EQ(log_.size(), 1u);
    }
}

TEST_F(PreferenceStoreTest, StoreLockedByAnotherCopyIsLeftAloneAndMemoryIsUsed) {
    // The temporary store is closed at the end of the statement, so the file exists and is
    // unlocked when the other connection takes it.
    PreferenceStore::Open(File()).store.SetInt("coin", 3);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone would still let readers in; the exclusive locking mode
    // shuts other connections out altogether.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);

    auto opened = PreferenceStore::Open(File());

    // The lock is given back before the first assertion, so a failure cannot leave the connection
    // open.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_THAT(log_[0], HasSubstr("progress will not be saved"));
    EXPECT_TRUE(opened.movedAside.empty());
    EXPECT_FALSE(opened.store.IsPersistent());
    EXPECT_FALSE(opened.store.HasKey("coin"));
    std::vector<std::string> files;
    // A busy file is not a damaged one: nothing in the folder may carry the name given to files
    // moved aside.
    for (const auto& entry : fs::directory_iterator(dir_)) files.push_back(entry.path().filename());
    EXPECT_THAT(files, ::testing::Not(::testing::Contains(HasSubstr("damaged"))));
    // With the other connection gone the old value is there again, untouched by the time spent in
    // memory.
    EXPECT_EQ(PreferenceStore::Open(File()).store.GetInt("coin"), 3);
}

TEST_F(PreferenceStoreTest, RefusedWriteIsLoggedOnceAndNotReportedAsSaved) {
    PreferenceStore store = PreferenceStore::Open(File()).store;
    std::vector<std::string> observed;
    store.onWrite = [&](std::string_view key, int) { observed.emplace_back(key); };
    // Another copy of the game holding the write lock longer than the store waits.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once instead of at the first write, so both SetInt calls
    // below are sure to meet it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store.SetInt("coin", 5);
    store.SetInt("rainbow", 1);

    // Two writes are refused but one line is logged, and it names the first key.
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_THAT(log_[0], HasSubstr("cannot save 'coin'"));
    EXPECT_THAT(observed, ::testing::IsEmpty());
    EXPECT_EQ(store.GetInt("coin"), 5) << "the running game should see its own write";

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Once the lock is free, a write is saved and reported again. The refused ones are not made up
    // for, as the missing coin and rainbow in the reopened file show.
    store.SetInt("superaim", 2);
    EXPECT_THAT(observed, ElementsAre("superaim"));
    EXPECT_EQ(log_.size(), 1u);

    store = PreferenceStore::OpenInMemory();  // closes the file
    PreferenceStore reopened = PreferenceStore::Open(File()).store;
    EXPECT_EQ(reopened.GetInt("superaim"), 2);
    EXPECT_FALSE(reopened.HasKey("coin"));
    EXPECT_FALSE(reopened.HasKey("rainbow"));
}

// Another program's SQLite file, written with its own connection.
void WriteDatabase(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // EXPECT and not ASSERT, so that the connection is closed even when the statement fails.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Every file of a folder with its bytes, to see that nothing was touched.
using FolderState = std::map<std::string, std::string>;
// Looks at the direct entries only. What is not a regular file gets a marker, because opening a
// pipe to read it would block until someone writes.
FolderState FolderBytes(const fs::path& folder) {
    FolderState files;
    for (const auto& e : fs::directory_iterator(folder))
        files[e.path().filename()] = e.is_regular_file() ? ReadBytes(e.path()) : "(not a file)";
    return files;
}
// The files that differ, by name and size, for a message.
std::string Changes(const FolderState& before, const FolderState& after) {
    std::string out;
    auto size = [](const FolderState& s, const std::string& name) {
        auto it = s.find(name);
        return it == s.end() ? std::string("none") : std::to_string(it->second.size());
    };
    // Merges the names of both states in sorted order; the counts themselves do not matter.
    std::map<std::string, int> names;
    for (const auto& [name, bytes] : before) ++names[name];
    for (const auto& [name, bytes] : after) ++names[name];
    for (const auto& [name, n] : names) {
        auto a = before.find(name), b = after.find(name);
        // Skipped only when present on both sides with equal bytes. Changed bytes of the same
        // length are still listed, with the same size twice, so an empty result means no
        // difference.
        if (a != before.end() && b != after.end() && a->second == b->second) continue;
        out += name + " " + size(before, name) + " -> " + size(after, name) + "; ";
    }
    return out;
}

// Whatever is not recognisably a store must stay exactly as it was: not moved, not written to, and
// with no new files beside it. The player gets a store in memory and a log line that says why.
TEST_F(PreferenceStoreTest, WhatIsNotAStoreIsLeftAloneAndMemoryIsUsed) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* said;
    };
    const std::vector<Case> cases = {
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "is a folder"},
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
         "is not a plain file"},
        {"a database without our table",
         [](const fs::path& f) {
             WriteDatabase(f,
                           "CREATE TABLE scores(name, score); INSERT INTO scores VALUES('a', 1)");
         },
         "is another program's database (table scores)"},
        {"a table of our name but not our columns",
         [](const fs::path& f) {
             // The name of the table alone does not make it ours; its columns are looked at too.
             WriteDatabase(f, "CREATE TABLE prefs(name, score); INSERT INTO prefs VALUES('a', 1)");
         },
         "is another program's database (table prefs of other columns)"},
        {"our table among others, in WAL mode",
         [](const fs::path& f) {
             // The table has our name and columns, but the second one shows that the file belongs
             // to someone else. WAL mode makes it harder, because merely reading such a database
             // can create files beside it, which the folder comparison would catch.
             WriteDatabase(f,
                           "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT "
                           "NULL, value INTEGER NOT NULL) STRICT, WITHOUT ROWID; CREATE TABLE "
                           "notes(text); INSERT INTO prefs VALUES('coin', 9)");
         },
         "is another program's database (table notes, table prefs)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir_ / std::to_string(&c - cases.data());
        fs::create_directory(folder);
        const fs::path file = folder / "prefs.sqlite3";
        c.make(file);
        // The ASSERT in the pipe case leaves just its lambda, so the failure has to be picked up
        // here.
        if (testing::Test::HasFatalFailure()) return;
        const auto before = FolderBytes(folder);
        log_.clear();
        {
            auto opened = PreferenceStore::Open(file);
            ASSERT_EQ(log_.size(), 1u);
            EXPECT_EQ(opened.problem, log_[0]);
            EXPECT_THAT(log_[0], HasSubstr("'" + file.string() + "' " + c.said));
            EXPECT_THAT(log_[0], HasSubstr("left as it is"));
            EXPECT_THAT(log_[0], HasSubstr("progress will not be saved"));
            EXPECT_TRUE(opened.movedAside.empty());
            EXPECT_FALSE(opened.store.IsPersistent());
            EXPECT_FALSE(opened.store.HasKey("coin"));
            // This write must stay in memory; had it reached the file, the comparison after the
            // block would show it.
            opened.store.SetInt("coin", 5);
        }
        // Compared after the store is closed, so that changes made on closing count as well.
        EXPECT_EQ(Changes(before, FolderBytes(folder)), "");
    }
}

TEST_F(PreferenceStoreTest, AnEmptyFileIsAFreshStore) {
    WriteBytes(File(), "");
    {
        auto opened = PreferenceStore::Open(File());
        ASSERT_EQ(log_.size(), 1u);
        // Having a problem text does not mean the store is unusable: here it is a notice, and the
        // store still saves to disk.
        EXPECT_THAT(opened.problem, HasSubstr("was an empty file; started a fresh store"));
        ASSERT_TRUE(opened.store.IsPersistent());
        opened.store.SetInt("coin", 4);
    }
    auto again = PreferenceStore::Open(File());
    EXPECT_EQ(again.store.GetInt("coin"), 4);
    // The first opening turned the empty file into a real database, so there is nothing left to
    // mention.
    EXPECT_TRUE(again.problem.empty());
}

// Runs `check` in a child process that cannot write where root could (it
// becomes nobody when the tests run as root); what it returns is the failure.
std::string InChildWithoutPrivileges(const std::function<std::string()>& check) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        std::string failure;
        // The group goes first, because after giving up the root user the process may no longer
        // change it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) failure = "setuid";
        if (failure.empty()) failure = check();
        // Success is sent as a word, so that an empty pipe can mean only that the child ended
        // without an answer.
        if (failure.empty()) failure = "ok";
        if (write(pipeFds[1], failure.data(), failure.size()) < 0) _exit(2);
        // _exit skips the exit handlers and buffered output that the child inherited from the test
        // process.
        _exit(0);
    }
    // Needed for the loop below to end: read returns 0 only when no write end is left open.
    close(pipeFds[1]);
    std::string got;
    char buffer[512];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) got.append(buffer, n);
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Empty for success, a fixed text when nothing came back, and otherwise the child's own words.
    return got == "ok" ? "" : got.empty() ? "the child died" : got;
}

TEST_F(PreferenceStoreTest, AReadOnlyStoreIsReadAndSaysSoAndKeepsItsFile) {
    struct Case {
        const char* name;
        bool lockFolder;
    };
    // Two ways to lose the right to write: the file itself, or the folder in which SQLite would
    // have to create its side files.
    for (const Case c : {Case{"a read-only file", false}, Case{"a read-only folder", true}}) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir_ / (c.lockFolder ? "folder" : "file");
        fs::create_directory(folder);
        const fs::path file = folder / "prefs.sqlite3";
        {
            PreferenceStore store = PreferenceStore::Open(file).store;
            store.SetInt("LevelUnlocked-2", 1);
            store.SetInt("LevelStar-1", 3);
        }  // closed: the log is folded into the file
        // The child may run as another user and must be able to get through the parent folder; the
        // rights are added to those already there.
        fs::permissions(dir_, fs::perms::all, fs::perm_options::add);
        fs::permissions(file,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        fs::permissions(folder, c.lockFolder ? fs::perms::owner_read | fs::perms::owner_exec |
                                                   fs::perms::others_read | fs::perms::others_exec
                                             : fs::perms::all);
        const auto before = FolderBytes(folder);

        // The checks return text instead of using assertions, since a failure recorded in the
        // child would be lost with its memory.
        const std::string failure = InChildWithoutPrivileges([&]() -> std::string {
            std::vector<std::string> lines;
            // The child collects its own lines, starting empty, so the count further down covers
            // just this opening and its writes.
            hp::SetLogSink([&](std::string_view l) { lines.emplace_back(l); });
            auto opened = PreferenceStore::Open(file);
            PreferenceStore& store = opened.store;
            int observed = 0;
            store.onWrite = [&](std::string_view, int) { ++observed; };
            // Read-only is a state of its own: the saved values are shown, yet the store does not
            // claim to be persistent.
            if (!store.IsReadOnly() || store.IsPersistent()) return "not said to be read-only";
            if (opened.problem.find("can only be read: progress is shown") == std::string::npos)
                return "problem: " + opened.problem;
            if (store.GetInt("LevelStar-1") != 3 || store.GetInt("LevelUnlocked-2") != 1)
                return "the progress is not shown";
            store.SetInt("LevelStar-1", 1);
            {
                PreferenceStore::Transaction win(store);
                store.SetInt("coin", 12);
                // Commit must give the honest answer even though the values are already visible to
                // the game.
                if (win.Commit()) return "a transaction was said to be saved";
            }
            store.SetInt("coin", 13);
            if (store.GetInt("LevelStar-1") != 1 || store.GetInt("coin") != 13)
                return "the game does not see its own writes";
            if (observed != 0) return "a refused write was reported as saved";
            // One line comes from opening and one from the first refused write; the transaction
            // and the later single write add none.
            if (lines.size() != 2) return std::to_string(lines.size()) + " log lines";
            if (lines[1].find("cannot save 'LevelStar-1' (the file can only be read)") ==
                std::string::npos)
                return "log: " + lines[1];
            return "";
        });
        EXPECT_EQ(failure, "");
        EXPECT_EQ(Changes(before, FolderBytes(folder)), "");
        // Write permission comes back so that the file can be opened normally and the folder can
        // be cleaned up.
        fs::permissions(folder, fs::perms::all);
        fs::permissions(file, fs::perms::owner_all);
        // Still 3: the 1 that the child set lived only in its memory.
        EXPECT_EQ(PreferenceStore::Open(file).store.GetInt("LevelStar-1"), 3);
    }
}

TEST_F(PreferenceStoreTest, ATransactionKeepsAllOfItsWritesOrNone) {
    std::vector<std::pair<std::string, int>> writes;
    {
        PreferenceStore store = PreferenceStore::Open(File()).store;
        store.onWrite = [&](std::string_view key, int value) { writes.emplace_back(key, value); };
        store.SetInt("coin", 10);
        {
            PreferenceStore::Transaction t(store);
            store.SetInt("LevelStar-1", 3);
            {
                PreferenceStore::Transaction inner(store);  // joins the outer one
                store.SetInt("coin", 22);
                // True here is just the inner agreement; the changes are settled when the outer
                // transaction commits.
                EXPECT_TRUE(inner.Commit());
            }
            EXPECT_TRUE(t.Commit());
            EXPECT_FALSE(t.Commit()) << "only the first call counts";
        }
        {
            // Leaving the block without Commit undoes the overwritten coin, the new key and the
            // deletion alike.
            PreferenceStore::Transaction given_up(store);  // ends without Commit
            store.SetInt("coin", 99);
            store.SetInt("LevelStar-2", 1);
            store.DeleteKey("LevelStar-1");
        }
        EXPECT_EQ(store.GetInt("coin"), 22) << "a transaction given up is undone in memory too";
        EXPECT_EQ(store.GetInt("LevelStar-1"), 3);
        EXPECT_FALSE(store.HasKey("LevelStar-2"));
        {
            PreferenceStore::Transaction t(store);
            store.SetInt("coin", 50);
            { PreferenceStore::Transaction inner(store); }  // given up inside
            // An inner transaction that was given up spoils the outer one, so its Commit fails and
            // coin goes back from 50 to 22.
            EXPECT_FALSE(t.Commit());
        }
        EXPECT_EQ(store.GetInt("coin"), 22);
        store.SetInt("Rated", 1);  // single writes go on as before
    }
    // Writes are reported as they are made and not at the commit, so 99 and 50 appear although
    // they were undone. The undoing itself sends no report.
    EXPECT_THAT(writes, ElementsAre(Pair("coin", 10), Pair("LevelStar-1", 3), Pair("coin", 22),
                                    Pair("coin", 99), Pair("LevelStar-2", 1), Pair("coin", 50),
                                    Pair("Rated", 1)));
    // The file has to agree with what the running store showed after each transaction.
    PreferenceStore store = PreferenceStore::Open(File()).store;
    EXPECT_EQ(store.GetInt("coin"), 22);
    EXPECT_EQ(store.GetInt("LevelStar-1"), 3);
    EXPECT_FALSE(store.HasKey("LevelStar-2"));
    EXPECT_EQ(store.GetInt("Rated"), 1);
    EXPECT_THAT(log_, ::testing::IsEmpty());
}

TEST_F(PreferenceStoreTest, ATransactionTheDiskRefusesSavesNothingAndTheGameKeepsItsValues) {
    PreferenceStore store = PreferenceStore::Open(File()).store;
    store.SetInt("coin", 10);
    std::vector<std::string> observed;
    store.onWrite = [&](std::string_view key, int) { observed.emplace_back(key); };
    sqlite3* other = nullptr;  // another copy of the game holding the write lock
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        PreferenceStore::Transaction purchase(store);
        store.SetInt("coin", 4);
        store.SetInt("rainbow", 1);
        // The lock is still held, so the whole transaction is refused and neither write is
        // reported to onWrite.
        EXPECT_FALSE(purchase.Commit());
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(log_.size(), 1u);
    // The one log line stands for the group, so it carries a general label instead of a key.
    EXPECT_THAT(log_[0], HasSubstr("cannot save 'changes made together'"));
    EXPECT_THAT(observed, ::testing::IsEmpty());
    // Unlike a transaction given up by the game, one refused by the disk keeps its values in
    // memory: coin is 4 here while the file still says 10.
    EXPECT_EQ(store.GetInt("coin"), 4);
    EXPECT_EQ(store.GetInt("rainbow"), 1);
    {
        PreferenceStore::Transaction next(store);  // the disk takes writes again
        store.SetInt("superaim", 2);
        // A refusal is not carried over: this commit succeeds and saves just superaim, not the
        // earlier purchase.
        EXPECT_TRUE(next.Commit());
    }
    store = PreferenceStore::OpenInMemory();
    PreferenceStore reopened = PreferenceStore::Open(File()).store;
    EXPECT_EQ(reopened.GetInt("coin"), 10);
    EXPECT_FALSE(reopened.HasKey("rainbow"));
    EXPECT_EQ(reopened.GetInt("superaim"), 2);
}

// The keys one win writes, for level n: its best score and stars, the next
// level opened, the streak and the coins, all from n so a reader can tell
// which win they belong to.
void WriteWin(PreferenceStore& store, int n, const std::function<void(int)>& afterWrite) {
    PreferenceStore::Transaction win(store);
    // For level 1 this gives a score of 1000, 1 + 1 % 3 = 2 stars, level 2 unlocked, a streak of 1
    // and 12 coins.
    const std::pair<std::string, int> keys[] = {
        {"LevelHighScore-" + std::to_string(n), 1000 * n},
        {"LevelStar-" + std::to_string(n), 1 + n % 3},
        {"LevelUnlocked-" + std::to_string(n + 1), 1},
        {"WinStreak", n},
        {"coin", 12 * n},
    };
    for (size_t i = 0; i < std::size(keys); ++i) {
        store.SetInt(keys[i].first, keys[i].second);
        // Called with 1 to 5 while the transaction is still open, so a caller can stop between any
        // two writes.
        afterWrite(static_cast<int>(i) + 1);
    }
    win.Commit();
}

// Which wins the store holds whole; a win half there is a failure.
std::string CheckWins(const PreferenceStore& store, int& wins) {
    // The streak says how many wins to expect, and the other keys are held against it. With no
    // file content it is 0, and a store without wins passes.
    wins = store.GetInt("WinStreak", 0);
    if (store.GetInt("coin", 0) != 12 * wins) return "coin does not match the streak";
    // Goes one past the last win to catch the start of an unfinished one. With wins at 2, levels 1
    // and 2 need their three keys and level 3 none; LevelUnlocked-3 belongs to win 2 and is not
    // counted against win 3.
    for (int n = 1; n <= wins + 1; ++n) {
        const bool there = n <= wins;
        const int parts = store.HasKey("LevelHighScore-" + std::to_string(n)) +
                          store.HasKey("LevelStar-" + std::to_string(n)) +
                          store.HasKey("LevelUnlocked-" + std::to_string(n + 1));
        if (parts != (there ? 3 : 0))
            return "win " + std::to_string(n) + " has " + std::to_string(parts) + " of 3 keys";
    }
    return "";
}

TEST_F(PreferenceStoreTest, AWinIsSavedWholeWhateverTheMomentOfTheKill) {
    // Killed after each write of the win, and after its commit.
    for (int stopAfter = 0; stopAfter <= 6; ++stopAfter) {
        SCOPED_TRACE("killed after write " + std::to_string(stopAfter));
        const fs::path file = dir_ / ("at-" + std::to_string(stopAfter) + ".sqlite3");
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            auto opened = PreferenceStore::Open(file);
            // Stops the child for good at the chosen point, after telling the parent that it has
            // got there.
            auto stop = [&](int written) {
                if (written != stopAfter) return;
                if (write(ready[1], "k", 1) != 1) _exit(1);
                for (;;) pause();
            };
            // 0 stands for before the first write, 1 to 5 for inside the transaction, and 6 for
            // after the commit.
            stop(0);
            WriteWin(opened.store, 1, stop);
            stop(6);
            _exit(1);
        }
        close(ready[1]);
        char byte = 0;
        // The byte means that the child is waiting at its stop, so the kill lands at a known
        // place.
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        close(ready[0]);
        int wins = -1;
        EXPECT_EQ(CheckWins(PreferenceStore::Open(file).store, wins), "");
        // The commit is the turning point: even with all five keys written, a win without it must
        // be gone.
        EXPECT_EQ(wins, stopAfter == 6 ? 1 : 0);
    }

    // Killed at any moment of a run of wins, commits included.
    constexpr int kTrials = 150;
    int trialsWithWins = 0, totalWins = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const fs::path file = dir_ / ("run-" + std::to_string(trial) + ".sqlite3");
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            auto opened = PreferenceStore::Open(file);
            // Sent once the store is open, so the delay is spent on wins and not on creating the
            // file.
            if (write(ready[1], "k", 1) != 1) _exit(1);
            // Has no end of its own; the kill stops it, possibly in the middle of a commit.
            for (int n = 1;; ++n) WriteWin(opened.store, n, [](int) {});
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        // From at once to a few milliseconds, spread over the trials.
        usleep(static_cast<useconds_t>((trial * 37) % 4000));
        // The delay grows by 37 microseconds a trial and wraps at 4000: trial 108 waits 3996 and
        // trial 109 waits 33.
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        close(ready[0]);
        int wins = 0;
        EXPECT_EQ(CheckWins(PreferenceStore::Open(file).store, wins), "");
        trialsWithWins += wins > 0;
        totalWins += wins;
        // Keeps 150 stores from piling up. fs::remove just returns false for a side file that is
        // not there.
        fs::remove(file);
        fs::remove(file.string() + "-wal");
        fs::remove(file.string() + "-shm");
    }
    // Most kills must land in the middle of the wins, not before the first.
    EXPECT_GT(trialsWithWins, kTrials / 2);
    // Goes into the test report, so one can see how many wins the kills actually met.
    RecordProperty("trials", kTrials);
    RecordProperty("wins_seen", totalWins);
}

TEST(PreferenceStoreDefaultPath, FollowsTheXdgDataFolder) {
    struct Case {
        const char* xdgDataHome;  // nullptr: unset
        const char* expected;
    };
    // Unset, empty and relative values all fall back to the folder below HOME; only an absolute
    // path is used.
    const Case cases[] = {
        {"/data/me", "/data/me/hatchpop/prefs.sqlite3"},
        {nullptr, "/home/me/.local/share/hatchpop/prefs.sqlite3"},
        {"", "/home/me/.local/share/hatchpop/prefs.sqlite3"},
        {"relative/dir", "/home/me/.local/share/hatchpop/prefs.sqlite3"},
    };
    // Copies the text, because the pointer from getenv may not survive a later setenv.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    // Keeps unset apart from empty: a variable that was not there before is removed again.
    auto restore = [](const char* name, const std::optional<std::string>& value) {
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    };
    // The environment belongs to the whole process, so it is put back for the tests that follow.
    // The loop uses EXPECT, which lets the restoring run even after a failure.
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
