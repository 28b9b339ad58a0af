/*
 * Hands the configured store address to the device, or puts a notice on the scene. True means an
 * address was configured, even if the engine had no device to open it.
 */
#include "shell/ShellLinks.hpp"

#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "services/AppServices.hpp"
#include "shell/ShellNotice.hpp"

bool OpenStorePage(hp::Scene& scene) {
    hp::Engine& engine = scene.engine();
    const std::string page = AppServices::Of(engine).Shared<ShellLinks>().StorePage();
    if (page.empty()) {
        hp::Log("No rate link available!");
        ShellNotice::Show(scene, kNoStorePage);
        return false;
    }
    if (engine.device) engine.device->OpenURL(page);
    return true;
}
