// One level file's bytes through the loader: it must refuse clearly or give a
// level within every bound, without a crash, a sanitizer report, a hang or
// an allocation out of proportion to the input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Checks.hpp"
#include "leveldata/MapDataList.hpp"
#include "platform/Log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MapDataList& list = []() -> MapDataList& {
        hp::SetLogSink([](std::string_view) {});
        static MapDataList l;
        return l;
    }();
    constexpr std::string_view kFile = "levels/json/Level_1_1.json";
    list.mapDataList.clear();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    LoadResult r = list.LoadLevelDocument(bytes, kFile);
    if (!r.ok) {
        fuzzcheck::CheckRefusal(r, kFile);
        fuzzcheck::Require(list.mapDataList.empty(), "a refused level is not kept");
        return 0;
    }
    fuzzcheck::Require(list.mapDataList.size() == 1, "an accepted level is kept");
    fuzzcheck::CheckLevel(list.mapDataList[0]);
    return 0;
}
