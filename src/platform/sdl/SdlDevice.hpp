#pragma once
// Device services on the desktop: links open in the system's browser (only
// web and store links; anything else is refused and logged), the network
// counts as reachable unless set otherwise, and quitting asks the engine to
// stop after the current tick.
#include <string>

#include "platform/Engine.hpp"

namespace hp {

class SdlDevice final : public DeviceServices {
public:
    explicit SdlDevice(Engine& engine) : engine_(engine) {}

    bool OpenURL(const std::string& url) override;
    bool IsNetworkReachable() const override { return networkReachable; }
    void Quit() override { engine_.quitRequested = true; }

    bool networkReachable = true;

    // http, https or market links with no spaces or control characters.
    static bool IsOpenableLink(const std::string& url);

private:
    Engine& engine_;
};

}  // namespace hp
