/*
 * Passes text and requests to script handlers on Module.hatchpopFiles and collects a picked file
 * by polling. Pick itself returns nothing; a path turns up later in `picked`, which TakePicked
 * reads and clears. Without Emscripten the same functions do nothing and report false or an empty
 * path.
 */
#include "platform/BrowserFiles.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace hp::browser_files {

#ifdef __EMSCRIPTEN__
bool Offer(std::string_view name, std::string_view text, std::string_view type) {
    // UTF8ToString reads up to a zero byte, which a string_view need not have, hence the copies.
    const std::string n(name), t(text), m(type);
    return EM_ASM_INT(
               {
                   if (!Module.hatchpopFiles) return 0;
                   return Module.hatchpopFiles.offer(UTF8ToString($0), UTF8ToString($1),
                                                     UTF8ToString($2))
                              ? 1
                              : 0;
               },
               n.c_str(), t.c_str(), m.c_str()) == 1;
}

void Pick(std::string_view accept) {
    const std::string a(accept);
    EM_ASM(
        {
            if (Module.hatchpopFiles) Module.hatchpopFiles.pick(UTF8ToString($0));
        },
        a.c_str());
}

std::filesystem::path TakePicked() {
    char path[256] = {};
    const int length = EM_ASM_INT(
        {
            var files = Module.hatchpopFiles;
            if (!files || !files.picked) return 0;
            var where = files.picked;
            files.picked = null;
            stringToUTF8(where, $0, $1);
            return lengthBytesUTF8(where);
        },
        path, static_cast<int>(sizeof path));
    // The length excludes the closing zero: 255 bytes just fit, while from 256 on stringToUTF8 has
    // cut the path short, so it is dropped.
    if (length <= 0 || length >= static_cast<int>(sizeof path)) return {};
    return std::filesystem::path(path);
}
#else
bool Offer(std::string_view, std::string_view, std::string_view) {
    return false;
}
void Pick(std::string_view) {}
std::filesystem::path TakePicked() {
    return {};
}
#endif

}  // namespace hp::browser_files
