// The tutorial list's bytes through the loader: a clear refusal, or
// tutorials within every bound; never a crash, a hang or a runaway allocation.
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
    constexpr std::string_view kFile = "TutorialList.json";
    list.lstTutorial.clear();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    LoadResult r = list.LoadTutorialDocument(bytes, kFile);
    if (!r.ok) {
        fuzzcheck::CheckRefusal(r, kFile);
        fuzzcheck::Require(list.lstTutorial.empty(), "a refused list is not kept");
        return 0;
    }
    fuzzcheck::CheckTutorials(list.lstTutorial);
    return 0;
}
