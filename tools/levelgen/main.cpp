// levelgen: writes the game's 230 level files and its tutorial list.
//
//   levelgen --out assets/mapdata            write them
//   levelgen --check --out assets/mapdata    make them twice, compare the two
//                                            runs, and the files in the folder
//                                            (shots and stars, which the level
//                                            checker tunes, aside)
//   levelgen --report | --show N             print the levels, write nothing
#include <CLI/CLI.hpp>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Generate.hpp"

namespace fs = std::filesystem;

namespace {

// --check makes its files from the seed too, so a folder written with another seed has to be
// checked with that same seed.
constexpr uint64_t kDefaultSeed = 20240617;

// A file that cannot be opened reads as an empty string, which Check then reports as a difference.
// Binary mode keeps line ends as they are on disk.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The level checker tunes these keys and writes them back; everything else
// in a level file is the generator's.
bool SameButTuning(const std::string& written, const std::string& generated) {
    // This is also the only way for the tutorial list to pass: it has no "Level" key, so it must
    // match byte for byte.
    if (written == generated) return true;
    // With the last argument false, broken JSON gives a discarded value instead of an exception.
    nlohmann::ordered_json a = nlohmann::ordered_json::parse(written, nullptr, false);
    nlohmann::ordered_json b = nlohmann::ordered_json::parse(generated, nullptr, false);
    if (a.is_discarded() || b.is_discarded() || !a.contains("Level") || !b.contains("Level"))
        return false;
    // Erasing a key that is absent does nothing, so a level file that lacks one of these still
    // compares equal.
    for (const char* key : {"@remainingBubble", "@star1", "@star2", "@star3"}) {
        a["Level"].erase(key);
        b["Level"].erase(key);
    }
    // Ordered objects compare their keys in sequence, so reordered keys count as a difference,
    // while other spacing does not.
    return a == b;
}

bool WriteFile(const fs::path& path, const std::string& text) {
    std::error_code ec;
    // The error code is not looked at here: if the folder is not there, opening the file fails and
    // the stream's state reports it.
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the last bytes, so the state tested below also covers a write that fails at
    // the very end, such as on a full disk.
    out.close();
    return static_cast<bool>(out);
}

// Generates everything again from the same seed and returns the exit code for the process. Both
// comparisons run for each file and the loop does not stop at a fault, so one run lists all
// differences.
int Check(const levelgen::Generation& first, uint64_t seed, const fs::path& folder) {
    levelgen::Generation second;
    std::string error;
    if (!levelgen::GenerateAll(seed, second, error)) {
        std::cerr << "levelgen: the second run failed: " << error << "\n";
        return 1;
    }
    int faults = 0;
    // Has to come before the loop, which uses one index for both lists.
    if (second.files.size() != first.files.size()) {
        std::cerr << "levelgen: the two runs made different numbers of files\n";
        return 1;
    }
    for (size_t i = 0; i < first.files.size(); ++i) {
        const levelgen::GeneratedFile& f = first.files[i];
        // Both texts come straight from the generator, so no tuned keys are excused here.
        if (f.path != second.files[i].path || f.text != second.files[i].text) {
            std::cerr << "levelgen: not deterministic: " << f.path << " differs between runs\n";
            ++faults;
        }
        if (!SameButTuning(ReadFile(folder / f.path), f.text)) {
            std::cerr << "levelgen: " << (folder / f.path).string()
                      << " is not what the generator writes, tuned shots and stars aside (run it "
                         "again)\n";
            ++faults;
        }
    }
    if (faults == 0)
        std::cout << "levelgen: " << first.files.size() << " files, the same in two runs and in "
                  << folder.string() << "\n";
    // A file that fails both comparisons counts twice; only zero or not matters.
    return faults == 0 ? 0 : 1;
}

}  // namespace

// Every mode generates all levels first; the options only decide what happens to the result.
// Printing comes first, then the check, and files are written only if neither --check, --report
// nor --show was given.
int main(int argc, char** argv) {
    CLI::App app{"Writes Hatchpop's 230 level files and its tutorial list"};
    std::string out = "assets/mapdata";
    uint64_t seed = kDefaultSeed;
    bool check = false, report = false;
    int show = 0;
    app.add_option("--out", out, "Folder that gets levels/json/ and TutorialList.json");
    app.add_option("--seed", seed, "Seed of the generator; the same seed writes the same bytes");
    app.add_flag(
        "--check", check,
        "Write nothing: make everything twice, compare the two runs and the files in --out");
    app.add_flag("--report", report, "Print one line per level; write nothing");
    // The range starts at 1, so the default 0 can mean that no level was asked for.
    app.add_option("--show", show, "Print the board of this level as text; write nothing")
        ->check(CLI::Range(1, 230));
    // On --help or a bad argument this macro returns from main at once, before anything is
    // generated.
    CLI11_PARSE(app, argc, argv);

    levelgen::Generation generation;
    std::string error;
    // A failed generation ends here, before any file is touched.
    if (!levelgen::GenerateAll(seed, generation, error)) {
        std::cerr << "levelgen: " << error << "\n";
        return 1;
    }
    if (report)
        for (const std::string& line : generation.report) std::cout << line << "\n";
    // Levels count from 1 and both lists from 0, so level 16 is entry 15.
    if (show > 0) std::cout << generation.report[show - 1] << "\n" << generation.previews[show - 1];
    std::cout << "levelgen: " << generation.summary << "\n";
    // Stands before the return for --report and --show, so combining them with --check still runs
    // the check.
    if (check) return Check(generation, seed, out);
    if (report || show > 0) return 0;

    // Stops at the first failure; files written before it stay in the folder.
    for (const levelgen::GeneratedFile& f : generation.files)
        if (!WriteFile(fs::path(out) / f.path, f.text)) {
            std::cerr << "levelgen: cannot write " << (fs::path(out) / f.path).string() << "\n";
            return 1;
        }
    std::cout << "levelgen: wrote " << generation.files.size() << " files to " << out << "\n";
    return 0;
}
