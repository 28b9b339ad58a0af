#include "platform/BrowserStorage.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace hp::browser_storage {

#ifdef __EMSCRIPTEN__
std::filesystem::path KeptFolder() { return "/kept"; }

bool Available() {
    // The page's start says whether the folder is mounted and read back.
    return EM_ASM_INT({ return Module.hatchpopStorage && Module.hatchpopStorage.mounted ? 1 : 0; }) ==
           1;
}

void Keep() {
    EM_ASM({
        if (Module.hatchpopStorage) Module.hatchpopStorage.keep();
    });
}
#else
std::filesystem::path KeptFolder() { return {}; }
bool Available() { return true; }
void Keep() {}
#endif

}  // namespace hp::browser_storage
