// Cost of the preference store: one durable write, one read, and opening a
// store the size of a finished game (three keys for each of 230 levels).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/PreferenceStore.hpp"

namespace {

namespace fs = std::filesystem;
using hp::PreferenceStore;

// A fresh folder under the temp directory, removed at the end of the benchmark.
class ScratchFolder final {
  public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
        // mkdtemp writes the new name over the X's in the string itself. If it fails, path_ stays
        // empty and the destructor removes nothing.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    fs::path File() const { return path_ / "prefs.sqlite3"; }

  private:
    fs::path path_;
};

std::vector<std::string> LevelKeys() {
    std::vector<std::string> keys;
    for (int level = 1; level <= 230; ++level) {
        for (const char* prefix : {"LevelUnlocked-", "LevelStar-", "LevelHighScore-"}) {
            keys.push_back(prefix + std::to_string(level));
        }
    }
    return keys;
}

void FillLikeAFinishedGame(PreferenceStore& store) {
    int value = 0;
    // The values run from 1 to 690 in key order, so LevelStar-230 ends up as 689.
    for (const std::string& key : LevelKeys()) store.SetInt(key, ++value);
}

void BM_SetInt(benchmark::State& state) {
    // Declared before the store, so the store is destroyed first and its folder is removed only
    // afterwards.
    ScratchFolder folder;
    PreferenceStore store = PreferenceStore::Open(folder.File()).store;
    if (!store.IsPersistent()) state.SkipWithError("store not on disk");
    FillLikeAFinishedGame(store);
    int coins = 0;
    // The number goes up each time, so no write merely repeats the stored value.
    for (auto _ : state) store.SetInt("coin", ++coins);
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
    ScratchFolder folder;
    PreferenceStore store = PreferenceStore::Open(folder.File()).store;
    FillLikeAFinishedGame(store);
    // Made ahead of the loop, so that the time is that of the lookup and not of building key
    // strings.
    const std::vector<std::string> keys = LevelKeys();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(keys[i], -1));
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(BM_GetInt);

void BM_OpenFinishedGame(benchmark::State& state) {
    ScratchFolder folder;
    {
        // The inner block ends this store's life before the timing starts, so each timed open
        // finds a filled file that this benchmark no longer holds open.
        PreferenceStore store = PreferenceStore::Open(folder.File()).store;
        FillLikeAFinishedGame(store);
    }
    for (auto _ : state) {
        // The time covers the opening, one read and the store's destruction at the end of the
        // iteration.
        PreferenceStore store = PreferenceStore::Open(folder.File()).store;
        benchmark::DoNotOptimize(store.GetInt("LevelStar-230"));
    }
}
BENCHMARK(BM_OpenFinishedGame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
