#pragma once
// The game's persistent integer key-value store (progress, coins, settings).
// Values live in an SQLite file in WAL mode; every write is its own committed
// transaction, so a write that returned survives the process being killed.
// The whole table is read into memory at open, so reads never touch the disk.
//
// Opening never fails: a damaged file is moved aside (its bytes are kept for
// the player) and a fresh store is started; a file that cannot be used at all
// gives an in-memory store for this run. Either case logs one line.
//
// One thread only, like the rest of the game.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace hp {

class PreferenceStore final {
  public:
    struct OpenResult;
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
    void SetInt(std::string_view key, int value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // False when writes go to memory only and vanish with the process.
    bool IsPersistent() const { return persistent_; }

    // Called after every write that the database took. A write the disk
    // refused is logged and not reported here, though the running game
    // still reads the new value until it closes.
    WriteObserver onWrite;

  private:
    PreferenceStore(std::unique_ptr<Connection> connection, Values values, bool persistent);
    // Runs a prepared write; logs the first of a run of failures.
    bool Execute(sqlite3_stmt* statement, std::string_view what);

    std::unique_ptr<Connection> connection_;
    Values cache_;
    bool persistent_ = false;
    bool writesFailing_ = false;
};

struct PreferenceStore::OpenResult {
    PreferenceStore store;
    // Where a damaged file was moved to; empty when nothing was moved.
    std::filesystem::path movedAside;
    // The line logged about a problem at open; empty when the file opened cleanly.
    std::string problem;
};

}  // namespace hp
