/*
 * Records each request and lets the openSucceeds setting decide what OpenURL returns.
 */
#include "platform/headless/RecordingDevice.hpp"

namespace hp {

bool RecordingDevice::OpenURL(const std::string& url) {
    openedUrls.push_back(url);
    return openSucceeds;
}

void RecordingDevice::Quit() {
    ++quitCount;
    // Without an engine, a quit is only counted.
    if (engine_) engine_->quitRequested = true;
}

}  // namespace hp
