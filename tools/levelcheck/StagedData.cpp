/*
 * Builds a data folder out of symbolic links to a source folder, then puts rewritten copies in
 * place of the tried levels' files. Only the levels folder and the json folder in it are made as
 * real directories, so that single level files can differ while everything else is shared with the
 * source.
 */
#include "levelcheck/StagedData.hpp"

#include "levelcheck/LevelDocument.hpp"
#include "leveldata/MapDataList.hpp"

namespace levelcheck {

namespace fs = std::filesystem;

namespace {

// Links every entry of `from` into `to`, except the folder `skip`.
bool LinkEntries(const fs::path& from, const fs::path& to, const fs::path& skip,
                 std::string& error) {
    // A folder that cannot be opened gives an empty loop with `ec` set, so the check after the
    // loop reports that as well as a failed link.
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(from, ec)) {
        if (e.path().filename() == skip) continue;
        // A relative target would be resolved from the link's own folder, hence the absolute path.
        fs::create_symlink(fs::absolute(e.path()), to / e.path().filename(), ec);
        if (ec) break;
    }
    if (ec) error = to.string() + ": " + ec.message();
    return !ec;
}

}  // namespace

fs::path LevelPath(const fs::path& data, int level) {
    return data / MapDataList::LevelFilePath(level);
}

bool StageData(const fs::path& source, const fs::path& folder,
               const std::map<int, TunedValues>& tried, std::string& error) {
    const fs::path levels = fs::path("levels") / "json";
    std::error_code ec;
    fs::create_directories(folder / levels, ec);
    if (ec) {
        error = folder.string() + ": " + ec.message();
        return false;
    }
    // The first two calls leave out the folder that the next one fills, because it already exists
    // as a real directory in the target.
    if (!LinkEntries(source, folder, "levels", error) ||
        !LinkEntries(source / "levels", folder / "levels", "json", error) ||
        !LinkEntries(source / levels, folder / levels, "", error))
        return false;
    for (const auto& [level, values] : tried) {
        std::optional<LevelDocument> doc = LevelDocument::Load(LevelPath(source, level), error);
        if (!doc) return false;
        doc->SetMoves(values.moves);
        doc->SetStars(values.stars);
        // Saving renames over the link: the source file is left alone.
        if (!doc->Save(LevelPath(folder, level), error)) return false;
    }
    return true;
}

}  // namespace levelcheck
