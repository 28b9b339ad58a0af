#include "platform/PreferenceStore.hpp"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include "platform/BrowserStorage.hpp"
#include "platform/Count.hpp"
#include "platform/Log.hpp"

namespace hp {

namespace fs = std::filesystem;

// The open database and the statements kept for its life. Statements are
// finalized before the database is closed.
struct PreferenceStore::Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* dataVersion = nullptr;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        sqlite3_finalize(removeAll);
        sqlite3_finalize(dataVersion);
        sqlite3_close_v2(db);
    }
};

namespace {

constexpr std::string_view kLogPrefix = "PreferenceStore: ";
// How long a write waits for another copy of the game (or another program)
// to let the store go: long enough to wait out any commit of theirs, after
// which the write is refused and said so, never dropped in silence.
constexpr int kBusyTimeoutMs = 3000;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value INTEGER NOT NULL CHECK(value BETWEEN -2147483648 AND 2147483647)"
    ") STRICT, WITHOUT ROWID";

struct Attempt {
    std::unique_ptr<PreferenceStore::Connection> connection;
    PreferenceStore::Values values;
    int code = SQLITE_OK;  // primary result code of the first failure
    std::string error;
    bool foreign = false;   // a database, but not ours: `error` says what it holds
    bool readOnly = false;  // opened, but it can only be read
    bool hadTable = false;  // our table was there already
};

bool Fail(Attempt& attempt, int code, std::string error) {
    attempt.connection.reset();
    attempt.code = code & 0xff;
    attempt.error = std::move(error);
    return false;
}

bool FailFromDb(Attempt& attempt, int code) {
    return Fail(attempt, code, sqlite3_errmsg(attempt.connection->db));
}

bool Exec(Attempt& attempt, const char* sql) {
    int rc = sqlite3_exec(attempt.connection->db, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK || FailFromDb(attempt, rc);
}

bool Prepare(Attempt& attempt, const char* sql, sqlite3_stmt** out) {
    int rc = sqlite3_prepare_v3(attempt.connection->db, sql, -1, SQLITE_PREPARE_PERSISTENT, out,
                                nullptr);
    return rc == SQLITE_OK || FailFromDb(attempt, rc);
}

bool QuickCheck(Attempt& attempt) {
    sqlite3_stmt* check = nullptr;
    if (!Prepare(attempt, "PRAGMA quick_check", &check)) return false;
    int rc = sqlite3_step(check);
    std::string verdict;
    if (rc == SQLITE_ROW) verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return FailFromDb(attempt, rc);
    return verdict == "ok" || Fail(attempt, SQLITE_CORRUPT, "integrity check: " + verdict);
}

// Reads the whole table into `values`; the SQLite result code.
int ReadValues(sqlite3* db, PreferenceStore::Values& values) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        // A value that is no 32-bit integer (a file written by something else)
        // reads as the key's default.
        sqlite3_int64 value = sqlite3_column_int64(select, 1);
        auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        if (!key || sqlite3_column_type(select, 1) != SQLITE_INTEGER ||
            value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            continue;
        }
        values[std::string(key, sqlite3_column_bytes(select, 0))] = static_cast<int>(value);
    }
    sqlite3_finalize(select);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool LoadValues(Attempt& attempt) {
    const int rc = ReadValues(attempt.connection->db, attempt.values);
    return rc == SQLITE_OK || FailFromDb(attempt, rc);
}

// The number SQLite changes whenever another connection commits to the
// file; -1 when it cannot be read.
int64_t DataVersion(sqlite3_stmt* statement) {
    if (!statement) return -1;
    int64_t version = -1;
    if (sqlite3_step(statement) == SQLITE_ROW) version = sqlite3_column_int64(statement, 0);
    sqlite3_reset(statement);
    return version;
}

// Runs a query and hands each row's first column to `row` as text.
bool EachRow(Attempt& attempt, const char* sql, const std::function<void(sqlite3_stmt*)>& row) {
    sqlite3_stmt* query = nullptr;
    if (!Prepare(attempt, sql, &query)) return false;
    int rc;
    while ((rc = sqlite3_step(query)) == SQLITE_ROW) row(query);
    sqlite3_finalize(query);
    return rc == SQLITE_DONE || FailFromDb(attempt, rc);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

// Whether the file holds our table and nothing else, nothing at all (a
// fresh store), or something of another program's: that is left alone.
bool InspectSchema(Attempt& attempt) {
    std::vector<std::string> objects;
    if (!EachRow(attempt, "SELECT type || ' ' || name FROM sqlite_schema ORDER BY name",
                 [&](sqlite3_stmt* q) { objects.push_back(ColumnText(q, 0)); })) {
        return false;
    }
    std::vector<std::string> columns;
    if (objects.size() == 1 && objects[0] == "table prefs" &&
        !EachRow(attempt, "SELECT name || ' ' || type || ' ' || pk FROM pragma_table_info('prefs')",
                 [&](sqlite3_stmt* q) { columns.push_back(ColumnText(q, 0)); })) {
        return false;
    }
    attempt.hadTable = !objects.empty();
    if (objects.empty() || columns == std::vector<std::string>{"key TEXT 1", "value INTEGER 0"}) {
        return true;
    }
    std::string held;
    for (size_t i = 0; i < objects.size() && i < 5; ++i) held += (i ? ", " : "") + objects[i];
    if (objects.size() > 5) held += ", ...";
    if (objects.size() == 1 && objects[0] == "table prefs") held += " of other columns";
    attempt.foreign = true;
    return Fail(attempt, SQLITE_ERROR, "another program's database (" + held + ")");
}

bool PrepareWrites(Attempt& attempt) {
    auto& c = *attempt.connection;
    return Prepare(attempt,
                   "INSERT INTO prefs(key, value) VALUES(?1, ?2)"
                   " ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                   &c.upsert) &&
           Prepare(attempt, "DELETE FROM prefs WHERE key = ?1", &c.remove) &&
           Prepare(attempt, "DELETE FROM prefs", &c.removeAll) &&
           Prepare(attempt, "PRAGMA data_version", &c.dataVersion);
}

// Everything that only reads comes first: a file found damaged must be moved
// aside with its bytes as they were, and another program's file left as it
// was, so nothing is written to it before it has passed the checks.
bool Setup(Attempt& attempt, const std::string& name, int flags) {
    auto& c = *attempt.connection;
    int rc = sqlite3_open_v2(name.c_str(), &c.db, flags, nullptr);
    if (rc != SQLITE_OK) {
        return c.db ? FailFromDb(attempt, rc) : Fail(attempt, rc, sqlite3_errstr(rc));
    }
    // Closing a failed attempt must not checkpoint: that would fold (or drop)
    // the write-ahead log of a file about to be moved aside.
    sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(c.db, kBusyTimeoutMs);
    if (!QuickCheck(attempt) || !InspectSchema(attempt)) return false;
    if (attempt.hadTable && !LoadValues(attempt)) return false;
    if (sqlite3_db_readonly(c.db, "main") == 1) {
        // What it holds is read; it is never written, not even its journal mode.
        attempt.readOnly = true;
        return true;
    }
    if (attempt.hadTable && !PrepareWrites(attempt)) return false;
    // WAL with synchronous=NORMAL: a commit is in the OS's hands before the
    // write returns, which is what a killed process needs, at a fraction of
    // the cost of syncing every write. In a page the file is in memory and is
    // kept whole after each commit: a plain rollback journal leaves it alone
    // and complete at every commit, with no log or shared memory beside it.
    const char* journal = browser_storage::KeptFolder().empty() ? "PRAGMA journal_mode=WAL"
                                                                : "PRAGMA journal_mode=DELETE";
    if (!Exec(attempt, journal) || !Exec(attempt, "PRAGMA synchronous=NORMAL")) return false;
    if (!attempt.hadTable && !(Exec(attempt, kSchema) && PrepareWrites(attempt))) return false;
    sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return true;
}

// Opens `name` (a file, a file: URI, or ":memory:"), checks it and reads it
// whole. On failure the connection is gone and code and error say why.
Attempt TryOpen(const std::string& name, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
    Attempt attempt;
    attempt.connection = std::make_unique<PreferenceStore::Connection>();
    Setup(attempt, name, flags);
    return attempt;
}

// Opens the file only to read what it holds as it stands: no lock, no
// journal, no file made beside it. What a write-ahead log beside it holds is
// not seen; a store the game closed has folded its log in.
Attempt TryOpenAsItStands(const fs::path& file) {
    std::string uri = "file:";
    for (unsigned char ch : file.string()) {
        if (std::isalnum(ch) || std::strchr("/-_.~", ch)) {
            uri += static_cast<char>(ch);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", ch);
            uri += escaped;
        }
    }
    uri += "?immutable=1";
    return TryOpen(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

// Failures that say the bytes of an existing file are not a usable store,
// as opposed to the file being busy or its folder unwritable.
bool LooksDamaged(int code) {
    switch (code) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_IOERR:     // the file cannot be read
        case SQLITE_CANTOPEN:  // an existing file that cannot be opened
        case SQLITE_ERROR:     // our table cannot be made or read from it
            return true;
        default:
            return false;
    }
}

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%SZ", &utc);
    return text.data();
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path out = file;
    out += suffix;
    return out;
}

constexpr std::array<std::string_view, 3> kSideFiles = {"-wal", "-shm", "-journal"};

// Renames the file and its journal files to `<file>.damaged-<time>`. The
// journals must go too: an old write-ahead log left beside a fresh file would
// be replayed into it.
fs::path MoveAside(const fs::path& file, std::string& error) {
    const std::string base = ".damaged-" + UtcStamp();
    std::error_code ec;
    fs::path target;
    for (int n = 1; n < 100 && target.empty(); ++n) {
        fs::path candidate = WithSuffix(file, n == 1 ? base : base + "-" + std::to_string(n));
        if (!fs::exists(fs::symlink_status(candidate, ec))) target = candidate;
    }
    if (target.empty()) {
        error = "too many damaged copies beside it";
        return {};
    }
    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    for (std::string_view side : kSideFiles) {
        fs::path from = WithSuffix(file, side);
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, WithSuffix(target, side), ec);
        if (ec) fs::remove(from, ec);
    }
    return target;
}

// An empty view may carry no pointer, which SQLite would store as NULL.
void BindKey(sqlite3_stmt* statement, std::string_view key) {
    sqlite3_bind_text64(statement, 1, key.empty() ? "" : key.data(), key.size(), SQLITE_STATIC,
                        SQLITE_UTF8);
}

std::string Quote(const fs::path& path) {
    return "'" + path.string() + "'";
}

}  // namespace

PreferenceStore::PreferenceStore(std::unique_ptr<Connection> connection, Values values,
                                 bool persistent, bool readOnly)
    : connection_(std::move(connection)),
      cache_(std::move(values)),
      persistent_(persistent),
      readOnly_(readOnly) {}

PreferenceStore::PreferenceStore(PreferenceStore&&) noexcept = default;
PreferenceStore& PreferenceStore::operator=(PreferenceStore&&) noexcept = default;
PreferenceStore::~PreferenceStore() = default;

fs::path PreferenceStore::DefaultPath() {
    if (const fs::path kept = browser_storage::KeptFolder(); !kept.empty())
        return kept / "hatchpop" / "prefs.sqlite3";
    fs::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules say a relative value is to be ignored.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".local" / "share";
    } else if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) {
        base = fs::path(user->pw_dir) / ".local" / "share";
    } else {
        base = ".";
    }
    return base / "hatchpop" / "prefs.sqlite3";
}

PreferenceStore PreferenceStore::OpenInMemory() {
    Attempt attempt = TryOpen(":memory:");
    // Without even a memory database the cache alone still serves the run.
    return PreferenceStore(std::move(attempt.connection), {}, false);
}

PreferenceStore::OpenResult PreferenceStore::Open(const fs::path& file) {
    auto inMemory = [](const std::string& why) {
        std::string line = std::string(kLogPrefix) + why +
                           "; using a store in memory, progress will not be saved this session";
        Log(line);
        return OpenResult{OpenInMemory(), {}, std::move(line)};
    };
    auto opened = [](Attempt& attempt) {
        return PreferenceStore(std::move(attempt.connection), std::move(attempt.values), true);
    };
    auto readOnly = [&file](Attempt& attempt) {
        std::string line = std::string(kLogPrefix) + Quote(file) +
                           " can only be read: progress is shown, but nothing new is saved "
                           "this session";
        Log(line);
        // The values are all in memory; the file is never touched again.
        return OpenResult{
            PreferenceStore(nullptr, std::move(attempt.values), false, true), {}, std::move(line)};
    };
    auto leftAlone = [&](const std::string& what) {
        return inMemory(Quote(file) + " is " + what + ", not a store; left as it is");
    };

    if (file.empty()) return inMemory("no file given");
    if (const fs::path kept = browser_storage::KeptFolder();
        !kept.empty() && !browser_storage::Available() &&
        file.lexically_normal().string().rfind(kept.string(), 0) == 0)
        return inMemory("this browser keeps no storage for the page (a private window?)");
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    const bool existed = fs::exists(status);
    // A folder or a pipe is not ours to rename or open: the player may have
    // put it there, and reading a pipe would wait for ever.
    if (existed && fs::is_directory(status)) return leftAlone("a folder");
    if (existed && !fs::is_regular_file(status)) return leftAlone("not a plain file");
    const bool wasEmpty = existed && fs::file_size(file, ec) == 0 && !ec;

    fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    fs::create_directories(folder, ec);
    if (ec) {
        return inMemory("cannot create the folder " + Quote(folder) + " (" + ec.message() + ")");
    }
    const bool folderWritable = access(folder.c_str(), W_OK | X_OK) == 0;
    const std::string folderError = folderWritable ? "" : std::strerror(errno);
    if (existed && !wasEmpty) {
        // A first look that cannot change anything: another program's
        // database is left before it is ever opened for writing.
        Attempt look = TryOpenAsItStands(file);
        if (look.foreign) return leftAlone(look.error);
        if (!folderWritable || access(file.c_str(), W_OK) != 0) {
            // Only to be read. A log beside it holds the latest writes, and
            // then the file is read with it, as SQLite shares a store.
            const bool logBeside = fs::exists(WithSuffix(file, "-wal"), ec);
            Attempt reading =
                logBeside ? TryOpen(file.string(), SQLITE_OPEN_READONLY) : std::move(look);
            if (reading.foreign) return leftAlone(reading.error);
            if (reading.connection) return readOnly(reading);
        }
    }
    if (!folderWritable) {
        return inMemory("cannot write to the folder " + Quote(folder) + " (" + folderError + ")");
    }

    Attempt first = TryOpen(file.string());
    if (first.foreign) return leftAlone(first.error);
    if (first.connection && first.readOnly) return readOnly(first);
    if (first.connection) {
        if (!wasEmpty || first.hadTable) return {opened(first), {}, {}};
        std::string line = std::string(kLogPrefix) + Quote(file) +
                           " was an empty file; started a fresh store in it";
        Log(line);
        return {opened(first), {}, std::move(line)};
    }
    if (!existed || !LooksDamaged(first.code)) {
        return inMemory("cannot open " + Quote(file) + " (" + first.error + ")");
    }

    std::string moveError;
    fs::path aside = MoveAside(file, moveError);
    if (aside.empty()) {
        return inMemory(Quote(file) + " is damaged (" + first.error +
                        ") and cannot be moved aside (" + moveError + ")");
    }
    std::string damaged =
        Quote(file) + " was damaged (" + first.error + "), moved it to " + Quote(aside);
    Attempt fresh = TryOpen(file.string());
    if (!fresh.connection) {
        OpenResult result =
            inMemory(damaged + ", but a fresh store cannot be made there (" + fresh.error + ")");
        result.movedAside = aside;
        return result;
    }
    std::string line = std::string(kLogPrefix) + damaged + " and started a fresh store";
    Log(line);
    return {opened(fresh), aside, std::move(line)};
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = cache_.find(key);
    return it == cache_.end() ? defaultValue : it->second;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return cache_.contains(key);
}

std::vector<std::pair<std::string, int>> PreferenceStore::Entries() const {
    std::vector<std::pair<std::string, int>> all(cache_.begin(), cache_.end());
    std::sort(all.begin(), all.end());
    return all;
}

void PreferenceStore::Remember(std::string_view key) {
    if (depth_ == 0) return;
    auto it = cache_.find(key);
    undo_.emplace_back(std::string(key),
                       it == cache_.end() ? std::nullopt : std::optional<int>(it->second));
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    bool saved = true;
    if (readOnly_) {
        Complain(key, "the file can only be read");
        saved = false;
    } else if (doomed_) {
        saved = false;  // said when the transaction failed; nothing more reaches the disk
    } else if (connection_) {
        sqlite3_stmt* upsert = connection_->upsert;
        BindKey(upsert, key);
        sqlite3_bind_int(upsert, 2, value);
        saved = Execute(upsert, key);
        if (!saved && depth_ > 0) doomed_ = true;
    }
    Remember(key);
    // The running game sees its own write even when the disk refused it, so
    // that what it shows stays consistent for the rest of the run.
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second = value;
    } else {
        cache_.emplace(std::string(key), value);
    }
    if (saved && onWrite) onWrite(key, value);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    if (readOnly_) {
        Complain(key, "the file can only be read");
    } else if (connection_ && !doomed_) {
        BindKey(connection_->remove, key);
        if (!Execute(connection_->remove, key) && depth_ > 0) doomed_ = true;
    }
    if (auto it = cache_.find(key); it != cache_.end()) {
        Remember(key);
        cache_.erase(it);
    }
}

void PreferenceStore::DeleteAll() {
    if (readOnly_) {
        Complain("all keys", "the file can only be read");
    } else if (connection_ && !doomed_) {
        if (!Execute(connection_->removeAll, "all keys") && depth_ > 0) doomed_ = true;
    }
    for (const auto& [key, value] : cache_) Remember(key);
    cache_.clear();
}

void PreferenceStore::Complain(std::string_view what, std::string_view why) {
    const std::string line = std::string(kLogPrefix) + "cannot save '" + std::string(what) + "' (" +
                             std::string(why) + "); changes last only until the game closes";
    // One line per run of failures: a full disk would otherwise log every write.
    if (!writesFailing_) Log(line);
    writesFailing_ = true;
    // What the file holds is no longer what memory holds: start from the file next time.
    knownVersion_ = -1;
    if (onWriteFailed && !readOnly_) onWriteFailed(line);
}

void PreferenceStore::Reload() {
    if (!connection_ || !connection_->dataVersion) return;
    const int64_t version = DataVersion(connection_->dataVersion);
    if (version >= 0 && version == knownVersion_) return;
    Values fresh;
    if (ReadValues(connection_->db, fresh) != SQLITE_OK) return;  // keep what is known
    cache_ = std::move(fresh);
    knownVersion_ = version;
}

void PreferenceStore::Refresh() {
    if (depth_ == 0) Reload();
}

int PreferenceStore::Add(std::string_view key, int change) {
    Transaction count(*this);
    const int value = AddCount(GetInt(key, 0), change);
    SetInt(key, value);
    count.Commit();
    return value;
}

bool PreferenceStore::Execute(sqlite3_stmt* statement, std::string_view what) {
    const int rc = sqlite3_step(statement);
    std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(connection_->db);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) {
        writesFailing_ = false;
        if (depth_ == 0) Committed();
        return true;
    }
    Complain(what, error);
    return false;
}

void PreferenceStore::Committed() {
    if (persistent_) browser_storage::Keep();
}

bool PreferenceStore::ExecuteSql(const char* sql, std::string_view what) {
    if (sqlite3_exec(connection_->db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    Complain(what, sqlite3_errmsg(connection_->db));
    return false;
}

void PreferenceStore::Begin() {
    if (depth_++ > 0) return;
    doomed_ = abandoned_ = false;
    undo_.clear();
    if (readOnly_) {
        doomed_ = true;
        Complain("changes made together", "the file can only be read");
    } else if (connection_) {
        // Take the write lock now: a store busy elsewhere fails here, before
        // any write of the set, not halfway through it. Holding it, read
        // what another copy of the game committed meanwhile, so that the
        // values changed are the file's own.
        doomed_ = !ExecuteSql("BEGIN IMMEDIATE", "changes made together");
        if (!doomed_) Reload();
    }
}

bool PreferenceStore::End(bool commit) {
    if (depth_ == 0) return false;
    if (!commit) abandoned_ = true;
    if (--depth_ > 0) return !abandoned_ && !doomed_;

    bool saved = !abandoned_ && !doomed_;
    if (saved && connection_) saved = ExecuteSql("COMMIT", "changes made together");
    if (saved && connection_) Committed();
    if (!saved && connection_ && sqlite3_get_autocommit(connection_->db) == 0)
        sqlite3_exec(connection_->db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (abandoned_) {
        // Given up by the game itself: what it wrote is taken back in memory too.
        for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) {
            if (it->second)
                cache_.insert_or_assign(it->first, *it->second);
            else
                cache_.erase(it->first);
        }
    }
    undo_.clear();
    doomed_ = abandoned_ = false;
    return saved && !readOnly_;
}

PreferenceStore::Transaction::Transaction(PreferenceStore& store) : store_(&store) {
    store_->Begin();
}

PreferenceStore::Transaction::~Transaction() {
    if (!ended_) store_->End(false);
}

bool PreferenceStore::Transaction::Commit() {
    if (ended_) return false;
    ended_ = true;
    return store_->End(true);
}

}  // namespace hp
