#pragma once
// Device services for tests: remembers the links it was asked to open and
// the quit requests, with a settable network state.
#include <string>
#include <vector>

#include "platform/Engine.hpp"

namespace hp {

class RecordingDevice final : public DeviceServices {
public:
    // With an engine, Quit asks it to stop as the real device does.
    explicit RecordingDevice(Engine* engine = nullptr) : engine_(engine) {}

    bool OpenURL(const std::string& url) override;
    bool IsNetworkReachable() const override { return networkReachable; }
    void Quit() override;

    bool networkReachable = true;
    bool openSucceeds = true;
    std::vector<std::string> openedUrls;
    int quitCount = 0;

private:
    Engine* engine_;
};

}  // namespace hp
