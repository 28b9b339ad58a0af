/*
 * Checks a link's characters and scheme before handing it to SDL; a refusal or failure is logged
 * and returned as false.
 */
#include "platform/sdl/SdlDevice.hpp"

#include <SDL.h>

#include "platform/Log.hpp"

namespace hp {

bool SdlDevice::IsOpenableLink(const std::string& url) {
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would turn negative and be
    // refused as control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    for (const char* scheme : {"https://", "http://", "market://"}) {
        const std::string s(scheme);
        // Something must follow the scheme, and the match is case-sensitive, so a bare or
        // upper-case scheme is refused.
        if (url.size() > s.size() && url.compare(0, s.size(), s) == 0) return true;
    }
    return false;
}

bool SdlDevice::OpenURL(const std::string& url) {
    if (!IsOpenableLink(url)) {
        Log("Link not opened (not a web or store link): " + url);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log("Link could not be opened: " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace hp
