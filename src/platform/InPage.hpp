#pragma once
// True in a page (the WebAssembly build): the window is the page's canvas,
// its frames are the browser's, and files come and go through the browser.
namespace hp {

constexpr bool kInPage =
#ifdef __EMSCRIPTEN__
    true;
#else
    false;
#endif

}  // namespace hp
