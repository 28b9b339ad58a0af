/*
 * Hands the configured store address to the device, and still returns true when there is no
 * device.
 */
#include "shell/ShellLinks.hpp"

#include "platform/Engine.hpp"
#include "services/AppServices.hpp"

bool OpenStorePage(hp::Engine& engine) {
    const std::string page = AppServices::Of(engine).Shared<ShellLinks>().StorePage();
    if (page.empty()) return false;
    if (engine.device) engine.device->OpenURL(page);
    return true;
}
