// artsheet: draws every picture of the art folder into a labelled contact
// sheet and every screen mock into a PNG of its own, so the art can be looked
// at as one game. Exit 1 when a picture or a mock could not be drawn.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>

#include "artsheet/ContactSheet.hpp"
#include "artsheet/ScreenMock.hpp"

namespace fs = std::filesystem;

// Runs in a fixed order: the contact sheet, a PNG for each mock, then the sheet of mocks built
// from those PNGs. Problems are printed to stderr and counted as they come, so one bad picture
// does not keep the rest from being drawn, and the exit code is settled at the end.
int main(int argc, char** argv) {
    const fs::path source = HATCHPOP_SOURCE_DIR;
    fs::path art = source / "assets/art";
    fs::path sheet = source / "docs/art/contact-sheet.png";
    fs::path mocks = source / "docs/art/mocks";
    fs::path screens = source / "docs/art/screens";
    artsheet::SheetOptions options;
    bool noMocks = false;

    CLI::App app{"Draws the art folder into a contact sheet and the screen mocks into PNGs"};
    app.add_option("--art", art, "The art folder")->check(CLI::ExistingDirectory);
    app.add_option("--sheet", sheet, "The contact sheet to write");
    app.add_option("--mocks", mocks, "The folder of screen mocks (NAME.json)");
    app.add_option("--screens", screens, "Where the mocks' PNGs go (and screens.png beside it)");
    app.add_option("--only", options.only, "Only the pictures whose names start with this");
    // The lower bound also protects MakeContactSheet, which divides by the column count.
    app.add_option("--columns", options.columns, "Cells a row")->check(CLI::Range(1, 40));
    app.add_option("--cell", options.cell, "Cell size in pixels")->check(CLI::Range(32, 1024));
    app.add_flag("--no-mocks", noMocks, "Draw the contact sheet only");
    // Returns from main by itself on a bad option or after printing the help.
    CLI11_PARSE(app, argc, argv);

    int failures = 0;
    const artsheet::SheetResult result = artsheet::MakeContactSheet(art, sheet, options);
    for (const std::string& p : result.problems) std::fprintf(stderr, "artsheet: %s\n", p.c_str());
    failures += static_cast<int>(result.problems.size());
    std::printf("%d pictures drawn into %s\n", result.drawn, sheet.c_str());

    // A missing mocks folder counts as having no mocks, not as a failure.
    if (noMocks || !fs::is_directory(mocks)) return failures ? 1 : 0;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(mocks))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    // Directory iteration has no set order; sorting keeps the output and the sheet the same from
    // run to run.
    std::sort(names.begin(), names.end());
    std::vector<fs::path> pngs;
    std::vector<std::string> titles;
    for (const std::string& name : names) {
        // Mocks whose name starts with '_' are parts that others include.
        if (name.front() == '_') continue;
        const fs::path png = screens / (name + ".png");
        const artsheet::MockResult mock = artsheet::DrawScreenMock(mocks, name, art, png);
        for (const std::string& p : mock.problems)
            std::fprintf(stderr, "artsheet: mock %s: %s\n", name.c_str(), p.c_str());
        failures += static_cast<int>(mock.problems.size());
        // Both lists grow together, so an index means the same mock in each. A mock with problems
        // is added as well and keeps its place on the sheet.
        pngs.push_back(png);
        titles.push_back(mock.title);
    }
    // For docs/art/screens this is docs/art/screens.png, next to the folder and not in it.
    const fs::path overview = screens.parent_path() / "screens.png";
    // Waits until the loop is done because it reads the PNGs back, and is skipped when there are
    // none.
    if (!pngs.empty() && !artsheet::DrawMockOverview(pngs, titles, overview)) {
        std::fprintf(stderr, "artsheet: %s could not be written\n", overview.c_str());
        ++failures;
    }
    std::printf("%zu screen mocks drawn into %s\n", pngs.size(), screens.c_str());
    return failures ? 1 : 0;
}
