#include "platform/PreferenceStore.hpp"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>
#include <system_error>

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

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        sqlite3_finalize(removeAll);
        sqlite3_close_v2(db);
    }
};

namespace {

constexpr std::string_view kLogPrefix = "PreferenceStore: ";
// Long enough to wait out another copy of the game committing a write, short
// enough not to freeze a frame for long when that copy holds the lock.
constexpr int kBusyTimeoutMs = 250;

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

bool LoadValues(Attempt& attempt) {
    sqlite3_stmt* select = nullptr;
    if (!Prepare(attempt, "SELECT key, value FROM prefs", &select)) return false;
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        // A value that is no 32-bit integer (a file written by something else)
        // reads as the key's default.
        sqlite3_int64 value = sqlite3_column_int64(select, 1);
        auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        if (!key || sqlite3_column_type(select, 1) != SQLITE_INTEGER ||
            value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            continue;
        }
        attempt.values[std::string(key, sqlite3_column_bytes(select, 0))] = static_cast<int>(value);
    }
    sqlite3_finalize(select);
    return rc == SQLITE_DONE || FailFromDb(attempt, rc);
}

bool TableExists(Attempt& attempt, bool& exists) {
    sqlite3_stmt* find = nullptr;
    if (!Prepare(attempt, "SELECT 1 FROM sqlite_schema WHERE name = 'prefs'", &find)) return false;
    int rc = sqlite3_step(find);
    sqlite3_finalize(find);
    exists = rc == SQLITE_ROW;
    return rc == SQLITE_ROW || rc == SQLITE_DONE || FailFromDb(attempt, rc);
}

bool PrepareWrites(Attempt& attempt) {
    auto& c = *attempt.connection;
    return Prepare(attempt,
                   "INSERT INTO prefs(key, value) VALUES(?1, ?2)"
                   " ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                   &c.upsert) &&
           Prepare(attempt, "DELETE FROM prefs WHERE key = ?1", &c.remove) &&
           Prepare(attempt, "DELETE FROM prefs", &c.removeAll);
}

// Everything that only reads comes first: a file found damaged must be moved
// aside with its bytes as they were, so nothing is written to it before it
// has passed the checks.
bool Setup(Attempt& attempt, const std::string& name) {
    auto& c = *attempt.connection;
    int rc =
        sqlite3_open_v2(name.c_str(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        return c.db ? FailFromDb(attempt, rc) : Fail(attempt, rc, sqlite3_errstr(rc));
    }
    // Closing a failed attempt must not checkpoint: that would fold (or drop)
    // the write-ahead log of a file about to be moved aside.
    sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(c.db, kBusyTimeoutMs);
    bool exists = false;
    if (!QuickCheck(attempt) || !TableExists(attempt, exists)) return false;
    if (exists && !(PrepareWrites(attempt) && LoadValues(attempt))) return false;
    // WAL with synchronous=NORMAL: a commit is in the OS's hands before the
    // write returns, which is what a killed process needs, at a fraction of
    // the cost of syncing every write.
    if (!Exec(attempt, "PRAGMA journal_mode=WAL") || !Exec(attempt, "PRAGMA synchronous=NORMAL")) {
        return false;
    }
    if (!exists && !(Exec(attempt, kSchema) && PrepareWrites(attempt))) return false;
    if (sqlite3_db_readonly(c.db, "main") == 1) {
        return Fail(attempt, SQLITE_READONLY, "the file can only be read");
    }
    sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return true;
}

// Opens `name` (a file, or ":memory:"), checks it and reads it whole. On
// failure the connection is gone and code and error say why.
Attempt TryOpen(const std::string& name) {
    Attempt attempt;
    attempt.connection = std::make_unique<PreferenceStore::Connection>();
    Setup(attempt, name);
    return attempt;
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
                                 bool persistent)
    : connection_(std::move(connection)), cache_(std::move(values)), persistent_(persistent) {}

PreferenceStore::PreferenceStore(PreferenceStore&&) noexcept = default;
PreferenceStore& PreferenceStore::operator=(PreferenceStore&&) noexcept = default;
PreferenceStore::~PreferenceStore() = default;

fs::path PreferenceStore::DefaultPath() {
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

    if (file.empty()) return inMemory("no file given");
    std::error_code ec;
    fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    fs::create_directories(folder, ec);
    if (ec) {
        return inMemory("cannot create the folder " + Quote(folder) + " (" + ec.message() + ")");
    }
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        return inMemory("cannot write to the folder " + Quote(folder) + " (" +
                        std::strerror(errno) + ")");
    }

    const bool existed = fs::exists(fs::symlink_status(file, ec));
    Attempt first = TryOpen(file.string());
    if (first.connection) return {opened(first), {}, {}};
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

void PreferenceStore::SetInt(std::string_view key, int value) {
    bool saved = true;
    if (connection_) {
        sqlite3_stmt* upsert = connection_->upsert;
        BindKey(upsert, key);
        sqlite3_bind_int(upsert, 2, value);
        saved = Execute(upsert, key);
    }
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
    if (connection_) {
        BindKey(connection_->remove, key);
        Execute(connection_->remove, key);
    }
    if (auto it = cache_.find(key); it != cache_.end()) cache_.erase(it);
}

void PreferenceStore::DeleteAll() {
    if (connection_) Execute(connection_->removeAll, "all keys");
    cache_.clear();
}

bool PreferenceStore::Execute(sqlite3_stmt* statement, std::string_view what) {
    const int rc = sqlite3_step(statement);
    std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(connection_->db);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) {
        writesFailing_ = false;
        return true;
    }
    // One line per run of failures: a full disk would otherwise log every write.
    if (!writesFailing_) {
        Log(std::string(kLogPrefix) + "cannot save '" + std::string(what) + "' (" + error +
            "); changes last only until the game closes");
    }
    writesFailing_ = true;
    return false;
}

}  // namespace hp
