// The start-up cost of the art: every picture of the art folder rasterized
// once by the window's rasterizer (SDL_image's nanosvg) at a size the game
// draws, read from memory (the files are read before timing). librsvg, which
// the window drew with before, is measured against it by
// build/tools/artcompare/artcompare --memory rsvg|nanosvg.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sdl/SdlSvgRasterizer.hpp"

namespace {

namespace fs = std::filesystem;

struct Picture {
    std::string svg;
    int width = 1, height = 1;  // at the longer side 1, the picture's aspect
    double aspect = 1;
};

const std::vector<Picture>& Art() {
    static const std::vector<Picture> art = [] {
        std::vector<Picture> pictures;
        for (const auto& entry :
             fs::recursive_directory_iterator(fs::path(HATCHPOP_SOURCE_ASSETS) / "art")) {
            if (entry.path().extension() != ".svg") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            Picture p;
            p.svg.assign(std::istreambuf_iterator<char>(in), {});
            if (const auto size = hp::SdlSvgRasterizer::IntrinsicSize(p.svg))
                p.aspect = size->width / size->height;
            pictures.push_back(std::move(p));
        }
        return pictures;
    }();
    return art;
}

void BM_RasterizeEveryPicture(benchmark::State& state) {
    const int longer = static_cast<int>(state.range(0));
    std::vector<uint32_t> pixels;
    std::string error;
    int failed = 0;
    for (auto _ : state) {
        for (const Picture& p : Art()) {
            const int w =
                p.aspect >= 1 ? longer : std::max(1, static_cast<int>(longer * p.aspect + 0.5));
            const int h =
                p.aspect >= 1 ? std::max(1, static_cast<int>(longer / p.aspect + 0.5)) : longer;
            failed += !hp::SdlSvgRasterizer::Rasterize(p.svg, w, h, pixels, error);
            benchmark::DoNotOptimize(pixels.data());
        }
    }
    state.counters["pictures"] = static_cast<double>(Art().size());
    state.counters["failed"] = failed;
}
BENCHMARK(BM_RasterizeEveryPicture)->Arg(64)->Arg(128)->Arg(512)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
