#pragma once
// The game's persistent integer key-value store (progress, coins, settings).
// Values live in an SQLite file in WAL mode; every write is its own committed
// transaction, so a write that returned survives the process being killed.
// Writes that belong together (the keys of one win, a purchase's coins and
// stock) go through a Transaction: after a kill at any moment either all of
// them are in the file or none is. The whole table is read into memory at
// open, so reads never touch the disk.
//
// Two copies of the game may share one file (a second window, a headless
// run beside the player's game). A transaction takes the file's write lock
// first and then reads again whatever another copy committed since, so the
// values it reads and changes are the file's values of that moment: a win
// adds its coins to what the file holds now, a purchase pays from it. Add()
// is that for one count. A write that cannot have the file within a few
// seconds (another program holding it) is refused, logged and reported to
// onWriteFailed; the next transaction starts again from what the file holds.
//
// Opening never fails and never harms what is in the store's place:
// - a damaged file is moved aside (its bytes are kept for the player) and a
//   fresh store is started;
// - a folder, a pipe or another program's database is left as it is, and a
//   store in memory serves this run;
// - a file that can only be read is read (the player's progress shows), and
//   writes change only what the running game sees;
// - an empty file is a fresh store.
// Each of these logs one line; a file that cannot be used at all gives a
// store in memory for this run.
//
// One thread only, like the rest of the game.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace hp {

class PreferenceStore final {
public:
    struct OpenResult;
    class Transaction;
    using WriteObserver = std::function<void(std::string_view key, int value)>;
    // The SQLite side, opaque outside the store's own source.
    struct Connection;
    struct TransparentHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Looked up by string_view without building a string.
    using Values = std::unordered_map<std::string, int, TransparentHash, std::equal_to<>>;

    // $XDG_DATA_HOME/hatchpop/prefs.sqlite3, else ~/.local/share/hatchpop/prefs.sqlite3.
    static std::filesystem::path DefaultPath();
    // Creates the folder if needed.
    static OpenResult Open(const std::filesystem::path& file);
    // A store that keeps nothing past this run (tests, a headless run without a file).
    static PreferenceStore OpenInMemory();

    PreferenceStore(PreferenceStore&&) noexcept;
    PreferenceStore& operator=(PreferenceStore&&) noexcept;
    ~PreferenceStore();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    bool HasKey(std::string_view key) const;
    // Every key and its value, in key order.
    std::vector<std::pair<std::string, int>> Entries() const;
    void SetInt(std::string_view key, int value);
    // Adds `change` to the count under `key` as the file holds it now (in a
    // transaction of its own, or of the one open), held within 0 and the
    // largest count (see Count.hpp); the new count.
    int Add(std::string_view key, int change);
    // Reads again what another copy of the game committed since this one
    // last looked; cheap when nothing changed. Outside a transaction only.
    void Refresh();
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // False when writes go to memory only and vanish with the process.
    bool IsPersistent() const { return persistent_; }
    // True for a file that can only be read: what it held is here, but
    // nothing written this run reaches it.
    bool IsReadOnly() const { return readOnly_; }

    // Called after every write that the database took (inside a
    // transaction: as the write is made, before the commit). A write the disk
    // refused is logged and not reported here, though the running game still
    // reads the new value until its next transaction reads the file again
    // (a file that can only be read: until it closes).
    WriteObserver onWrite;
    // Called with the logged line each time the file refuses a write or a
    // transaction (busy past the wait, full, failing); a file that can only
    // be read says so at open instead.
    std::function<void(std::string_view message)> onWriteFailed;

private:
    PreferenceStore(std::unique_ptr<Connection> connection, Values values, bool persistent,
                    bool readOnly = false);
    // Runs a prepared write; logs the first of a run of failures.
    bool Execute(sqlite3_stmt* statement, std::string_view what);
    bool ExecuteSql(const char* sql, std::string_view what);
    // A commit reached the file: where the file lives in a page, it is kept.
    void Committed();
    void Complain(std::string_view what, std::string_view why);
    // Re-reads the table when another connection committed since the last
    // look, or when a refused write left the memory copy off the file's.
    void Reload();
    // What a write inside a transaction replaced, to put back if it is given up.
    void Remember(std::string_view key);
    void Begin();
    bool End(bool commit);

    std::unique_ptr<Connection> connection_;
    Values cache_;
    bool persistent_ = false;
    bool readOnly_ = false;
    bool writesFailing_ = false;
    int64_t knownVersion_ = -1;  // the file's data version last read; -1: read again

    int depth_ = 0;           // open transactions, nested ones counted
    bool doomed_ = false;     // the disk refused a write of the open transaction
    bool abandoned_ = false;  // a transaction of it ended without Commit()
    std::vector<std::pair<std::string, std::optional<int>>> undo_;
};

// Several writes saved together or not at all:
//
//     {
//         PreferenceStore::Transaction win(store);
//         store.SetInt("LevelStar-12", 3);
//         store.SetInt("coin", coins + 12);
//         win.Commit();  // false when nothing of it could be saved
//     }
//
// A transaction that ends without Commit() (an early return) keeps nothing,
// in the file or in memory. Transactions nest: an inner one joins the
// outermost, whose Commit() saves everything; an inner one that ends without
// Commit() gives the whole up. When the disk refuses (full, locked, read
// only) nothing of the transaction is saved, and, as for a single write, the
// running game goes on seeing the values it wrote until the next transaction
// starts again from the file; one line is logged and onWriteFailed told. The
// store must not be moved while a transaction is open.
class PreferenceStore::Transaction final {
public:
    explicit Transaction(PreferenceStore& store);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // True when every write of the transaction is saved (for an inner one:
    // nothing has failed so far). Only the first call counts.
    bool Commit();

private:
    PreferenceStore* store_;
    bool ended_ = false;
};

struct PreferenceStore::OpenResult {
    PreferenceStore store;
    // Where a damaged file was moved to; empty when nothing was moved.
    std::filesystem::path movedAside;
    // The line logged about a problem at open; empty when the file opened cleanly.
    std::string problem;
};

}  // namespace hp
